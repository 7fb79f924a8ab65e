// Reading the host's meshes: the vertices and face records of a polyface mesh, and the grid of a
// polygon mesh with its closing rows and columns repeated.
#pragma once

#include "dbents.h"
#include "dbidar.h"
#include "gept3dar.h"

// Appends the ids of the mesh's face records and the positions of its vertices, in the mesh's
// order; every object opened is closed and the iterator deleted. False, with what was read so
// far appended, for a null mesh, a mesh without a vertex iterator and a vertex or face that
// cannot be opened (the faces' vertex numbers would no longer fit the points).
bool ReadPolyFaceMesh(const AcDbPolyFaceMesh* mesh, AcDbObjectIdArray& faces,
                      AcGePoint3dArray& points);
// Appends the mesh's grid to `points`: M rows of N points, M and N the mesh's sizes for a simple
// mesh, else its surface densities and the points those of its fitted surface (its control
// vertices left out). A mesh closed in N gets the first point of each row once more after the
// row and N grows by one; one closed in M gets the first row once more and M grows by one. False
// for a null mesh, a mesh without a vertex iterator, a vertex that cannot be opened (the
// iterator is deleted) and vertices that do not fill M x N.
bool ReadPolygonMesh(const AcDbPolygonMesh* mesh, AcGePoint3dArray& points, int& m, int& n);
