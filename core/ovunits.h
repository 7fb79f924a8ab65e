// Length and angle units: conversion factors and converters for values and point coordinates.
#pragma once

class OvPoint;

// Length unit codes. Any other code counts as metres.
enum eOvLengthUnit : int {
    eOvLengthNone = 0,
    eOvMillimetre = 1,
    eOvCentimetre = 2,
    eOvMetre = 3,
    eOvMicrometre = 4,
    eOvFoot = 5,
    eOvInch = 6,
};

// Angle unit codes. Any other code counts as radians.
enum eOvAngleUnit : int {
    eOvRadian = 1,
    eOvDegree = 2,
    eOvGon = 3,
};

// The factor that turns a value in the unit into metres (1.0 for none and unknown codes).
double GetLengthUnitFactor(int unit);
// factor(from) / factor(to).
double GetLengthUnitRatio(int from, int to);
// Converts the value in place from one length unit to another; returns its address.
double* ConvertLength(double& value, int from, int to);
// Multiplies X, Y and Z of the point by the factor; the other values keep their unit.
OvPoint& ScaleCoordinates(OvPoint& point, double factor);
// Converts X, Y and Z of the point from one length unit to another.
OvPoint& ConvertLength(OvPoint& point, int from, int to);
// The angle converted between radians, degrees and gon; the argument is left unchanged.
double ConvertAngle(const double& angle, int from, int to);
