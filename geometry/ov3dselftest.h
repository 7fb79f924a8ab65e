// The self test of the 3D kit: builds three boxes and traces the results of their overlap tests,
// each line beside the values it is expected to show. Takes nothing, returns nothing and only
// writes to the debug trace.
#pragma once

void Ov3dSelfTest();
