// The point record: a numbered, named list element with the photo and camera it was measured
// in, a mask of the known coordinates, the coordinates, deviations, redundancies, two
// measurement counters, a colour and a flag word.
#pragma once

#include <iosfwd>

#include "ovobject.h"

class OvVector;
class OvParserStream;
template <class T> class TOvFormatTable;
enum eOvPointRWMask : int;

class OvPoint : public OvListnode, public OvFlag {
public:
    // Mask bits of the known coordinates.
    enum : unsigned short { MaskX = 1, MaskY = 2, MaskZ = 4 };

    OvPoint();
    explicit OvPoint(unsigned number, double x = 0.0, double y = 0.0, double z = 0.0,
                     unsigned short mask = 0);
    OvPoint(const OvPoint& other);
    ~OvPoint() override;

    // Copies every value, number and name included; the list links stay.
    OvPoint& operator=(const OvPoint& other);

    // Clears every measured value; number, name, flag word and links stay.
    void Reset();

    // Orders by photo + number (32-bit wrap-around, taken as signed).
    virtual int Compare(const OvPoint& other) const;
    using OvListnode::Compare;
    bool EqualXYZ(const OvPoint& other) const;

    // Copies of this point with X, Y, Z and dx, dy, dz combined with the other point's.
    OvPoint operator+(const OvPoint& other) const;
    OvPoint operator-(const OvPoint& other) const;
    OvPoint MidPoint(const OvPoint& other) const;
    // Copies of this point with X, Y, Z scaled; dx, dy, dz unchanged.
    OvPoint operator*(double f) const;
    OvPoint operator/(double f) const;

    double Distance2(const OvPoint& other) const;
    double Distance(const OvPoint& other) const;

    // The coordinates as a vector of dimension 3 (defined in the geometry library).
    OvVector GetVector() const;

    // Mask of the known coordinates and its texts.
    bool HasX() const { return (m_mask & MaskX) != 0; }
    bool HasY() const { return (m_mask & MaskY) != 0; }
    bool HasZ() const { return (m_mask & MaskZ) != 0; }
    unsigned short GetMask() const { return m_mask; }
    void SetMask(unsigned short mask) { m_mask = mask; }
    const char* GetAxisText() const { return AxisText(m_mask); }
    const char* GetDigitText() const { return DigitText(m_mask); }
    static const char* AxisText(int mask);  // " N ", "X  ", ... "XYZ"
    static const char* DigitText(int mask); // "  0", "  1", ... "123"
    // The mask from the digits 1, 2, 3 of the value's decimal text.
    unsigned short SetMaskFromInt(int value);
    // The mask from the characters 1/X/x, 2/Y/y, 3/Z/z of the text (null counts as empty).
    unsigned short SetMaskFromText(const char* text);

    int GetPhoto() const { return m_photo; }
    void SetPhoto(int photo) { m_photo = photo; }
    int GetCamera() const { return m_camera; }
    void SetCamera(int camera) { m_camera = camera; }

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetZ() const { return m_z; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    void SetZ(double z) { m_z = z; }
    void SetXYZ(double x, double y, double z);

    // Deviations (or standard deviations, or the residuals of a fit).
    double GetDx() const { return m_dx; }
    double GetDy() const { return m_dy; }
    double GetDz() const { return m_dz; }
    void SetDx(double dx) { m_dx = dx; }
    void SetDy(double dy) { m_dy = dy; }
    void SetDz(double dz) { m_dz = dz; }
    void SetDeviations(double dx, double dy, double dz);

    // Redundancy values 1 to 3 (or residuals in X, Y, Z).
    double GetRedundancy1() const { return m_redundancy1; }
    double GetRedundancy2() const { return m_redundancy2; }
    double GetRedundancy3() const { return m_redundancy3; }
    void SetRedundancy1(double value) { m_redundancy1 = value; }
    void SetRedundancy2(double value) { m_redundancy2 = value; }
    void SetRedundancy3(double value) { m_redundancy3 = value; }

    short GetMeasurementCount1() const { return m_count1; }
    short GetMeasurementCount2() const { return m_count2; }
    void SetMeasurementCount1(short count) { m_count1 = count; }
    void SetMeasurementCount2(short count) { m_count2 = count; }

    int GetColor() const { return m_color; }
    void SetColor(int color) { m_color = color; }

    // Replaces the whole flag word.
    void SetFlagWord(unsigned word);

    // Writes the point's fields in the format's column order as one line without a line end.
    std::ostream& WriteColumns(std::ostream& out,
                               const TOvFormatTable<eOvPointRWMask>& format) const;
    // Reads the fields in the format's column order from the current token on; the stream's
    // parser throws its status at the end of the data or at a token of the wrong kind.
    int ReadColumns(OvParserStream& in, const TOvFormatTable<eOvPointRWMask>& format);

private:
    int m_photo = 0;
    int m_camera = 0;
    unsigned short m_mask = 0;
    unsigned m_word = 0; // cleared and copied, otherwise unused
    double m_x = 0.0, m_y = 0.0, m_z = 0.0;
    double m_dx = 0.0, m_dy = 0.0, m_dz = 0.0;
    double m_redundancy1 = 0.0, m_redundancy2 = 0.0, m_redundancy3 = 0.0;
    short m_count1 = 0;
    short m_count2 = 0;
    int m_color = 0;
};
