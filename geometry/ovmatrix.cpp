/*
 * Implements vectors and matrices whose size is chosen at run time, with indices from 1 for
 * callers and from 0 in storage. New arrays start out as zeros, and assignment copies between
 * equal sizes instead of resizing. Misuse of an index or a dimension throws an error code, which
 * MatrixErrorText turns into a text. The compound operators work in place, and most of the others
 * apply them to a copy or fill a new result. Print sends rounded values to the trace, while Write
 * produces a record and refuses values that would not read back.
 */
#include "ovmatrix.h"

#include <charconv>
#include <cmath>
#include <new>
#include <ostream>
#include <string>
#include <utility>

#include "ovtrace.h"
#include "ovwriter.h"

namespace {

// A zero-filled array of count doubles; a negative count is refused like a bad array size.
std::unique_ptr<double[]> NewZeroArray(std::ptrdiff_t count) {
    // The test has to come before the cast, which would turn a negative count into a huge one. A
    // count of 0 gives a valid empty array.
    if (count < 0) throw std::bad_array_new_length();
    return std::unique_ptr<double[]>(new double[static_cast<std::size_t>(count)]());
}

std::ptrdiff_t MatrixSize(int rows, int cols) {
    // Each factor is tested by itself, because two negative ones have a positive product: -2 * -3
    // = 6.
    if (rows < 0 || cols < 0) throw std::bad_array_new_length();
    // Widened before multiplying, since 50000 * 50000 = 2500000000 does not fit a 32-bit int.
    return static_cast<std::ptrdiff_t>(rows) * cols;
}

const char* const kGenericText = "OvVector / OvMatrix Error";

// Appends one element as "%.5f" and three blanks, in the "C" format whatever the locale.
void AppendPrintElement(std::string& line, double value) {
    // With a sign, the point and 5 decimals that makes 316 characters at most, so the conversion
    // always has room and its error code need not be looked at.
    char buffer[400]; // the fixed form of the largest double has 309 digits before the point
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
    line.append(buffer, result.ptr);
    line += "   ";
}

// Traces one line with its line end. The trace cuts a text at its buffer size, so a longer
// line goes out in consecutive pieces that together give the whole line.
void TraceLine(std::string line) {
    // Added before the split, so that the line end goes out once, with the last piece.
    line += '\n';
    // One character of the buffer is left for the terminating zero.
    const std::size_t piece = TraceBufferSize - 1;
    for (std::size_t start = 0; start < line.size(); start += piece)
        TraceOut("%s", line.substr(start, piece).c_str());
}

} // namespace

// The code is used directly as the index, so the order of the texts has to follow the order of
// eOvMatrixErrorCode: a code added in the middle needs its text in the same place. A code outside
// the table gets the generic text.
const char* MatrixErrorText(eOvMatrixErrorCode code) {
    static const char* const kTexts[] = {
        "OvVector::SetElem()  : index error.",
        "OvVector::GetElem()  : index error.",
        "OvVector::operator []: index error.",
        "OvVector::operator = : different dimensions.",
        "OvVector::operator % : only for 3D vectors.",
        "OvVector::operator + : different dimensions.",
        "OvVector::operator - : different dimensions.",
        "OvVector::operator * (OvMatrix) : incomp. dimensions.",
        "OvVector::operator * (OvVector) : incomp. dimensions.",
        "OvMatrix::SetElem()  : index error.",
        "OvMatrix::GetElem()  : index error.",
        "OvMatrix::operator []: index error.",
        kGenericText, // SetIdentity on a matrix that is not square
        "OvMatrix::operator = : incomp. dimensions.",
        "OvMatrix::operator * OvVector : incomp. dimensions.",
        "OvMatrix::operator * OvMatrix : incomp. dimensions.",
        "OvMatrix::operator + OvMatrix : incompatible dimensions.",
        kGenericText, // subtraction of matrices
        "OvMatrix::Invert()   : Matrix is not quadr.",
        "OvMatrix::SwapLines(): index error.",
        "OvMatrix::Sarrus():   != 3*3 Matrix",
        "OvMatrix::AddLines() : index error.",
        "OvMatrix::MultLine() : index error.",
    };
    const int count = static_cast<int>(sizeof kTexts / sizeof kTexts[0]);
    return code >= 0 && code < count ? kTexts[code] : kGenericText;
}

