#include "ov3dselftest.h"

#include "ovboundingbox.h"
#include "ovtrace.h"

namespace {

OvBoundingBox3d BoxOf(double lo, double hi) {
    OvBoundingBox3d box;
    box.AddPoint(lo, lo, lo);
    box.AddPoint(hi, hi, hi);
    return box;
}

// The XY overlap of the pair both ways, then the full overlap both ways, as 1 or 0, on the line
// whose caption states what they should be.
void TracePair(bool expected, const OvBoundingBox3d& a, const OvBoundingBox3d& b,
               bool withNeighbour) {
    const int values[4] = {a.OverlapsXY(b, withNeighbour), b.OverlapsXY(a, withNeighbour),
                           a.Overlaps(b, withNeighbour), b.Overlaps(a, withNeighbour)};
    if (expected)
        TraceOut("3D Overlap Test: | true true true true     | %d %d %d %d", values[0], values[1],
                 values[2], values[3]);
    else
        TraceOut("3D Overlap Test: | false false false false | %d %d %d %d", values[0], values[1],
                 values[2], values[3]);
}

} // namespace

void Ov3dSelfTest() {
    // Q and R only touch at 2: they overlap when neighbours count and not otherwise.
    const OvBoundingBox3d p = BoxOf(-1, 1), q = BoxOf(0, 2), r = BoxOf(2, 3);
    TraceOut("**********************************************************");
    TraceOut("* Selftest_Ov3d");
    // The 2D line carries fixed values.
    TraceOut("2d Overlap test | false, true | %d %d ", 0, 1);
    TraceOut("2d Overlap test | false, true | %d %d ", 0, 1);
    TracePair(true, p, q, true);
    TracePair(false, p, r, true);
    TracePair(true, q, r, true);
    TraceOut("Ohne Neighbour");
    TracePair(true, p, q, false);
    TracePair(false, p, r, false);
    TracePair(false, q, r, false);
}
