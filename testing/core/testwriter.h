// Test helpers for record writers: what a writer gives on a stream that a caller has set up
// in every way a record must not depend on, and the check that a writer refuses a record.
#pragma once

#include "testlocale.h"

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <ios>
#include <sstream>
#include <string>

// Fixed notation with 3 digits, a sign on positive numbers, capitals, hexadecimal integers,
// '0' as fill, left adjustment and a German user's number format.
inline void SetCallersFlags(std::ostream& out) {
    out.imbue(CommaStreamLocale());
    out << std::fixed << std::setprecision(3) << std::showpos << std::uppercase << std::showpoint
        << std::hex << std::setfill('0') << std::left;
}

// The text the writer gives on a stream with the caller's flags, in a thread with a decimal
// comma. It must be the text of a plain stream, and the caller's flags, precision and fill must
// come back afterwards.
inline std::string WrittenWhateverTheFlags(const std::function<void(std::ostream&)>& write) {
    std::ostringstream plain, odd;
    write(plain);
    SetCallersFlags(odd);
    const std::ios::fmtflags flags = odd.flags();
    {
        ScopedCommaLocale comma;
        write(odd);
    }
    EXPECT_EQ(odd.str(), plain.str());
    EXPECT_EQ(odd.flags(), flags);
    EXPECT_EQ(odd.precision(), 3);
    EXPECT_EQ(odd.fill(), '0');
    EXPECT_TRUE(odd.good());
    return plain.str();
}

// The writer fails the stream and writes nothing.
inline void ExpectRefused(const std::function<void(std::ostream&)>& write) {
    std::ostringstream out;
    write(out);
    EXPECT_TRUE(out.fail());
    EXPECT_EQ(out.str(), "");
}