// ---------------------------------------------------------------------------------------------
// OvVector

OvVector::OvVector(int n) {
    Allocate(n);
}

OvVector::OvVector(const OvVector& other) {
    Allocate(other.m_dim);
    for (int k = 0; k < m_dim; ++k)
        m_data[k] = other.m_data[k];
}

OvVector::~OvVector() = default;

// Replaces the array by n zeros, so a caller that wants to keep elements must save them first, as
// SetMode does. The new array is made before a member changes; if that throws, the vector still
// has its old array and dimension.
void OvVector::Allocate(int n) {
    // The old array is released here rather than left to the caller, so that nothing leaks.
    m_data = NewZeroArray(n);
    m_dim = n;
}

// Valid indices run from 1 to the dimension, so an empty vector has none.
double OvVector::GetElem(int i) const {
    if (i < 1 || i > m_dim) throw eOvVectorGetElemIndex;
    return m_data[i - 1];
}

double& OvVector::operator[](int i) {
    if (i < 1 || i > m_dim) throw eOvVectorIndex;
    return m_data[i - 1];
}

double OvVector::operator[](int i) const {
    if (i < 1 || i > m_dim) throw eOvVectorIndex;
    return m_data[i - 1];
}

OvVector& OvVector::SetZero() {
    for (int k = 0; k < m_dim; ++k)
        m_data[k] = 0.0;
    return *this;
}

// Changes between three and four elements. With mode 3, (2, 3, 4) becomes (2, 3, 4, 1). With
// another mode a vector of four loses its last element without being divided by it: (2, 3, 4, 1)
// gives (2, 3, 0) for mode 0, (2, 3, 1) for mode 1 and (2, 3, 4) otherwise. Other combinations of
// dimension and mode leave the vector alone.
void OvVector::SetMode(int mode) {
    if (m_dim == 3 && mode == 3) {
        // Saved here because Allocate replaces the array by zeros.
        const double x = m_data[0], y = m_data[1], z = m_data[2];
        Allocate(4);
        m_data[0] = x;
        m_data[1] = y;
        m_data[2] = z;
        m_data[3] = 1.0;
    } else if (m_dim == 4 && mode != 3) {
        const double x = m_data[0], y = m_data[1], z = m_data[2];
        Allocate(3);
        m_data[0] = x;
        m_data[1] = y;
        m_data[2] = z;
        if (mode == 0) m_data[2] = 0.0;
        if (mode == 1) m_data[2] = 1.0;
    }
}

// The comparison is exact. A vector holding a NaN is not equal to itself, while 0.0 and -0.0 count
// as equal.
bool OvVector::operator==(const OvVector& other) const {
    if (m_dim != other.m_dim) return false;
    for (int k = 0; k < m_dim; ++k)
        if (!(m_data[k] == other.m_data[k])) return false;
    return true;
}

// Unlike the copy constructor this does not take over the other's dimension; the target must
// already have the right one.
OvVector& OvVector::operator=(const OvVector& other) {
    if (m_dim != other.m_dim) throw eOvVectorAssignDim;
    if (this != &other)
        for (int k = 0; k < m_dim; ++k)
            m_data[k] = other.m_data[k];
    return *this;
}

OvVector& OvVector::operator*=(double s) {
    for (int k = 0; k < m_dim; ++k)
        m_data[k] *= s;
    return *this;
}

OvVector& OvVector::operator/=(double s) {
    // Multiplying by the reciprocal rounds twice, so the result can differ from a true division in
    // the last digit: 49 divided by 49 this way comes out slightly below 1.
    return *this *= 1.0 / s;
}

