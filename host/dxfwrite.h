// Saving a drawing as a release 2000 ASCII DXF file: the layers with their states, colours and
// linetypes, the linetypes with their dashes, the registered applications, the block definitions
// with their preview icons, and the entities of model space, paper space and the blocks that are
// not erased, each on its layer in its colour with its extended data; polyface and polygon
// meshes as the POLYLINE sequences of their vertices (and face records).
// Circles, arcs, 2D polylines, texts and block references are written in their own plane (the
// extrusion direction and the arbitrary-axis rule), so that a reader places them where the host
// has them. dxflib writes the file's layout; the host's writer (dxfwriter.h) adds what dxflib
// leaves out and writes the 3D polylines and block references itself (dxflib writes a 3D
// polyline without its Z and a block reference with a Z scale of 1).
#pragma once

#include "dbmain.h"

#include <cstdio>
#include <string>

namespace cadsim {

// Writes the drawing into the stream; the errno of the first failed write, 0 on success.
// EMSGSIZE for a drawing with a text that, written as DXF, is longer than a line of DXF
// (kDxfMaxLine): such a drawing cannot be saved as DXF without losing the text; EDOM, with
// nothing written, for a drawing that holds a number that is not finite (or whose angle in
// degrees would not be), EINVAL, with nothing written, for a drawing that holds a polygon mesh
// whose vertices do not fill its M x N grid or a polyface mesh with a face that names a vertex it
// does not have or with more vertices or faces than 32767. The drawing is walked twice: first to
// count its handles, so that the header's $HANDSEED is the next free one.
int WriteDxf(const AcDbDatabase& db, FILE* file);

// Saves the drawing: a temporary file in the same folder, written, flushed to the disk and
// renamed over the file, so a failed save leaves the earlier file whole and no temporary file
// behind. A symbolic link stays: the file it points to is replaced, in that file's folder
// (savefile.h). False with the reason on failure.
bool WriteDxfFile(const AcDbDatabase& db, const std::string& path, std::string& error);

} // namespace cadsim
