/*
 * Checks the geometry of polygons in memory: area, perimeter, centroid, box upkeep, copying and
 * the inside test, followed by the free functions Ccw and SegmentsIntersect. PolygonOf builds flat
 * outlines from X, Y pairs, and kUnitSquare is the constant shape shared by several tests. The
 * inside tests run through ExpectInside, which puts each point to both overloads of Contains. Most
 * expected values are small numbers that doubles hold exactly and are compared for equality; the
 * test at survey coordinates uses tolerances.
 */
#include "ovpolygon.h"

#include "ovpointrect.h"
#include "testpolygon.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace {

std::array<double, 3> XYZ(const OvPoint& p) {
    return {p.GetX(), p.GetY(), p.GetZ()};
}

OvPoint At(double x, double y, double z = 0) {
    return OvPoint(0, x, y, z, 0);
}

// Adds the points in the given order at Z 0, so the box has no height. The test of the
// three-dimensional types depends on that.
OvPolygon PolygonOf(std::initializer_list<std::array<double, 2>> xy, int type = 0) {
    OvPolygon polygon(type);
    for (const auto& p : xy)
        polygon.AddVertex(At(p[0], p[1]));
    return polygon;
}

// Counter-clockwise, type 0. It is constant, so no test can change it for another.
const OvPolygon kUnitSquare = PolygonOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});