OvVector& OvVector::operator+=(const OvVector& other) {
    if (m_dim != other.m_dim) throw eOvVectorAddDim;
    for (int k = 0; k < m_dim; ++k)
        m_data[k] += other.m_data[k];
    return *this;
}

OvVector& OvVector::operator-=(const OvVector& other) {
    if (m_dim != other.m_dim) throw eOvVectorAddDim;
    for (int k = 0; k < m_dim; ++k)
        m_data[k] -= other.m_data[k];
    return *this;
}

OvVector OvVector::operator+(const OvVector& other) const {
    if (m_dim != other.m_dim) throw eOvVectorAddDim;
    OvVector result(m_dim);
    for (int k = 0; k < m_dim; ++k)
        result.m_data[k] = m_data[k] + other.m_data[k];
    return result;
}

OvVector OvVector::operator-(const OvVector& other) const {
    if (m_dim != other.m_dim) throw eOvVectorAddDim;
    OvVector result(m_dim);
    for (int k = 0; k < m_dim; ++k)
        result.m_data[k] = m_data[k] - other.m_data[k];
    return result;
}

double OvVector::operator*(const OvVector& other) const {
    // Vectors of dimension 0 pass the test and give the product 0.
    if (m_dim != other.m_dim) throw eOvVectorDotDim;
    double sum = 0.0;
    for (int k = 0; k < m_dim; ++k)
        sum += m_data[k] * other.m_data[k];
    return sum;
}

OvVector OvVector::operator*(double s) const {
    OvVector result(*this);
    result *= s;
    return result;
}

// The right-handed cross product: (1, 0, 0) % (0, 1, 0) = (0, 0, 1). Vectors of four elements are
// refused too, so SetMode has to shorten them first.
OvVector OvVector::operator%(const OvVector& other) const {
    if (m_dim != 3 || other.m_dim != 3) throw eOvVectorCrossDim;
    const double* a = m_data.get();
    const double* b = other.m_data.get();
    OvVector result(3);
    result.m_data[0] = a[1] * b[2] - a[2] * b[1];
    result.m_data[1] = a[2] * b[0] - a[0] * b[2];
    result.m_data[2] = a[0] * b[1] - a[1] * b[0];
    return result;
}

double OvVector::Norm() const {
    double sum = 0.0;
    for (int k = 0; k < m_dim; ++k)
        sum += m_data[k] * m_data[k];
    return std::sqrt(sum);
}

// A zero vector ends up with NaN in its elements, since 1 / 0 is infinite and 0 times infinity has
// no value.
OvVector& OvVector::Normalize() {
    return *this *= 1.0 / Norm();
}

// Both limits belong to the range: with tol = 0.25 the norms 0.75 and 1.25 pass. A NaN norm fails
// the comparisons and gives false.
bool OvVector::IsUnit(double tol) const {
    const double norm = Norm();
    return 1.0 - tol <= norm && norm <= 1.0 + tol;
}

void OvVector::Print(const char* caption) const {
    // A null caption leaves out the caption line; the elements follow on a line of their own.
    if (caption) TraceLine(caption);
    std::string line;
    for (int k = 0; k < m_dim; ++k)
        AppendPrintElement(line, m_data[k]);
    TraceLine(std::move(line));
}

std::ostream& OvVector::Write(std::ostream& out) const {
    // The whole array is tested before anything is written, so a refusal leaves no partial record.
    if (!ReadsBack(std::span<const double>(m_data.get(), static_cast<size_t>(m_dim))))
        return RefuseRecord(out);
    const OvRecordNotation notation(out);
    // The dimension goes first, which tells a reader how many elements follow.
    out << CNumber(m_dim);
    for (int k = 0; k < m_dim; ++k)
        out << Column21 << CNumber(m_data[k]);
    return out;
}

OvVector operator*(double s, const OvVector& v) {
    return v * s;
}

double Norm(const OvVector& v) {
    return v.Norm();
}

