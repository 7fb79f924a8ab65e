// Test helpers: building vectors and matrices from literals, catching the
// error code a misuse throws, and converting to and from Eigen, the
// independent reference of the numeric tests.
#pragma once

#include "ovmatrix.h"
#include "ovpoint.h"

#include <Eigen/Dense>

#include <functional>
#include <initializer_list>

// Runs f and returns the eOvMatrixErrorCode it throws, or -1 when it throws none.
inline int ThrownCode(const std::function<void()>& f) {
    try {
        f();
    } catch (eOvMatrixErrorCode code) {
        return code;
    }
    return -1;
}

inline OvVector MakeVector(std::initializer_list<double> values) {
    OvVector v(static_cast<int>(values.size()));
    int i = 1;
    for (double x : values)
        v[i++] = x;
    return v;
}

// The values row by row.
inline OvMatrix MakeMatrix(int rows, int cols, std::initializer_list<double> values) {
    OvMatrix m(rows, cols);
    auto it = values.begin();
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            m.SetElem(i, j, *it++);
    return m;
}

inline Eigen::MatrixXd ToEigen(const OvMatrix& m) {
    Eigen::MatrixXd e(m.GetRows(), m.GetCols());
    for (int i = 1; i <= m.GetRows(); ++i)
        for (int j = 1; j <= m.GetCols(); ++j)
            e(i - 1, j - 1) = m.GetElem(i, j);
    return e;
}

inline Eigen::VectorXd ToEigen(const OvVector& v) {
    Eigen::VectorXd e(v.GetDim());
    for (int i = 1; i <= v.GetDim(); ++i)
        e(i - 1) = v[i];
    return e;
}

inline OvMatrix MatrixFromEigen(const Eigen::MatrixXd& e) {
    OvMatrix m(static_cast<int>(e.rows()), static_cast<int>(e.cols()));
    for (int i = 1; i <= m.GetRows(); ++i)
        for (int j = 1; j <= m.GetCols(); ++j)
            m.SetElem(i, j, e(i - 1, j - 1));
    return m;
}

inline OvVector VectorFromEigen(const Eigen::VectorXd& e) {
    OvVector v(static_cast<int>(e.size()));
    for (int i = 1; i <= v.GetDim(); ++i)
        v[i] = e(i - 1);
    return v;
}

// A point's coordinates and its deviations.
inline Eigen::Vector3d Coordinates(const OvPoint& p) {
    return Eigen::Vector3d(p.GetX(), p.GetY(), p.GetZ());
}
inline Eigen::Vector3d Deviations(const OvPoint& p) {
    return Eigen::Vector3d(p.GetDx(), p.GetDy(), p.GetDz());
}
