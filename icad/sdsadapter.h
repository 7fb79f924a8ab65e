// The second module's pieces in place of the first module's host connector, over the SDS
// functions: matrix helpers on the SDS 4 x 4 matrix, the layer filter on an entity's data, the
// transformation of the whole drawing through one selection set, and the sending of a command.
//
// Unlike the first module, the identity test is exact (no tolerance), entities on locked layers
// are transformed (only frozen and off layers are left alone), and the drawing is taken as the
// host's entity walk delivers it (model space and paper space here), not one block.
#pragma once

#include "afxstr.h"
#include "sds.h"

class OvPoint;

// All 16 entries 0.0, then the four diagonal entries 1.0.
void SetIdentitySdsMatrix(sds_matrix m);
// True only when the 12 off-diagonal entries are exactly 0.0 and the diagonal exactly 1.0
// (a NaN anywhere is no identity). Row by row, the off-diagonal entries first.
bool IsIdentitySdsMatrix(const sds_matrix m);
// [0][3], [1][3], [2][3] become second - first in X, Y, Z; every other entry stays.
void SetTranslationSdsMatrix(sds_matrix m, const OvPoint& first, const OvPoint& second);

// The first record of the chain with the group code, null when none has it (and for an empty
// chain). `before`, when given, receives the record before the found one: null when the first
// record matches or the chain is empty, the last record when none matches.
sds_resbuf* FindGroupCode(sds_resbuf* chain, short group, sds_resbuf** before = nullptr);
// Whether an entity with this data is transformed: not when its layer (group 8) is frozen
// (bit 1 of the layer record's group 70) or off (a negative colour, group 62); yes without a
// layer, without a layer record, and on a locked layer. The layer record is released on every
// path.
bool IsEntityTransformable(sds_resbuf* entity);
// Prints "\nZeichnung transformieren:", collects every entity of the walk whose data comes and
// passes the layer filter into one selection set (an add that fails is not counted), transforms
// the set and prints "\n%d Zeichenelemente transformiert\n" with the count, or "\nError
// Transform %d" with the host's answer when not every entity took the matrix; frees the set.
// Nothing is left alive.
void TransformDrawing(sds_matrix m);
// Queues the text onto the host's command line (sds_sendmessage); no focus change, no beep.
void SendCommandToHost(const CString& text);
