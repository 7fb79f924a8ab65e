// Dense vectors and matrices of doubles with 1-based, range-tested indices. Misuse (an index out
// of range, operands of incompatible size) throws an eOvMatrixErrorCode by value; numerical
// cases such as a division by zero are not tested for. The solvers that work on these classes
// are members declared here and defined in ovsolver.cpp; their free forms are in ovsolver.h.
// The rotation and frame members are defined in ovrotation.cpp (see ovrotation.h).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>

class OvReaderObject;

class OvPoint;

// The codes thrown by OvVector and OvMatrix. Codes 0, 6, 7, 21 and 22 have texts but are
// raised by no operation; 12 and 17 share the generic text.
enum eOvMatrixErrorCode : int {
    eOvVectorSetElemIndex = 0,
    eOvVectorGetElemIndex = 1,
    eOvVectorIndex = 2,
    eOvVectorAssignDim = 3,
    eOvVectorCrossDim = 4,
    eOvVectorAddDim = 5,
    eOvVectorSubDim = 6,
    eOvVectorMatrixProductDim = 7,
    eOvVectorDotDim = 8,
    eOvMatrixSetElemIndex = 9,
    eOvMatrixGetElemIndex = 10,
    eOvMatrixIndex = 11,
    eOvMatrixIdentityNotSquare = 12,
    eOvMatrixAssignDim = 13,
    eOvMatrixVectorProductDim = 14,
    eOvMatrixProductDim = 15,
    eOvMatrixAddDim = 16,
    eOvMatrixSubDim = 17,
    eOvMatrixInvertNotSquare = 18,
    eOvMatrixSwapLinesIndex = 19,
    eOvMatrixSarrusSize = 20,
    eOvMatrixAddLinesIndex = 21,
    eOvMatrixMultLineIndex = 22,
};

// Results of the elimination solvers (Gauss, Invert).
constexpr int OvSolveOk = 0;
constexpr int OvSolveSingular = 1;

// The constant message of a code; "OvVector / OvMatrix Error" for every code without its own.
const char* MatrixErrorText(eOvMatrixErrorCode code);

class OvVector {
public:
    // Dimension n, every element 0.0.
    explicit OvVector(int n);
    // From a point's X, Y, Z: mode 0 (x, y, 0), 1 (x, y, 1), 2 (x, y, z), 3 (x, y, z, 0); any
    // other mode gives (x, y, z, 0).
    OvVector(const OvPoint& point, int mode);
    OvVector(const OvVector& other);
    // Reads the vector from the block being read (Read).
    explicit OvVector(OvReaderObject& reader);
    virtual ~OvVector();

    // Reads the dimension, then that many numbers, from the reader's tokenizer.
    // The values are collected first, so a file that ends early or names a
    // negative dimension throws the tokenizer's status and leaves the vector
    // as it was. Returns true.
    bool Read(OvReaderObject& reader);

    // A new zero-filled array of n elements; the vector now has dimension n.
    void Allocate(int n);

    int GetDim() const { return m_dim; }
    // Element i (1 <= i <= dimension); eOvVectorGetElemIndex otherwise.
    double GetElem(int i) const;
    // Element i (1 <= i <= dimension); eOvVectorIndex otherwise.
    double& operator[](int i);
    double operator[](int i) const;

    OvVector& SetZero();
    // Switches between the point modes: dimension 3 with mode 3 gives (x, y, z, 1); dimension 4
    // with any mode but 3 gives (x, y, z) with z = 0 for mode 0 and z = 1 for mode 1.
    void SetMode(int mode);

    // Same dimension and every element exactly equal.
    bool operator==(const OvVector& other) const;
    bool operator!=(const OvVector& other) const { return !(*this == other); }

    // Copies the elements into this vector's array; the dimensions must be equal.
    OvVector& operator=(const OvVector& other);
    OvVector& operator*=(double s);
    OvVector& operator/=(double s);
    OvVector& operator+=(const OvVector& other);
    OvVector& operator-=(const OvVector& other);
    OvVector operator+(const OvVector& other) const;
    OvVector operator-(const OvVector& other) const;
    // Dot product.
    double operator*(const OvVector& other) const;
    OvVector operator*(double s) const;
    // Cross product of two vectors of dimension 3.
    OvVector operator%(const OvVector& other) const;

    double Norm() const;
    // Scales to unit length; a zero vector is not tested for.
    OvVector& Normalize();
    bool IsUnit(double tol) const;

