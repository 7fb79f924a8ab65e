// Stand-in for the host's result and type codes of its C-style (ads) functions.
#pragma once

constexpr int RTNONE = 5000; // an empty answer
constexpr int RTREAL = 5001;
constexpr int RTPOINT = 5002;
constexpr int RTSHORT = 5003;
constexpr int RTANG = 5004;
constexpr int RTSTR = 5005;
constexpr int RTENAME = 5006;
constexpr int RTPICKS = 5007;
constexpr int RTORINT = 5008;
constexpr int RT3DPOINT = 5009;
constexpr int RTLONG = 5010;
constexpr int RTNORM = 5100; // a value was entered
constexpr int RTERROR = -5001;
constexpr int RTCAN = -5002; // cancelled (ESC)
constexpr int RTREJ = -5003;
constexpr int RTFAIL = -5004;
constexpr int RTKWORD = -5005; // a keyword was entered

// Input options of acedInitGet.
constexpr int RSG_NONULL = 0x0001;
constexpr int RSG_NOZERO = 0x0002;
constexpr int RSG_NONEG = 0x0004;
