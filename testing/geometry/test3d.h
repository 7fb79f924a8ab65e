// Test helpers for the 3D kit: its tuples and matrices to and from Eigen, the independent
// reference of the kit's tests, and the largest deviation of two of them.
#pragma once

#include "ovmatrix3d.h"
#include "ovtuple3d.h"

#include <Eigen/Dense>

inline Eigen::Vector3d ToEigen(const OvTuple3d& t) {
    return Eigen::Vector3d(t.x, t.y, t.z);
}

inline Eigen::Matrix4d ToEigen(const OvMatrix3d& m) {
    Eigen::Matrix4d e;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            e(i, j) = m.GetRow(i)[j];
    return e;
}

inline OvMatrix3d Matrix3dFromEigen(const Eigen::Matrix4d& e) {
    OvMatrix3d m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m.GetRow(i)[j] = e(i, j);
    return m;
}

inline OvPoint3d Point3dFromEigen(const Eigen::Vector3d& e) {
    return OvPoint3d(e.x(), e.y(), e.z());
}

inline OvVector3d Vector3dFromEigen(const Eigen::Vector3d& e) {
    return OvVector3d(e.x(), e.y(), e.z());
}

// The largest absolute difference of the elements.
inline double MaxDeviation(const OvMatrix3d& m, const Eigen::Matrix4d& e) {
    return (ToEigen(m) - e).cwiseAbs().maxCoeff();
}
inline double MaxDeviation(const OvTuple3d& t, const Eigen::Vector3d& e) {
    return (ToEigen(t) - e).cwiseAbs().maxCoeff();
}
