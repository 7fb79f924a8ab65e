/*
 * Answers a module's calls for prompts, variables, coordinate conversion and result buffers by
 * passing them to the host core and the drawing model. Null text from a module becomes empty text
 * on its way to the prompts, and core results turn into RTNORM, RTERROR or the prompt's own code.
 * A keyword typed at a point prompt is not returned there: acedGetInput fetches it afterwards.
 * Strings and buffers handed out belong to the caller, who gives them back through acutDelString
 * and acutRelRb.
 */
#include "acedads.h"

#include "acutads.h"
#include "commandline.h"
#include "dbmodel.h"
#include "dbsymtb.h"
#include "prompts.h"
#include "session.h"
#include "usersystem.h"
#include "view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

std::u16string Text(const ACHAR* text) {
    return text ? std::u16string(text) : std::u16string();
}

// Longer text is cut: of 600 characters 511 are copied and the terminator takes the last place.
// The caller must provide the full size and a non-null buffer.
void CopyText(ACHAR* out, const std::u16string& text) {
    // The host's keyword buffers hold 512 characters.
    const size_t n = std::min<size_t>(text.size(), 511);
    std::memcpy(out, text.data(), n * sizeof(ACHAR));
    out[n] = 0;
}

} // namespace

int acedInitGet(int options, const ACHAR* keywords) {
    hostcore::SetPromptKeywords(options, Text(keywords));
    return RTNORM;
}

// The base point is ignored. The result is written only for RTNORM, so after ESC, Enter or a
// keyword it keeps what the caller had in it.
int acedGetPoint(const ads_point, const ACHAR* prompt, ads_point result) {
    double point[3];
    std::u16string keyword;
    const int code = hostcore::PromptPoint(Text(prompt), point, keyword);
    if (code == RTNORM && result) std::memcpy(result, point, sizeof point);
    return code;
}

int acedGetInput(ACHAR* result) {
    if (!result) return RTERROR;
    std::u16string keyword;
    if (!hostcore::LastKeyword(keyword)) {
        // Leaves an empty string, so the caller finds no stale text.
        result[0] = 0;
        return RTERROR;
    }
    CopyText(result, keyword);
    return RTNORM;
}

int acedGetKword(const ACHAR* prompt, ACHAR* result) {
    std::u16string keyword;
    const int code = hostcore::PromptKeyword(Text(prompt), keyword);
    if (result) CopyText(result, keyword);
    // At this prompt a keyword is the regular answer, so RTKWORD is reported as RTNORM; other
    // codes pass through.
    return code == RTKWORD ? RTNORM : code;
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
    double value = 0.0;
    std::u16string keyword;
    const int code = hostcore::PromptReal(Text(prompt), value, keyword);
    // After Enter or ESC the caller's preset default stays in place.
    if (code == RTNORM && result) *result = value;
    return code;
}

// Knows two names, compared by SameName, and refuses others. For CLAYER the caller must release
// the string.
int acedGetVar(const ACHAR* name, resbuf* result) {
    if (!name || !result) return RTERROR;
    const std::u16string var = name;
    if (dbmodel::SameName(var, u"TEXTSIZE")) {
        result->restype = RTREAL;
        result->resval.rreal = 2.5;
        return RTNORM;
    }
    if (dbmodel::SameName(var, u"CLAYER")) {
        AcDbDatabase* db = hostcore::Drawing();
        if (!db) return RTERROR;
        const auto* layer = dynamic_cast<const AcDbLayerTableRecord*>(db->objectAt(db->clayer()));
        result->restype = RTSTR;
        // Falls back to layer "0" when the current layer's record cannot be had.
        result->resval.rstring = acutNewString(layer ? layer->name().c_str() : u"0");
        return RTNORM;
    }
    return RTERROR;
}

int acedTrans(const ads_point point, const resbuf* from, const resbuf* to, int displacement,
              ads_point result) {
    if (!point || !from || !to || !result) return RTERROR;
    // A coordinate system is accepted only as a short number, since rint is what gets read below.
    if (from->restype != RTSHORT || to->restype != RTSHORT) return RTERROR;
    return hostcore::Convert(point, from->resval.rint, to->resval.rint, displacement != 0, result)
               ? RTNORM
               : RTERROR;
}

int acedAlert(const ACHAR* text) {
    hostcore::Print(u"\n** Alert: " + Text(text) + u"\n");
    return RTNORM;
}

int acdbRegApp(const ACHAR* appName) {
    return hostcore::RegisterApplication(Text(appName)) == hostcore::Registration::Registered
               ? RTNORM
               : RTERROR;
}

// Gives three records for each viewport: its number, its lower left corner and its upper right
// corner. No viewports means RTNORM with a null chain.
int acedVports(resbuf** result) {
    if (!result) return RTERROR;
    *result = nullptr;
    // Points at the link to fill next, at first the caller's own pointer, so the first record
    // needs no special case.
    resbuf** tail = result;
    // Appends a record; false (and the chain released) for no memory.
    const auto append = [&](int type) -> resbuf* {
        resbuf* rb = acutNewRb(type);
        if (!rb) {
            acutRelRb(*result);
            *result = nullptr;
            return nullptr;
        }
        *tail = rb;
        tail = &rb->rbnext;
        return rb;
    };
    for (const hostcore::Viewport& v : hostcore::Viewports()) {
        resbuf* number = append(RTSHORT);
        if (!number) return RTERROR;
        number->resval.rint = static_cast<short>(v.number);
        for (const double* corner : {v.lowerLeft, v.upperRight}) {
            resbuf* point = append(RTPOINT);
            if (!point) return RTERROR;
            point->resval.rpoint[0] = corner[0];
            point->resval.rpoint[1] = corner[1];
        }
    }
    return RTNORM;
}

// ---------------------------------------------------------------------------------------------
// Result buffers

resbuf* acutNewRb(int type) {
    return dbmodel::NewResultBuffer(type);
}

int acutRelRb(resbuf* chain) {
    dbmodel::ReleaseResultBuffers(chain);
    return RTNORM;
}

ACHAR* acutNewString(const ACHAR* text) {
    return dbmodel::NewText(text);
}

// Takes the pointer by reference to clear it, so a second call does nothing. The text must come
// from the malloc family, as std::free releases it.
void acutDelString(ACHAR*& text) {
    std::free(text);
    text = nullptr;
}
