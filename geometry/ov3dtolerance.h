// The fixed constants of the 3D kit (tuples, matrices, boxes, frames, segments and planes), one
// name per role, beside the library's shared tolerances.
#pragma once

#include "ovtolerance.h"

#include <cfloat>

// The full angle; angles are normalised into [0, 2 pi].
constexpr double Ov3dTwoPi = 6.283185307179586;

// The bound an empty box holds: every min is +OvEmptyBoxBound, every max -OvEmptyBoxBound.
constexpr double OvEmptyBoxBound = DBL_MAX;

// A line whose unit direction has a cosine below this in magnitude with a plane's unit normal
// counts as parallel to the plane.
constexpr double OvLineParallelCosine = 1e-6;

// Euler angles back from a rotation: when |cos beta| is below this the rotation is taken as the
// gimbal case (beta = +-pi/2).
constexpr double OvGimbalCosine = 1e-6;
