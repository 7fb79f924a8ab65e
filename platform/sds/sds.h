// Stand-in for the second host's SDS functions that its module calls, as a thin face over the
// simulated host's core (platform/host) and the same drawing as the first host's API: the walk
// over the drawing's entities and their data, the layer table, selection sets and their
// transformation, result buffers, printing and sending text to the command line, the coordinate
// conversion and the point prompt with its keywords.
//
// Texts are 8-bit, in the system code page, which here is UTF-8 (what cannot be converted
// becomes U+FFFD on the command line). Result codes and the prompts' behaviour are the core's
// (adscodes.h, prompts.h); points are three doubles as the core takes them. A null argument
// where a value is needed gives RTERROR (or a null chain) and changes nothing. Everything runs
// on the host's user-interface thread.
//
// The stand-in's choices:
// - An entity name holds the session's drawing and the entity's id; it names an entity while that
//   drawing is the session's. A selection-set name holds the set's number; the name of zero is
//   the empty set that no call has made yet.
// - The walk over the drawing's entities (sds_entnext) delivers the main entities of model
//   space, then those of each paper-space layout in the order of the block table; never the
//   contents of block definitions and never erased entities. That it walks paper space too is
//   this stand-in's choice.
// - The chains that sds_entget and sds_tblsearch give are counted among the core's live result
//   buffers (session.h) until sds_relrb releases them; live selection sets are counted too
//   (sdsface.h). Drawing access goes through the drawing's open and close protocol, so the
//   drawing's failure switches reach these calls (faults.h).
// Not here: every SDS function that the module does not call, tables other than "LAYER",
// sds_tblsearch's next-record position, and the empty set made from a null entity.
#pragma once

#include "adscodes.h"
#include "afxstr.h"
#include "commandline.h"

#include <cstdint>
#include <string>

typedef double sds_real;
typedef sds_real sds_point[3];
typedef int64_t sds_name[2];
// [row][column]; points are column vectors, the translation in column 3 of rows 0 to 2.
typedef sds_real sds_matrix[4][4];

union sds_u_val {
    sds_real rreal;
    sds_real rpoint[3];
    short rint;
    char* rstring;
    int32_t rlong;
    sds_name rlname;
};

// One record of a chain: its group code (the DXF group of entity and table data) and value.
struct sds_resbuf {
    struct sds_resbuf* rbnext;
    short restype;
    union sds_u_val resval;
};

// The next entity of the walk after `entity` (the first one for a null or zero entity) into
// `next`: RTNORM, or RTERROR (next unchanged) at the end of the walk, for a name that is no
// entity of the walk (one in a block definition, say) and without a drawing.
int sds_entnext(const sds_name entity, sds_name next);
// The entity's data: -1 its name, 8 its layer (left out for an entity without one), 67 the space
// (0 model space, 1 paper space). Null for a name that is no entity and for one that cannot be
// opened (erased, or the drawing refuses).
struct sds_resbuf* sds_entget(const sds_name entity);
// The record of that name (compared without regard to case) in the table "LAYER" (in any case):
// 0 "LAYER", 2 its name, 70 its flags (1 frozen, 4 locked), 62 its colour (negative when the
// layer is off). Null for another table, an unknown or erased name and a record that cannot be
// opened. `next` changes nothing here.
struct sds_resbuf* sds_tblsearch(const char* table, const char* name, int next);
// Adds the entity to the set `set` and names that set in `result` (which may be `set` itself);
// a set of zero (or null) becomes a new set that holds the entity. An entity the set holds
// already stays there once. RTERROR, nothing changed, for a name that is no entity (an erased
// one too), a set that is not alive and while adding fails ("ssadd-fails").
int sds_ssadd(const sds_name entity, const sds_name set, sds_name result);
// Transforms every entity of the set by the matrix, each on its own: one that cannot be opened
// or refuses the matrix stays as it was. RTNORM when every one took it (the empty set of zero
// too), RTERROR when one did not, and for a null set, one that is not alive and a null matrix.
int sds_xformss(const sds_name set, sds_matrix matrix);
// Frees the set: RTNORM (nothing to free for the set of zero), RTERROR for a null set and one
// that is not alive.
int sds_ssfree(const sds_name set);
// Releases a whole chain made by this host, with the texts of its text records. RTNORM.
int sds_relrb(struct sds_resbuf* chain);

// printf-style text on the command line, formatted as CString::Format formats. RTNORM;
// RTERROR for a null format.
template <class... Args> int sds_printf(const char* format, const Args&... args) {
    if (!format) return RTERROR;
    const winimpl::FormatArg list[] = {winimpl::FormatArg(args)..., winimpl::FormatArg()};
    hostcore::Print(hostcore::ToUtf16(winimpl::FormatPrintf(format, list, sizeof...(Args))));
    return RTNORM;
}
// Puts the text onto the command line's one input queue, ahead of the user's next answer (one
// answer per line end, one for text after the last line end). RTNORM.
int sds_sendmessage(const char* text);
// Converts a point (`displacement`: a direction) between coordinate systems given as RTSHORT
// records: 0 the world system, 1 the current user coordinate system. RTERROR, `result`
// unchanged, for any other system and while the conversion fails ("trans-fails").
int sds_trans(const sds_point point, const struct sds_resbuf* from, const struct sds_resbuf* to,
              int displacement, sds_point result);

// The options and keywords of the next prompt only (prompts.h). RTNORM.
int sds_initget(int options, const char* keywords);
// A point in the current user coordinate system; the base point, when given, is where the host
// would rubber-band from. RTNORM with the point, RTKWORD, RTNONE or RTCAN (result unchanged).
int sds_getpoint(const sds_point base, const char* prompt, sds_point result);
// The keyword that the last prompt answered with (its global form), into a buffer of at least
// 512 bytes, cut to 511 at a character's boundary. RTERROR, with an empty text, when the last
// prompt gave no keyword.
int sds_getinput(char* result);