TEST(OvPolygon, AreaAndPerimeterOfTheUnitSquare) {
    // One outline with its expected area and its perimeter with and without the closing edge; -1
    // marks too few vertices for the measure.
    struct Case {
        const char* what;
        OvPolygon polygon;
        double area, closed, open;
    };
    const Case cases[] = {
        {"counter-clockwise", kUnitSquare, 1, 4, 3},
        {"clockwise", PolygonOf({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 1, 4, 3},
        // The repeated first vertex stands in for the closing edge.
        {"first vertex repeated", PolygonOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 1, 4, 4},
        {"two vertices", PolygonOf({{0, 0}, {3, 4}}), -1, 5, 5},
        {"one vertex", PolygonOf({{2, 2}}), -1, -1, -1},
        {"no vertex", OvPolygon(0), -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.polygon.GetArea(), c.area);
        EXPECT_EQ(c.polygon.GetPerimeter(true), c.closed);
        EXPECT_EQ(c.polygon.GetPerimeter(false), c.open);
    }
    // The perimeter is measured in 3D.
    OvPolygon raised(2);
    // The edges measure 5, 4 and, closing, 3. By X and Y alone the sum would be 6.
    raised.AddVertex(At(0, 0, 0));
    raised.AddVertex(At(3, 0, 4));
    raised.AddVertex(At(3, 0, 0));
    EXPECT_EQ(raised.GetPerimeter(true), 12.0);
}

TEST(OvPolygon, TwoPointsMakeARectangleCounterClockwiseAtZZero) {
    // Neither point is a corner of the box: p1 has the larger X and Y but the smaller Z, so the
    // box must be sorted axis by axis.
    OvPoint p1(7, 3, 4, 1), p2(8, 1, 2, 5);
    p1.SetName("first");
    const OvPolygon polygon(p1, p2, 3);
    EXPECT_EQ(XYZ(polygon.GetBoxMin()), (std::array<double, 3>{1, 2, 1}));
    EXPECT_EQ(XYZ(polygon.GetBoxMax()), (std::array<double, 3>{3, 4, 5}));
    EXPECT_EQ(VerticesOf(polygon),
              (std::vector<Vertex>{{1, 1, 2, 0}, {2, 3, 2, 0}, {3, 3, 4, 0}, {4, 1, 4, 0}}));

    // The corners (5, 1) and (2, 4) are mixed as well; the outline still starts at (2, 1).
    const OvPolygon fromRect(OvPointRect(5, 1, 2, 4));
    EXPECT_EQ(fromRect.GetType(), 0);
    EXPECT_EQ(VerticesOf(fromRect),
              (std::vector<Vertex>{{1, 2, 1, 0}, {2, 5, 1, 0}, {3, 5, 4, 0}, {4, 2, 4, 0}}));
}

TEST(OvPolygon, SetRectangleAppendsAndRenumbersFromTheFirstVertex) {
    OvPolygon polygon(1);
    polygon.AddVertex(OvPoint(50, 9, 9, 9));
    polygon.SetRectangle(At(0, 0), At(1, 1));
    const std::vector<Vertex> vertices = VerticesOf(polygon);
    // Must stop the test on failure, since the lines below index up to element 4.
    ASSERT_EQ(vertices.size(), 5u);
    // The vertex that was there before loses its number 50 and becomes 1, keeping its coordinates
    // and its Z of 9.
    EXPECT_EQ(vertices[0], (Vertex{1, 9, 9, 9}));
    EXPECT_EQ(vertices[4], (Vertex{5, 0, 1, 0}));
}

TEST(OvPolygon, TheBoxFollowsTheVertices) {
    OvPolygon polygon(2);
    EXPECT_EQ(XYZ(polygon.GetBoxMin()), (std::array<double, 3>{0, 0, 0}));
    // All coordinates are above 0, so a box that merely grew from its initial corners would keep
    // its min at the origin and be noticed below.
    OvPoint first(4, 5, 5, 5);
    first.SetName("first");
    polygon.AddVertex(first);
    // The name shows that the corner took over the whole record of the first vertex, not just its
    // coordinates.
    EXPECT_STREQ(polygon.GetBoxMin().GetName().GetText(), "first");
    polygon.AddVertex(At(7, 1, 6));
    polygon.AddVertex(At(6, 8, 2));
    EXPECT_EQ(XYZ(polygon.GetBoxMin()), (std::array<double, 3>{5, 1, 2}));
    EXPECT_EQ(XYZ(polygon.GetBoxMax()), (std::array<double, 3>{7, 8, 6}));

    // Widens the box without adding a vertex; RecalcBox then has to drop that point again, as it
    // is not in the list.
    polygon.ExtendBox(At(-1, 20, 3));
    EXPECT_EQ(XYZ(polygon.GetBoxMin()), (std::array<double, 3>{-1, 1, 2}));
    polygon.RecalcBox();
    EXPECT_EQ(XYZ(polygon.GetBoxMin()), (std::array<double, 3>{5, 1, 2}));
    EXPECT_EQ(XYZ(polygon.GetBoxMax()), (std::array<double, 3>{7, 8, 6}));

    OvPointList more;
    more.AddCopy(At(0, 0, 0));
    EXPECT_TRUE(polygon.AddVertices(&more));
    EXPECT_TRUE(polygon.AddVertices(nullptr));
    // Three vertices from before and one from the list; the null list added none.
    EXPECT_EQ(polygon.GetVertices().Count(), 4);
    EXPECT_EQ(OvPolygon(more, 0).GetVertices().Count(), 1);
}

TEST(OvPolygon, CopiesAndAssignmentsCarryTypeBoxAndVertices) {
    const OvPolygon copy(kUnitSquare);
    EXPECT_EQ(VerticesOf(copy), VerticesOf(kUnitSquare));
    EXPECT_EQ(copy.GetArea(), 1.0);

    // Differs from the source in type, vertex count and box, so anything left over from the target
    // would show.
    OvPolygon target = PolygonOf({{5, 5}, {6, 6}, {7, 5}}, 3);
    target = kUnitSquare;
    EXPECT_EQ(target.GetType(), 0);
    EXPECT_EQ(VerticesOf(target), VerticesOf(kUnitSquare));
    EXPECT_EQ(XYZ(target.GetBoxMax()), (std::array<double, 3>{1, 1, 0}));

    // Through the reference the target is assigned to itself. Without the address check in
    // operator= the list would be emptied before it is copied.
    OvPolygon& same = target;
    target = same;
    EXPECT_EQ(VerticesOf(target), VerticesOf(kUnitSquare));
}

TEST(OvPolygon, TheCentroidIsTheMeanOfTheVertices) {
    // Filled with other values beforehand to show that the whole record is replaced, number and
    // mask included.
    OvPoint centroid(9, 9, 9, 9, 7);
    centroid.SetName("old");
    PolygonOf({{0, 0}, {4, 0}, {4, 2}}).GetCentroid(centroid);
    // X is (0 + 4 + 4) / 3 and Y is (0 + 0 + 2) / 3.
    EXPECT_EQ(XYZ(centroid), (std::array<double, 3>{8.0 / 3, 2.0 / 3, 0}));
    EXPECT_EQ(centroid.GetNumber(), 0u);
    EXPECT_EQ(centroid.GetMask(), 0);
    OvPolygon(0).GetCentroid(centroid);
    EXPECT_EQ(XYZ(centroid), (std::array<double, 3>{0, 0, 0}));
}

// A point by X and Y, and whether the outline should contain it.
struct InsideCase {
    const char* what;
    double x, y;
    bool inside;
};

void ExpectInside(const OvPolygon& polygon, std::initializer_list<InsideCase> cases) {
    for (const InsideCase& c : cases) {
        SCOPED_TRACE(c.what);
        const OvPoint p = At(c.x, c.y);
        EXPECT_EQ(polygon.Contains(p), c.inside);
        EXPECT_EQ(polygon.Contains(&p), c.inside);
    }
}

// Borders are not treated alike. At (1, 0.5) the right edge meets the ray at X 1, which counts,
// and the left edge lies behind: one crossing, inside. At (0, 0.5) both edges count: two, outside.
// At Y 0 the side edges straddle the ray, at Y 1 no edge has an end above it, so the bottom is
// inside and the top is not.
TEST(OvPolygonContains, CountsTheEdgesThatStraddleTheRayRightOfThePoint) {
    ExpectInside(kUnitSquare, {
                                  {"centre", 0.5, 0.5, true},
                                  {"outside the box", 1.5, 0.5, false},
                                  {"on the right edge", 1, 0.5, true},
                                  {"on the left edge", 0, 0.5, false},
                                  // The bottom edge counts as inside, the top edge not.
                                  {"on the bottom edge", 0.5, 0, true},
                                  {"on the top edge", 0.5, 1, false},
                                  {"lower left corner", 0, 0, false},
                                  {"lower right corner", 1, 0, true},
                                  {"upper right corner", 1, 1, false},
                              });
    // The pointer overload answers null before any geometry is evaluated.
    EXPECT_FALSE(kUnitSquare.Contains(nullptr));
}

TEST(OvPolygonContains, ARayThroughAVertexCountsItOnce) {
    // Convex: the rays of these interior points run through the right vertex.
    const OvPolygon diamond = PolygonOf({{1, 0}, {2, 1}, {1, 2}, {0, 1}});
    // At Y 1 the right vertex belongs to two edges, but just the upper one has an end above the
    // ray. It alone counts, so the centre gets one crossing and not two.
    ExpectInside(diamond, {
                              {"near the left vertex", 0.1, 1, true},
                              {"centre", 1, 1, true},
                              {"near the right vertex", 1.9, 1, true},
                          });
    // Beside the notch, at (1, 2), the ray meets the right edge and both edges that rise from (2,
    // 2): three, inside. In the notch, at (2, 3), it meets the right edge and the slope at X 3:
    // two, outside.
    ExpectInside(PolygonOf({{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}}),
                 {
                     {"beside the notch", 1, 2, true},
                     {"in the notch", 2, 3, false},
                     {"below the notch", 2, 1, true},
                 });
    // No edge has an end above the apex, so none straddles the ray and the count is zero.
    ExpectInside(PolygonOf({{0, 0}, {4, 0}, {2, 2}}), {{"the apex", 2, 2, false}});
}

TEST(OvPolygonContains, ThreeDimensionalTypesTestTheBoxOnly) {
    // The box is X 0 to 4, Y 0 to 4 and Z 0 to 0, so any point at another height is out.
    const OvPolygon triangle = PolygonOf({{0, 0}, {4, 0}, {4, 4}}, 2);
    EXPECT_TRUE(triangle.Contains(At(0.5, 3.5, 0)));  // outside the outline
    EXPECT_FALSE(triangle.Contains(At(0.5, 3.5, 1))); // above the box
    EXPECT_TRUE(triangle.BoxContains(At(4, 4, 0)));
    // The same point with the full test: the diagonal at X 3.5 and the right edge at X 4 both
    // count, which makes it outside.
    EXPECT_FALSE(PolygonOf({{0, 0}, {4, 0}, {4, 4}}, 0).Contains(At(0.5, 3.5, 0)));
    // Types 0 and 1 ignore Z.
    EXPECT_TRUE(kUnitSquare.BoxContains(At(0.5, 0.5, 100)));
    // A polygon without a vertex: its box at the origin decides.
    EXPECT_TRUE(OvPolygon(0).Contains(At(0, 0)));
    EXPECT_FALSE(OvPolygon(0).Contains(At(0, 1)));
    // An unknown type has no box test.
    EXPECT_FALSE(PolygonOf({{0, 0}, {4, 0}, {4, 4}}, 4).Contains(At(3, 1)));
}

TEST(OvPolygon, AreaAndContainsStayRightAtSurveyCoordinates) {
    // Products of two such coordinates are about 2.5e13, where neighbouring doubles lie some 0.004
    // apart. An area summed from them could not keep the tolerance of 1e-6; differences between
    // corners can. The rotation by 0.3 makes every edge slanted.
    const double e = 5'000'000, n = 5'000'000, a = 0.3;
    const double c = std::cos(a), s = std::sin(a);
    OvPolygon square(1);
    const std::array<double, 2> corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : corners)
        square.AddVertex(At(e + c * corner[0] - s * corner[1], n + s * corner[0] + c * corner[1]));
    EXPECT_NEAR(square.GetArea(), 1.0, 1e-6);
    EXPECT_NEAR(square.GetPerimeter(true), 4.0, 1e-6);

    // Points a millimetre inside and outside the middle of each edge.
    const std::array<double, 2> edgeMiddles[] = {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}};
    for (const auto& m : edgeMiddles) {
        const double dx = m[0] - 0.5, dy = m[1] - 0.5;
        for (double out : {-1e-3, 1e-3}) {
            SCOPED_TRACE(testing::Message() << m[0] << " " << m[1] << " " << out);
            // dx and dy lead from the centre to the edge middle and have length 0.5, so the factor
            // 2 makes the offset exactly out. For the middle (1, 0.5) and out = 0.001 the point is
            // (1.001, 0.5), before the rotation.
            const double u = m[0] + 2 * out * dx, v = m[1] + 2 * out * dy;
            EXPECT_EQ(square.Contains(At(e + c * u - s * v, n + s * u + c * v)), out < 0);
        }
    }
}

