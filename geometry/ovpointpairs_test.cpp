#include "ovpointpairs.h"

#include "ovpointlist.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// A source list of shuffled numbers, some repeated and some without a partner, and a
// reference list that holds a number twice.
struct TwoLists {
    TwoLists() {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> u(-1e6, 1e6);
        for (unsigned number = 1; number <= 500; ++number)
            reference.AddTail(new OvPoint(number, u(random), u(random), u(random)));
        reference.AddTail(new OvPoint(7, 1.0, 2.0, 3.0)); // not the partner of 7
        for (int i = 0; i < 800; ++i) {
            const unsigned number = static_cast<unsigned>(random() % 700); // 0 and > 500: none
            source.AddTail(new OvPoint(number, u(random), u(random), u(random)));
        }
    }
    OvPointList reference, source;
};

bool Same(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

TEST(PairCoordinates, CopiesThePairsOfPairIdenticalPoints) {
    TwoLists lists;
    const std::vector<OvPointPair> pairs = PairIdenticalPoints(&lists.reference, &lists.source);
    const std::vector<OvCoordinatePair> coordinates =
        PairCoordinates(&lists.reference, &lists.source);
    ASSERT_GT(pairs.size(), 400u);
    ASSERT_EQ(coordinates.size(), pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
        const OvPoint& p = *pairs[k].source;
        const OvPoint& r = *pairs[k].reference;
        EXPECT_EQ(r.GetNumber(), p.GetNumber());
        EXPECT_EQ(coordinates[k].source[0], p.GetX());
        EXPECT_EQ(coordinates[k].source[1], p.GetY());
        EXPECT_EQ(coordinates[k].source[2], p.GetZ());
        EXPECT_EQ(coordinates[k].reference[0], r.GetX());
        EXPECT_EQ(coordinates[k].reference[1], r.GetY());
        EXPECT_EQ(coordinates[k].reference[2], r.GetZ());
    }
    // Both forms of the centres sum in the same order.
    const OvPairCentres a = CentresOf(pairs), b = CentresOf(coordinates);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Same(a.source[i], b.source[i]));
        EXPECT_TRUE(Same(a.reference[i], b.reference[i]));
    }
}

TEST(PairCoordinates, NoListsNoPairs) {
    TwoLists lists;
    OvPointList empty;
    EXPECT_TRUE(PairCoordinates(nullptr, &lists.source).empty());
    EXPECT_TRUE(PairCoordinates(&lists.reference, nullptr).empty());
    EXPECT_TRUE(PairCoordinates(&empty, &lists.source).empty());
    EXPECT_TRUE(PairCoordinates(&lists.reference, &empty).empty());
    const OvPairCentres centres = CentresOf(std::vector<OvCoordinatePair>());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(centres.source[i], 0.0);
        EXPECT_EQ(centres.reference[i], 0.0);
    }
}

} // namespace
