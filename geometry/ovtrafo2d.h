// OvTrafo2d: one plane coordinate transformation of four kinds (Helmert similarity, affine,
// projective, cubic polynomial) with its parameters a0 ... a19, of which a kind uses the first
// 4, 6, 8 or 20. It applies itself to points, inverts a Helmert transformation, converts to and
// from a 3 x 3 homogeneous matrix, and reads and writes itself as a record of keyword-block text
// files. OvCalcTrafo2D (ovcalctrafo2d.h) estimates the parameters from identical points.
//
//   Helmert     x' = a0 + a1 x - a3 y                        y' = a2 + a3 x + a1 y
//   affine      x' = a0 + a1 x + a2 y                        y' = a3 + a4 x + a5 y
//   projective  x' = (a0 x + a1 y + a2) / (a6 x + a7 y + 1)  y' = (a3 x + a4 y + a5) / (...)
//   polynomial  x' = sum a_k t_k                             y' = sum a_(10+k) t_k
//
// with the cubic terms t = (1, x, y, x^2, x y, y^2, x^3, x^2 y, x y^2, y^3). In the Helmert kind
// a1 = m cos(alpha) and a3 = m sin(alpha) for the scale m and the rotation alpha.
//
// Records: the kind code in a column of 4 on a line of its own, then the kind's parameters with
// 16 significant digits in columns of 24, four to a line. Numbers are read and written in "C"
// form whatever the locale.
#pragma once

#include <array>
#include <iosfwd>

class OvMatrix;
class OvReaderObject;

enum eOvTrafoKind : int {
    eOvTrafoNone = 0,
    eOvTrafoHelmert = 1,
    eOvTrafoAffine = 2,
    eOvTrafoProjective = 3,
    eOvTrafoPolynomial = 4,
    eOvTrafoInverseHelmert = 5, // a name only: no operation applies this kind
};

// x * (x * x).
double Cube(double x);

class OvTrafo2d {
public:
    static constexpr int ParameterCount = 20;

    // Kind none, every parameter 0.0.
    OvTrafo2d();
    virtual ~OvTrafo2d();
    OvTrafo2d(const OvTrafo2d& other) = default;
    // Copies the kind and all 20 parameters.
    OvTrafo2d& operator=(const OvTrafo2d& other);

    // Kind none, every parameter 0.0.
    void Init();

    // "None", "Helmert", "Affin", "Projektiv", "Polynomial", "Inv. Helmert" for the codes 0 to 5,
    // "?" for any other code (a record read from a file may hold one).
    static const char* GetKindName(int kind);
    const char* GetKindName() const { return GetKindName(m_kind); }
    // The number of parameters the kind uses: 4, 6, 8 or 20 for the kinds 1 to 4, else 0.
    static int ParameterCountOf(int kind);

    eOvTrafoKind GetKind() const { return m_kind; }
    void SetKind(eOvTrafoKind kind) { m_kind = kind; }
    // Parameter a_k, 0 <= k < 20 (std::out_of_range otherwise).
    double GetParameter(int k) const { return m_a.at(k); }
    void SetParameter(int k, double value) { m_a.at(k) = value; }

    // Kind Helmert with a0 = 0, a1 = 1, a2 = 0, a3 = 0; the other parameters stay.
    void SetIdentity();

    // Applies the kind's formula to the point in place and returns true; false, with the point
    // unchanged, for a kind other than 1 to 4. The projective denominator is not tested.
    bool Transform(double& x, double& y) const;
    // The inverse of the Helmert formula in place, from the first four parameters whatever the
    // kind is; false, with the point unchanged, when a1^2 + a3^2 is exactly 0.
    bool InverseHelmert(double& x, double& y) const;

    // Writes the 3 x 3 homogeneous matrix of the kinds 1 to 3 (the identity for any other kind).
    // The matrix must have at least three rows and three columns (eOvMatrixIndex otherwise);
    // the identity needs a square matrix (eOvMatrixIdentityNotSquare).
    void GetMatrix(OvMatrix& m) const;
    // Stores the kind; only for Helmert it takes a1 = m(1, 1), a0 = m(1, 3), a3 = m(2, 1) and
    // a2 = m(2, 3), the other kinds keep their parameters. For Helmert the matrix must have at
    // least two rows and three columns (eOvMatrixIndex otherwise, the object unchanged).
    void SetFromMatrix(const OvMatrix& m, eOvTrafoKind kind);

    // Read the record from the block being read: the kind code, then as many numbers (integer
    // or real) as the kind has parameters, stored from a0 on. Read stores whatever code it finds
    // and reads numbers only for the kinds 1 to 4. ReadOldFormat translates the old numbering
    // (0 projective, 1 affine, 2 Helmert, 3 polynomial) and leaves the kind as it was, reading
    // no numbers, for any other old code. The values are collected first, so a record that
    // ends early or holds a token of the wrong kind throws the tokenizer's status and leaves
    // the object as it was. The token after the record is left for the reader. Return true.
    bool Read(OvReaderObject& reader);
    bool ReadOldFormat(OvReaderObject& reader);
    // Writes the record in the current numbering, 16 significant digits whatever the caller's
    // stream flags; returns the stream. A record whose parameters would not read back (not
    // finite, or beyond OvLargestWritable) is not written and fails the stream.
    std::ostream& Write(std::ostream& out) const;

protected:
    // Stores the kind and the parameters read from a record.
    bool ReadRecord(OvReaderObject& reader, bool oldNumbering);

    eOvTrafoKind m_kind;
    std::array<double, ParameterCount> m_a;
};
