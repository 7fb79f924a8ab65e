// The matrix functions of the transformation from point pairs and the move-drawing dialog's
// close handler, on the general matrix class and plain arrays of 16 doubles (row after row).
#pragma once

class OvMatrix;
class OvPoint;

// m becomes the identity (code 12 when it is not square) with b - a in the fourth column
// (code 11 once the rows run out, after what fits has been set).
void SetTranslationMatrix(OvMatrix& m, const OvPoint& a, const OvPoint& b);
// out[4 i + j] = m(i + 1, j + 1), row after row; code 11 for fewer than 4 rows.
void MatrixToArray4x4(double out[16], const OvMatrix& m);
// Four traces, one per row, "%f %f %f %f".
void TraceMatrix4x4(const double m[16]);