    // Traces the caption (when not null) and the elements as one line.
    void Print(const char* caption) const;
    // The dimension, then every element in a column of 21 with 16 significant digits whatever
    // the caller's stream flags; no line end. A vector with an element that would not read
    // back (not finite, or beyond OvLargestWritable) is not written and fails the stream.
    std::ostream& Write(std::ostream& out) const;

private:
    std::unique_ptr<double[]> m_data;
    int m_dim = 0;
};

OvVector operator*(double s, const OvVector& v);
double Norm(const OvVector& v);
// The angle in radians between two vectors of equal dimension, 0 to pi.
double Angle(const OvVector& a, const OvVector& b);

// Row access of a matrix: m[i][j] with 1-based i and j. The row is tested when the handle is
// made; the column is not, so j may run into the neighbouring rows, but never outside the
// matrix's array (eOvMatrixIndex).
class OvMatrixRow {
public:
    double& operator[](int j) const;

private:
    friend class OvMatrix;
    OvMatrixRow(double* data, std::ptrdiff_t rowStart, std::ptrdiff_t size)
        : m_data(data), m_rowStart(rowStart), m_size(size) {}
    double* m_data;
    std::ptrdiff_t m_rowStart;
    std::ptrdiff_t m_size;
};

class OvMatrixConstRow {
public:
    double operator[](int j) const;

private:
    friend class OvMatrix;
    OvMatrixConstRow(const double* data, std::ptrdiff_t rowStart, std::ptrdiff_t size)
        : m_data(data), m_rowStart(rowStart), m_size(size) {}
    const double* m_data;
    std::ptrdiff_t m_rowStart;
    std::ptrdiff_t m_size;
};

class OvMatrix {
public:
    // rows x cols, every element 0.0.
    OvMatrix(int rows, int cols);
    OvMatrix(const OvMatrix& other);
    virtual ~OvMatrix();

    // Reads rows and cols, then rows x cols numbers row by row, from the
    // reader's tokenizer. As with OvVector::Read the values are collected first,
    // so a short file or a negative size throws and leaves the matrix as it was.
    // Returns true.
    bool Read(OvReaderObject& reader);

    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    // Element (i, j); eOvMatrixGetElemIndex unless both indices are in range.
    double GetElem(int i, int j) const;
    // Stores and returns the value; eOvMatrixSetElemIndex unless both indices are in range.
    double SetElem(int i, int j, double value);
    // Row i (eOvMatrixIndex unless 1 <= i <= rows).
    OvMatrixRow operator[](int i);
    OvMatrixConstRow operator[](int i) const;

    OvMatrix& SetZero();
    // The identity; eOvMatrixIdentityNotSquare unless the matrix is square.
    OvMatrix& SetIdentity();
    // Every element off the diagonal 0.0 and every diagonal element 0.0 or 1.0, exactly.
    bool IsIdentity() const;

    // Copies the elements into this matrix's array; the sizes must be equal.
    OvMatrix& operator=(const OvMatrix& other);
    OvMatrix& operator*=(double s);
    OvMatrix& operator/=(double s);
    OvMatrix& operator+=(const OvMatrix& other);
    OvMatrix& operator-=(const OvMatrix& other);
    OvMatrix operator+(const OvMatrix& other) const;
    OvMatrix operator-(const OvMatrix& other) const;
    OvMatrix operator*(const OvMatrix& other) const;
    // this = this x other; the product must have this matrix's shape.
    OvMatrix& operator*=(const OvMatrix& other);
    OvMatrix operator*(double s) const;
    OvMatrix operator/(double s) const;
    OvVector operator*(const OvVector& v) const;
    OvMatrix Transpose() const;

    // Rows and columns: the vector's dimension decides how many elements move. The loops stop
    // at the first bad index, so the elements before it have been moved when the code is thrown.
    void SetRow(int i, const OvVector& v);
    void SetColumn(int j, const OvVector& v);
    void GetRow(int i, OvVector& v) const;
    void GetColumn(int j, OvVector& v) const;
    void SwapLines(int i, int j);
    // a(i, k) *= factor for k = first..last (last -1: the last column).
    void MultLine(int i, int first, double factor, int last = -1);
    // a(i, k) += factor * a(j, k) for k = first..last (last -1: the last column).
    void AddLines(int i, int j, int first, double factor, int last = -1);

    // Traces the caption (when not null) and one line per row.
    void Print(const char* caption) const;
    // rows and cols on the first line, then one line per row with every element in a column of
    // 24 with 16 significant digits whatever the caller's stream flags; no line end after the
    // last row. A matrix with an element that would not read back is not written and fails the
    // stream.
    std::ostream& Write(std::ostream& out) const;

