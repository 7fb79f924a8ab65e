// Stand-in for the host's C-style value types: points as three doubles and result-buffer
// chains (next pointer, group code, value).
#pragma once

#include "adachar.h"

#include <cstdint>

typedef double ads_real;
typedef ads_real ads_point[3];
typedef int64_t ads_name[2];

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    ACHAR* rstring;
    int32_t rlong;
    ads_name rlname;
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};
