/*
 * Implements a numbered 3D point that is a list node and also carries flags, an axis mask,
 * deviations and redundancies. Copying goes through operator=, and the arithmetic operators build
 * on it: they copy the left operand and then replace the coordinates. The mask is converted
 * between bits, digits and letters by small tables and MaskFromChars, while reading and writing
 * columns is passed on to the format functions.
 */
#include "ovpoint.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ovformat.h"

namespace {

// Indexed by the low three mask bits: bit 0 is X, bit 1 is Y, bit 2 is Z, so index 5 gives "X Z".
// All texts are three characters wide, which keeps columns aligned.
const char* const kAxisTexts[8] = {" N ", "X  ", " Y ", "XY ", "  Z", "X Z", " YZ", "XYZ"};
const char* const kDigitTexts[8] = {"  0", "  1", "  2", " 12", "  3", " 13", " 23", "123"};

unsigned short MaskFromChars(const char* begin, const char* end, const char* x, const char* y,
                             const char* z) {
    unsigned short mask = 0;
    for (const char* c = begin; c != end; ++c) {
        // strchr also finds the terminating zero of a string, so a zero character would count as X
        // without this test.
        if (*c == '\0') continue;
        if (std::strchr(x, *c))
            mask |= OvPoint::MaskX;
        else if (std::strchr(y, *c))
            mask |= OvPoint::MaskY;
        else if (std::strchr(z, *c))
            mask |= OvPoint::MaskZ;
    }
    return mask;
}

} // namespace

OvPoint::OvPoint() = default;

OvPoint::OvPoint(unsigned number, double x, double y, double z, unsigned short mask)
    : OvListnode(number, String()), m_mask(mask), m_x(x), m_y(y), m_z(z) {}

// The bases start out empty and the assignment fills in the values, so the copy does not take over
// the source's list links.
OvPoint::OvPoint(const OvPoint& other) : OvListnode(), OvFlag() {
    *this = other;
}

OvPoint::~OvPoint() = default;

// Fields are copied one by one, so a new member has to be added here, and in Reset if it is to be
// cleared.
OvPoint& OvPoint::operator=(const OvPoint& other) {
    if (this == &other) return *this;
    OvListnode::operator=(other); // number and name; the links stay
    SetFlagWord(other.OvFlag::Get());
    m_photo = other.m_photo;
    m_camera = other.m_camera;
    m_mask = other.m_mask;
    m_word = other.m_word;
    m_x = other.m_x;
    m_y = other.m_y;
    m_z = other.m_z;
    m_dx = other.m_dx;
    m_dy = other.m_dy;
    m_dz = other.m_dz;
    m_redundancy1 = other.m_redundancy1;
    m_redundancy2 = other.m_redundancy2;
    m_redundancy3 = other.m_redundancy3;
    m_count1 = other.m_count1;
    m_count2 = other.m_count2;
    m_color = other.m_color;
    return *this;
}

// Leaves number, name, list links and flags as they are.
void OvPoint::Reset() {
    m_photo = 0;
    m_camera = 0;
    m_mask = 0;
    m_word = 0;
    m_x = m_y = m_z = 0.0;
    m_dx = m_dy = m_dz = 0.0;
    m_redundancy1 = m_redundancy2 = m_redundancy3 = 0.0;
    m_count1 = 0;
    m_count2 = 0;
    m_color = 0;
}

int OvPoint::Compare(const OvPoint& other) const {
    // Unsigned subtraction wraps around, where a signed one could overflow.
    const uint32_t photoDiff =
        static_cast<uint32_t>(m_photo) - static_cast<uint32_t>(other.m_photo);
    const uint32_t numberDiff =
        static_cast<uint32_t>(GetNumber()) - static_cast<uint32_t>(other.GetNumber());
    return static_cast<int32_t>(photoDiff + numberDiff);
}

bool OvPoint::EqualXYZ(const OvPoint& other) const {
    return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z;
}

