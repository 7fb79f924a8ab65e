// Prompting on the host's command line, as both host APIs prompt: the options and keywords of
// the next prompt, and prompts for a point, a real and a keyword.
//
// Every prompt prints its text (": " appended unless it ends in a colon or a blank) and takes
// the next answer of the command line (commandline.h). ESC and the end of input give RTCAN, an
// empty answer RTNONE unless the options ask for RSG_NONULL. The keywords of the last
// SetPromptKeywords are accepted at the next prompt: a local keyword (the words before "_" in
// the list, typed in full or abbreviated down to its last capital letter, in any case), a
// global keyword with a leading underscore, or a global keyword as it stands; the prompt then
// gives RTKWORD and its global form. Input that is neither a value of the prompt's kind nor a
// keyword makes the prompt say so and ask again. Result codes are those of adscodes.h.
#pragma once

#include "adscodes.h"

#include <string>

namespace hostcore {

// Sets the options and keywords ("Local ... _ Global ...", or one list that is both) of the
// next prompt only.
void SetPromptKeywords(int options, const std::u16string& keywords);
// A point in the current user system, typed as x,y or x,y,z (z 0 when left out), or relative to
// the last point a point prompt returned: "@dx,dy[,dz]", or "@dist<angle" in the XY plane of
// the user system with the angle in degrees counter-clockwise from its X axis. RTNORM with the
// point (which becomes the last point); RTKWORD with the keyword; RTNONE or RTCAN. A relative
// point whose coordinates are not finite is invalid input.
int PromptPoint(const std::u16string& prompt, double point[3], std::u16string& keyword);
// The last point is kept in world coordinates and given in the user system current when it is
// used; it is the origin before the first point and again after ForgetLastPoint (a new drawing).
void ForgetLastPoint();
// A decimal number written with a point.
int PromptReal(const std::u16string& prompt, double& value, std::u16string& keyword);
// A keyword only.
int PromptKeyword(const std::u16string& prompt, std::u16string& keyword);
// The global form of the keyword that the last prompt answered with; false when it gave none.
bool LastKeyword(std::u16string& keyword);

} // namespace hostcore