// The angle in radians, from 0 to pi and without a sign, so the order of the vectors does not
// matter. The work is done on normalised copies, which leaves the arguments as they are; different
// dimensions throw in the dot product.
double Angle(const OvVector& a, const OvVector& b) {
    OvVector ua(a), ub(b);
    ua.Normalize();
    ub.Normalize();
    const double d = ua * ub;
    // Rounding can also carry the cosine of parallel vectors above 1. A NaN, which a zero vector
    // produces, passes both comparisons and comes back from acos as NaN.
    if (d >= 1.0) return 0.0;
    // Rounding can push the cosine of antiparallel vectors below -1, where acos has no value.
    if (d <= -1.0) return std::acos(-1.0);
    return std::acos(d);
}

// ---------------------------------------------------------------------------------------------
// OvMatrix

double& OvMatrixRow::operator[](int j) const {
    // The row start is the offset of column 1, hence the - 1: column 3 lies two places behind it.
    const std::ptrdiff_t k = m_rowStart + static_cast<std::ptrdiff_t>(j) - 1;
    if (k < 0 || k >= m_size) throw eOvMatrixIndex;
    return m_data[k];
}

double OvMatrixConstRow::operator[](int j) const {
    const std::ptrdiff_t k = m_rowStart + static_cast<std::ptrdiff_t>(j) - 1;
    if (k < 0 || k >= m_size) throw eOvMatrixIndex;
    return m_data[k];
}

OvMatrix::OvMatrix(int rows, int cols)
    : m_data(NewZeroArray(MatrixSize(rows, cols))), m_rows(rows), m_cols(cols) {}

OvMatrix::OvMatrix(const OvMatrix& other)
    : m_data(NewZeroArray(other.Size())), m_rows(other.m_rows), m_cols(other.m_cols) {
    const std::ptrdiff_t size = Size();
    for (std::ptrdiff_t k = 0; k < size; ++k)
        m_data[k] = other.m_data[k];
}

OvMatrix::~OvMatrix() = default;

double OvMatrix::GetElem(int i, int j) const {
    if (!InRange(i, j)) throw eOvMatrixGetElemIndex;
    return At(i, j);
}

// Returns the value as stored, so the call can be used inside a larger expression.
double OvMatrix::SetElem(int i, int j, double value) {
    if (!InRange(i, j)) throw eOvMatrixSetElemIndex;
    return At(i, j) = value;
}

OvMatrixRow OvMatrix::operator[](int i) {
    if (i < 1 || i > m_rows) throw eOvMatrixIndex;
    // The row object holds a bare pointer into this matrix's array, so it must not outlive the
    // matrix.
    return OvMatrixRow(m_data.get(), Offset(i, 1), Size());
}

OvMatrixConstRow OvMatrix::operator[](int i) const {
    if (i < 1 || i > m_rows) throw eOvMatrixIndex;
    return OvMatrixConstRow(m_data.get(), Offset(i, 1), Size());
}

OvMatrix& OvMatrix::SetZero() {
    const std::ptrdiff_t size = Size();
    for (std::ptrdiff_t k = 0; k < size; ++k)
        m_data[k] = 0.0;
    return *this;
}

OvMatrix& OvMatrix::SetIdentity() {
    // Tested before SetZero, so a matrix that is not square keeps its elements when this throws.
    if (m_rows != m_cols) throw eOvMatrixIdentityNotSquare;
    SetZero();
    for (int i = 1; i <= m_rows; ++i)
        At(i, i) = 1.0;
    return *this;
}

bool OvMatrix::IsIdentity() const {
    for (int i = 1; i <= m_rows; ++i)
        for (int j = 1; j <= m_cols; ++j) {
            const double a = At(i, j);
            if (i == j ? !(a == 0.0 || a == 1.0) : a != 0.0) return false;
        }
    return true;
}

// The sizes must agree in rows and in columns: a 2 x 3 matrix cannot be assigned to a 3 x 2 one,
// though both have six elements.
OvMatrix& OvMatrix::operator=(const OvMatrix& other) {
    if (!SameSize(other)) throw eOvMatrixAssignDim;
    if (this != &other) {
        const std::ptrdiff_t size = Size();
        for (std::ptrdiff_t k = 0; k < size; ++k)
            m_data[k] = other.m_data[k];
    }
    return *this;
}