// Number, name, mask and the other fields come from the left operand.
OvPoint OvPoint::operator+(const OvPoint& other) const {
    OvPoint result(*this);
    result.SetXYZ(m_x + other.m_x, m_y + other.m_y, m_z + other.m_z);
    result.SetDeviations(m_dx + other.m_dx, m_dy + other.m_dy, m_dz + other.m_dz);
    return result;
}

OvPoint OvPoint::operator-(const OvPoint& other) const {
    OvPoint result(*this);
    result.SetXYZ(m_x - other.m_x, m_y - other.m_y, m_z - other.m_z);
    result.SetDeviations(m_dx - other.m_dx, m_dy - other.m_dy, m_dz - other.m_dz);
    return result;
}

OvPoint OvPoint::MidPoint(const OvPoint& other) const {
    OvPoint result(*this);
    result.SetXYZ((m_x + other.m_x) / 2.0, (m_y + other.m_y) / 2.0, (m_z + other.m_z) / 2.0);
    result.SetDeviations((m_dx + other.m_dx) / 2.0, (m_dy + other.m_dy) / 2.0,
                         (m_dz + other.m_dz) / 2.0);
    return result;
}

// Scales the coordinates; the deviations stay those of this point.
OvPoint OvPoint::operator*(double f) const {
    OvPoint result(*this);
    result.SetXYZ(m_x * f, m_y * f, m_z * f);
    return result;
}

OvPoint OvPoint::operator/(double f) const {
    OvPoint result(*this);
    result.SetXYZ(m_x / f, m_y / f, m_z / f);
    return result;
}

double OvPoint::Distance2(const OvPoint& other) const {
    const double dx = m_x - other.m_x;
    const double dy = m_y - other.m_y;
    const double dz = m_z - other.m_z;
    return dx * dx + dy * dy + dz * dz;
}

double OvPoint::Distance(const OvPoint& other) const {
    return std::sqrt(Distance2(other));
}

const char* OvPoint::AxisText(int mask) {
    // Masking keeps the index within 0 to 7 for any int: 9 gives index 1, and -1 gives 7.
    return kAxisTexts[mask & 7];
}

const char* OvPoint::DigitText(int mask) {
    return kDigitTexts[mask & 7];
}

unsigned short OvPoint::SetMaskFromInt(int value) {
    // Holds the longest int, 11 characters with its sign. Digits other than 1, 2 and 3 are
    // ignored, as is the sign, so 13 sets X and Z.
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    m_mask = MaskFromChars(text, result.ptr, "1", "2", "3");
    return m_mask;
}

unsigned short OvPoint::SetMaskFromText(const char* text) {
    // Accepts digits and letters in any order and skips the rest, so the texts of AxisText and
    // DigitText read back to the same mask: " YZ" gives Y and Z, " N " gives 0. A null pointer
    // gives 0 too.
    m_mask = text ? MaskFromChars(text, text + std::strlen(text), "1Xx", "2Yy", "3Zz") : 0;
    return m_mask;
}

void OvPoint::SetXYZ(double x, double y, double z) {
    m_x = x;
    m_y = y;
    m_z = z;
}

void OvPoint::SetDeviations(double dx, double dy, double dz) {
    m_dx = dx;
    m_dy = dy;
    m_dz = dz;
}

void OvPoint::SetFlagWord(unsigned word) {
    // Clearing all bits first keeps flags of the old word from surviving in the new one.
    OvFlag::Clear(~0u);
    OvFlag::Set(word);
}

std::ostream& OvPoint::WriteColumns(std::ostream& out,
                                    const TOvFormatTable<eOvPointRWMask>& format) const {
    WritePointFields(out, *this, format);
    return out;
}

int OvPoint::ReadColumns(OvParserStream& in, const TOvFormatTable<eOvPointRWMask>& format) {
    ReadPointFields(in, *this, format);
    // The result is 1 whenever reading returns; an exception passes through to the caller.
    return 1;
}