    // Solvers (ovsolver.cpp).
    // Solves this * X = B into B, reducing this matrix; OvSolveSingular when it is singular,
    // OvSolveOk on success.
    int Gauss(OvMatrix& b);
    // Solves the upper triangular this * X = B into B; returns 0.
    int BackSubstitute(OvMatrix& b);
    // Inverts in place; OvSolveSingular when singular (the matrix then holds a partly reduced
    // identity), else OvSolveOk.
    int Invert();
    // The same with the result stored through status when it is not null.
    OvMatrix& Invert(int* status);
    double Det() const;
    // The determinant of a 3 x 3 matrix by the rule of Sarrus.
    double Sarrus() const;
    // The solution of this * x = b for a 3 x 3 matrix by Cramer's rule.
    OvVector SolveCramer(const OvVector& b) const;
    // Adds v * v^T to the leading block (augmented normal equations).
    void AddObservation(const OvVector& v);
    // Solves the augmented normal equations into x; the remaining sum of squares, 0.0 when the
    // reduction fails. When status is not null it receives OvSolveSingular when a pivot was at
    // most OvRelativePivotZero times its diagonal element (a negative pivot stops the reduction,
    // a small one is let through), else OvSolveOk; the result and x are the same either way.
    double CholeskySolve(OvVector& x, int* status = nullptr);
    // Projective maps by a 3 x 3 (2d) or 4 x 4 (3d) matrix; false when the denominator is too
    // small, the point then stays unchanged.
    bool ProjectPoint2d(double& x, double& y) const;
    bool ProjectPoint2d(OvPoint& point) const;
    bool ProjectPoint3d(double& x, double& y, double& z) const;
    bool ProjectPoint3d(OvPoint& point) const;

    // Rotations and frames (ovrotation.cpp).
    // Fills rows 1 to 3 with the rotation of the angles p, q, r (radians); eOvMatrixIndex before
    // a missing row is written, the rows before it are filled by then. Returns the matrix.
    OvMatrix& SetRotation(double p, double q, double r);
    // The angles back from a rotation matrix made by SetRotation(p, q, r): first = q,
    // second = p, third = r (for cos q > 0). At the gimbal angles (cos q = 0) third is 0 and
    // second carries the whole turn about the remaining axis. eOvMatrixIndex before anything
    // is stored with fewer than two rows, after first is stored with fewer than three.
    void GetRotationAngles(double& first, double& second, double& third) const;
    // The frame of three points of dimension 3: column 1 the unit direction from origin to a,
    // column 2 the unit direction in the plane of the points towards b, perpendicular to
    // column 1, column 3 their cross product. *ok (when not null) is false, and the matrix
    // unchanged, when a or b lies within the geometric zero of origin or b on the line through
    // origin and a, and when a column would not be finite (an infinite or NaN coordinate);
    // true otherwise. eOvMatrixIndex with fewer than three rows.
    OvMatrix& SetFromThreePoints(const OvVector& origin, const OvVector& a, const OvVector& b,
                                 bool* ok);

private:
    // Elimination steps shared by Gauss and Det: the pivot row of column k among rows k..n by
    // scaled partial pivoting (0 when the column is singular), and the elimination of rows
    // k+1..n with row k, applied to b as well when it is not null.
    int FindPivot(int k, int n) const;
    void EliminateBelow(int k, int n, OvMatrix* b);

    double& At(int i, int j) { return m_data[Offset(i, j)]; }
    double At(int i, int j) const { return m_data[Offset(i, j)]; }
    std::ptrdiff_t Offset(int i, int j) const {
        return static_cast<std::ptrdiff_t>(i - 1) * m_cols + (j - 1);
    }
    std::ptrdiff_t Size() const { return static_cast<std::ptrdiff_t>(m_rows) * m_cols; }
    bool InRange(int i, int j) const { return i >= 1 && i <= m_rows && j >= 1 && j <= m_cols; }
    bool SameSize(const OvMatrix& other) const {
        return m_rows == other.m_rows && m_cols == other.m_cols;
    }

    std::unique_ptr<double[]> m_data;
    int m_rows = 0;
    int m_cols = 0;
};

OvMatrix operator*(double s, const OvMatrix& m);

// True when every element is a finite number (neither infinite nor NaN); true for no elements.
bool IsFinite(const OvVector& v);
bool IsFinite(const OvMatrix& m);
