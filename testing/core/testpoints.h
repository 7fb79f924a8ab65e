// Test helpers for points: a column format from a list of codes, the text of a
// written field, and the comparison of every field of two points.
#pragma once

#include "ovformat.h"
#include "ovpoint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The format of the codes, ended by 0 as the tables are.
inline OvPointFormat Format(std::vector<int> codes) {
    codes.push_back(0);
    std::vector<eOvPointRWMask> masks;
    for (int code : codes)
        masks.push_back(static_cast<eOvPointRWMask>(code));
    return OvPointFormat(masks.data());
}

// One blank, then the text right- (or left-) adjusted in the width, as a point field is written.
inline std::string Field(int width, const std::string& text, bool left = false) {
    std::string padding(text.size() < size_t(width) ? width - text.size() : 0, ' ');
    return " " + (left ? text + padding : padding + text);
}

// The value a double comes back as after writing it with 16 significant digits.
inline double Printed16(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.16g", value);
    return std::strtod(text, nullptr);
}

inline void ExpectSameValues(const OvPoint& a, const OvPoint& b) {
    EXPECT_EQ(a.GetNumber(), b.GetNumber());
    EXPECT_STREQ(a.GetName().GetText(), b.GetName().GetText());
    EXPECT_EQ(a.OvFlag::Get(), b.OvFlag::Get());
    EXPECT_EQ(a.GetPhoto(), b.GetPhoto());
    EXPECT_EQ(a.GetCamera(), b.GetCamera());
    EXPECT_EQ(a.GetMask(), b.GetMask());
    EXPECT_EQ(a.GetX(), b.GetX());
    EXPECT_EQ(a.GetY(), b.GetY());
    EXPECT_EQ(a.GetZ(), b.GetZ());
    EXPECT_EQ(a.GetDx(), b.GetDx());
    EXPECT_EQ(a.GetDy(), b.GetDy());
    EXPECT_EQ(a.GetDz(), b.GetDz());
    EXPECT_EQ(a.GetRedundancy1(), b.GetRedundancy1());
    EXPECT_EQ(a.GetRedundancy2(), b.GetRedundancy2());
    EXPECT_EQ(a.GetRedundancy3(), b.GetRedundancy3());
    EXPECT_EQ(a.GetMeasurementCount1(), b.GetMeasurementCount1());
    EXPECT_EQ(a.GetMeasurementCount2(), b.GetMeasurementCount2());
    EXPECT_EQ(a.GetColor(), b.GetColor());
}
