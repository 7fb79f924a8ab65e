// Stand-in for the host's 4 x 4 transformation matrix. Points are column vectors, p' = M p;
// entry[row][column], the translation in column 3 of rows 0 to 2. Only what callers use exists.
#pragma once

#include "gepnt3d.h"

class AcGeMatrix3d {
public:
    // The identity.
    AcGeMatrix3d();

    AcGeMatrix3d& setToIdentity();
    bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
    // Exactly the identity.
    bool isIdentity() const;
    double det() const;
    // True when the linear part is a rotation times a uniform scale (possibly mirrored),
    // within a relative tolerance; scale receives the factor.
    bool isUniScaledOrtho(double* scale = nullptr, double relativeTolerance = 1e-9) const;
    // The uniform scale of a similarity, |det|^(1/3).
    double scale() const;

    AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
    AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left);
    AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right);
    // False, with the matrix unchanged, when it is singular.
    bool inverse(AcGeMatrix3d& result) const;
    AcGeMatrix3d inverse() const;

    double operator()(int row, int column) const { return entry[row][column]; }
    double& operator()(int row, int column) { return entry[row][column]; }

    static AcGeMatrix3d translation(const AcGeVector3d& v);
    static AcGeMatrix3d scaling(double s, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                                 const AcGePoint3d& center = AcGePoint3d::kOrigin);
    // The matrix of a coordinate system: origin, x, y and z axis as its columns.
    static AcGeMatrix3d alignCoordSys(const AcGePoint3d& origin, const AcGeVector3d& x,
                                      const AcGeVector3d& y, const AcGeVector3d& z);
    // The plane-to-world matrix of an object coordinate system: the host's arbitrary-axis
    // rule gives the x axis for a normal (the world x axis for normals near the world z axis).
    static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
    static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);

    static const AcGeMatrix3d kIdentity;

    double entry[4][4];
};
