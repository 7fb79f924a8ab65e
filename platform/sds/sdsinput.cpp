// Printing, sending text, the coordinate conversion and the point prompt of the SDS stand-in,
// over the host core's command line, prompts and user coordinate system.
#include "sds.h"

#include "commandline.h"
#include "prompts.h"
#include "usersystem.h"

#include <cstring>

namespace {

std::u16string Text(const char* text) {
    return text ? hostcore::ToUtf16(text) : std::u16string();
}

// The host's keyword buffers hold 512 bytes: the text is cut to 511 where a character begins.
void CopyText(char* out, const std::string& text) {
    size_t n = std::min<size_t>(text.size(), 511);
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

} // namespace

int sds_sendmessage(const char* text) {
    if (!text) return RTERROR;
    hostcore::QueueText(Text(text));
    return RTNORM;
}

int sds_trans(const sds_point point, const sds_resbuf* from, const sds_resbuf* to, int displacement,
              sds_point result) {
    if (!point || !from || !to || !result) return RTERROR;
    if (from->restype != RTSHORT || to->restype != RTSHORT) return RTERROR;
    return hostcore::Convert(point, from->resval.rint, to->resval.rint, displacement != 0, result)
               ? RTNORM
               : RTERROR;
}

int sds_initget(int options, const char* keywords) {
    hostcore::SetPromptKeywords(options, Text(keywords));
    return RTNORM;
}

int sds_getpoint(const sds_point, const char* prompt, sds_point result) {
    double point[3];
    std::u16string keyword;
    const int code = hostcore::PromptPoint(Text(prompt), point, keyword);
    if (code == RTNORM && result) std::memcpy(result, point, sizeof point);
    return code;
}

int sds_getinput(char* result) {
    if (!result) return RTERROR;
    std::u16string keyword;
    if (!hostcore::LastKeyword(keyword)) {
        result[0] = 0;
        return RTERROR;
    }
    CopyText(result, hostcore::ToUtf8(keyword));
    return RTNORM;
}