TEST(SegmentsIntersect, TouchingEndsAndCollinearOverlapsCount) {
    struct Case {
        const char* what;
        OvPointRect a, b;
        bool expected;
    };
    // The six numbers of a rectangle are X, Y, Z of one corner and then of the other.
    const Case cases[] = {
        {"crossing", {0, 0, 0, 2, 2, 0}, {0, 2, 0, 2, 0, 0}, true},
        {"apart", {0, 0, 0, 1, 1, 0}, {2, 0, 0, 3, 1, 0}, false},
        {"touching ends", {0, 0, 0, 1, 1, 0}, {1, 1, 0, 2, 0, 0}, true},
        {"a T", {0, 0, 0, 2, 0, 0}, {1, 0, 0, 1, 5, 0}, true},
        {"collinear, overlapping", {0, 0, 0, 2, 0, 0}, {1, 0, 0, 3, 0, 0}, true},
        {"collinear, apart", {0, 0, 0, 1, 0, 0}, {2, 0, 0, 3, 0, 0}, false},
        {"parallel", {0, 0, 0, 2, 0, 0}, {0, 1, 0, 2, 1, 0}, false},
        {"corners the other way round", {2, 2, 0, 0, 0, 0}, {2, 0, 0, 0, 2, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SegmentsIntersect(c.a, c.b), c.expected);
        // The answer must not depend on which segment comes first, although the function may
        // return after testing just the first pair of signs.
        EXPECT_EQ(SegmentsIntersect(c.b, c.a), c.expected);
    }
    // The three points lie on one line with the first between the others, and the result is still
    // not 0. Signs like this let SegmentsIntersect tell overlapping collinear segments from
    // separate ones.
    EXPECT_EQ(Ccw(At(1, 0), At(0, 0), At(2, 0)), -1);
    EXPECT_EQ(Ccw(At(0, 0), At(1, 0), At(1, 1)), 1);
}

} // namespace
