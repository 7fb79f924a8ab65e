// Stand-in for the host's editor functions: prompts on the command line, coordinate system
// conversion, system variables and alert boxes.
//
// The prompts are the host core's (prompts.h): each prints its text on the command line and
// takes the next answer of the host's one input queue (text a module sent is served before the
// user's next line). An answer of ESC gives RTCAN, an empty answer RTNONE unless acedInitGet
// asked for RSG_NONULL. Keywords of the last acedInitGet are accepted at the next prompt: a
// local keyword (the ones before "_" in the list, typed in full or abbreviated down to its
// capital letters, in any case), a global keyword with a leading underscore, or a global
// keyword as it stands; the prompt then gives RTKWORD and acedGetInput the global keyword.
// Input that is neither a value of the prompt's kind nor a keyword makes the prompt say so and
// ask again.
#pragma once

#include "adscodes.h"
#include "adsdef.h"

// Sets the options and keywords of the next prompt only. RTNORM.
int acedInitGet(int options, const ACHAR* keywords);
// A point typed as x,y or x,y,z (z 0 when left out) in the current user coordinate system;
// the base point, when given, is where the host would rubber-band from.
int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result);
// The keyword that the last prompt answered with (its global form), into a buffer of at least
// 512 characters. RTERROR when the last prompt gave no keyword.
int acedGetInput(ACHAR* result);
// A keyword of the last acedInitGet, as its global form; RTNONE and an empty result for an
// empty answer.
int acedGetKword(const ACHAR* prompt, ACHAR* result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
// "CLAYER" (RTSTR, a text the caller frees with acutDelString) and "TEXTSIZE" (RTREAL);
// RTERROR for any other name.
int acedGetVar(const ACHAR* name, resbuf* result);
// Converts a point (displacement: a vector) between coordinate systems given as RTSHORT
// result buffers: 0 the world system, 1 the current user coordinate system; RTERROR for any
// other and for null arguments, with result unchanged.
int acedTrans(const ads_point point, const resbuf* from, const resbuf* to, int displacement,
              ads_point result);
// The host's alert box; here a line "** Alert: TEXT" on the command line. It does not block.
int acedAlert(const ACHAR* text);
// Registers the application name in the drawing, so that objects may carry extended data of
// it. RTNORM when it is registered now; RTERROR for a null or empty name, a name already
// registered, without a drawing and while "regapp-fails" is on.
int acdbRegApp(const ACHAR* appName);
// The viewports of the drawing view, the current one first: for each a chain of an RTSHORT
// record with its number and two RTPOINT records with its lower left and upper right corners
// (0 to 1 across the host's window), which the caller releases with acutRelRb. RTNORM (with a
// null chain while "no-viewports" is on); RTERROR, with the result null, for a null result.
int acedVports(resbuf** result);