OvMatrix& OvMatrix::operator*=(double s) {
    const std::ptrdiff_t size = Size();
    for (std::ptrdiff_t k = 0; k < size; ++k)
        m_data[k] *= s;
    return *this;
}

OvMatrix& OvMatrix::operator/=(double s) {
    return *this *= 1.0 / s;
}

OvMatrix& OvMatrix::operator+=(const OvMatrix& other) {
    if (!SameSize(other)) throw eOvMatrixAddDim;
    const std::ptrdiff_t size = Size();
    for (std::ptrdiff_t k = 0; k < size; ++k)
        m_data[k] += other.m_data[k];
    return *this;
}

OvMatrix& OvMatrix::operator-=(const OvMatrix& other) {
    if (!SameSize(other)) throw eOvMatrixSubDim;
    const std::ptrdiff_t size = Size();
    for (std::ptrdiff_t k = 0; k < size; ++k)
        m_data[k] -= other.m_data[k];
    return *this;
}

OvMatrix OvMatrix::operator+(const OvMatrix& other) const {
    if (!SameSize(other)) throw eOvMatrixAddDim;
    OvMatrix result(*this);
    result += other;
    return result;
}

OvMatrix OvMatrix::operator-(const OvMatrix& other) const {
    if (!SameSize(other)) throw eOvMatrixSubDim;
    OvMatrix result(*this);
    result -= other;
    return result;
}

// Row i of the left factor times column j of the right one, summed over the shared dimension: 2 x
// 3 times 3 x 4 gives 2 x 4. The sums go into a new matrix, so both factors stay readable
// throughout, even when they are the same object.
OvMatrix OvMatrix::operator*(const OvMatrix& other) const {
    if (m_cols != other.m_rows) throw eOvMatrixProductDim;
    OvMatrix result(m_rows, other.m_cols);
    for (int i = 1; i <= m_rows; ++i)
        for (int j = 1; j <= other.m_cols; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= m_cols; ++k)
                sum += At(i, k) * other.At(k, j);
            result.At(i, j) = sum;
        }
    return result;
}

OvMatrix& OvMatrix::operator*=(const OvMatrix& other) {
    // The product is finished before the assignment, because its elements need the old values. The
    // assignment demands an unchanged size: 2 x 3 times 3 x 4 would be 2 x 4, so it throws and
    // this matrix stays as it was.
    const OvMatrix product = *this * other;
    return *this = product;
}

OvMatrix OvMatrix::operator*(double s) const {
    OvMatrix result(*this);
    result *= s;
    return result;
}

OvMatrix OvMatrix::operator/(double s) const {
    OvMatrix result(*this);
    result /= s;
    return result;
}

// Treats v as a column, so its dimension must equal the number of columns, and the result has one
// element per row.
OvVector OvMatrix::operator*(const OvVector& v) const {
    if (v.GetDim() != m_cols) throw eOvMatrixVectorProductDim;
    OvVector result(m_rows);
    for (int i = 1; i <= m_rows; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= m_cols; ++j)
            sum += At(i, j) * v[j];
        result[i] = sum;
    }
    return result;
}

// The result is a new matrix with the dimensions exchanged; an exchange in place would not work
// for matrices that are not square.
OvMatrix OvMatrix::Transpose() const {
    OvMatrix result(m_cols, m_rows);
    for (int i = 1; i <= m_rows; ++i)
        for (int j = 1; j <= m_cols; ++j)
            result.At(j, i) = At(i, j);
    return result;
}

// The length of v decides how many elements are written, starting at column 1. A shorter vector
// leaves the rest of the row alone, and SetElem throws at the first column beyond the matrix.
void OvMatrix::SetRow(int i, const OvVector& v) {
    for (int k = 1; k <= v.GetDim(); ++k)
        SetElem(i, k, v[k]);
}

void OvMatrix::SetColumn(int j, const OvVector& v) {
    for (int k = 1; k <= v.GetDim(); ++k)
        SetElem(k, j, v[k]);
}

// The vector is not resized: the caller chooses its dimension beforehand, and that many elements
// are fetched from column 1 on.
void OvMatrix::GetRow(int i, OvVector& v) const {
    for (int k = 1; k <= v.GetDim(); ++k)
        v[k] = GetElem(i, k);
}

void OvMatrix::GetColumn(int j, OvVector& v) const {
    for (int k = 1; k <= v.GetDim(); ++k)
        v[k] = GetElem(k, j);
}

// Exchanges two rows element by element inside the array, so row objects obtained earlier keep
// their position and see the new values.
void OvMatrix::SwapLines(int i, int j) {
    if (i < 1 || i > m_rows || j < 1 || j > m_rows) throw eOvMatrixSwapLinesIndex;
    if (i == j) return;
    for (int k = 1; k <= m_cols; ++k)
        std::swap(At(i, k), At(j, k));
}

// Scales columns first to last of row i. The value -1 for last means the end of the row: with 4
// columns, first = 2 and last = -1 scale columns 2, 3 and 4. A first beyond last does nothing.
void OvMatrix::MultLine(int i, int first, double factor, int last) {
    if (i < 1 || i > m_rows) throw eOvMatrixSwapLinesIndex;
    if (last == -1) last = m_cols;
    for (int k = first; k <= last; ++k) {
        if (k < 1 || k > m_cols) throw eOvMatrixGetElemIndex;
        At(i, k) *= factor;
    }
}

// Adds factor times row j to row i, over the same kind of column range as MultLine. This is the
// elimination step: with row i = (2, 5), row j = (1, 2) and factor -2, row i becomes (0, 1), and
// row j is left alone when i and j differ.
void OvMatrix::AddLines(int i, int j, int first, double factor, int last) {
    if (i < 1 || i > m_rows || j < 1 || j > m_rows) throw eOvMatrixSwapLinesIndex;
    if (last == -1) last = m_cols;
    for (int k = first; k <= last; ++k) {
        if (k < 1 || k > m_cols) throw eOvMatrixGetElemIndex;
        At(i, k) += factor * At(j, k);
    }
}

void OvMatrix::Print(const char* caption) const {
    // The caption, if there is one, comes once before the rows, which take a trace line each.
    if (caption) TraceLine(caption);
    for (int i = 1; i <= m_rows; ++i) {
        std::string line;
        for (int j = 1; j <= m_cols; ++j)
            AppendPrintElement(line, At(i, j));
        TraceLine(std::move(line));
    }
}

std::ostream& OvMatrix::Write(std::ostream& out) const {
    // Both factors are converted first, so the multiplication is not done in int.
    const size_t count = static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols);
    if (!ReadsBack(std::span<const double>(m_data.get(), count))) return RefuseRecord(out);
    const OvRecordNotation notation(out);
    out << CNumber(m_rows) << ' ' << CNumber(m_cols) << NewLine;
    for (int i = 1; i <= m_rows; ++i) {
        // The line end comes before each row but the first, so the text ends directly behind the
        // last element.
        if (i > 1) out << NewLine;
        for (int j = 1; j <= m_cols; ++j)
            out << Column24 << CNumber(At(i, j));
    }
    return out;
}

OvMatrix operator*(double s, const OvMatrix& m) {
    return m * s;
}

// False for infinities as well as for NaN; an empty vector counts as finite.
bool IsFinite(const OvVector& v) {
    for (int i = 1; i <= v.GetDim(); ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

bool IsFinite(const OvMatrix& m) {
    for (int i = 1; i <= m.GetRows(); ++i) {
        // The row is fetched once and then indexed by column, with the same indices from 1 as the
        // matrix itself.
        const OvMatrixConstRow row = m[i];
        for (int j = 1; j <= m.GetCols(); ++j) {
            if (!std::isfinite(row[j])) return false;
        }
    }
    return true;
}
