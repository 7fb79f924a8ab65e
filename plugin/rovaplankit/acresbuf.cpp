/*
 * Works on singly linked chains of result buffers and turns records into text. KindOf sorts a
 * group code into a kind, Line builds the text from it, and the buffer, command line and file
 * functions all use Line, so they show a record alike. The chain functions relink the records they
 * are given without copying or freeing any. Chains must end in a null pointer, since each walk
 * stops only there or at a match.
 */
#include "acresbuf.h"

#include "acutads.h"
#include "adscodes.h"
#include "winutf.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Unknown still gets a line that says so, while None gets no text at all.
enum class Kind { Text, Point, Real, Short, Name, Unknown, None };

// The order of the tests matters: the wide range up to 4999 comes last and takes what the narrower
// ones leave. So 1000 is a text, 1002 is Unknown and 5002 is None.
Kind KindOf(int code) {
    if ((code >= 0 && code <= 9) || code == 1000 || code == 1001 || code == RTSTR)
        return Kind::Text;
    if ((code >= 10 && code <= 19) || (code >= 210 && code <= 239) || code == RT3DPOINT)
        return Kind::Point;
    if ((code >= 38 && code <= 59) || code == RTREAL) return Kind::Real;
    if ((code >= 60 && code <= 90) || code == RTSHORT) return Kind::Short;
    if (code == -1 || code == -2) return Kind::Name;
    if ((code >= 0 && code <= 4999) || code == RTNONE) return Kind::Unknown;
    return Kind::None;
}

std::u16string Ascii(const char* text, size_t size) {
    return std::u16string(text, text + size);
}

// Three decimals, with a point whatever the locale.
std::u16string Fixed3(double value) {
    // Large enough for any double: the greatest has 309 digits before the point, and sign, point
    // and decimals add 5.
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    return ec == std::errc() ? Ascii(buffer, static_cast<size_t>(end - buffer)) : u"?";
}

std::u16string Number(long long value) {
    const std::string text = std::to_string(value);
    return Ascii(text.data(), text.size());
}

// Lower-case hexadecimal, right-aligned in 8 characters.
std::u16string Hex8(int64_t value) {
    char buffer[32];
    // The cast to unsigned shows a negative value as its 64-bit pattern, at most 16 digits, and
    // not with a minus sign.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(value), 16);
    std::u16string text = Ascii(buffer, static_cast<size_t>(end - buffer));
    // Pads but never cuts: 1a2b gets four leading spaces, while a value of more than 8 digits
    // stays whole.
    return text.size() < 8 ? std::u16string(8 - text.size(), u' ') + text : text;
}

std::u16string Line(const resbuf* rb) {
    if (!rb) return {};
    const std::u16string head = u"(" + Number(rb->restype) + u" . ";
    const ads_u_val& v = rb->resval;
    switch (KindOf(rb->restype)) {
    case Kind::Text:
        return head + u"\"" + (v.rstring ? v.rstring : u"") + u"\")\n";
    case Kind::Point:
        return head + Fixed3(v.rpoint[0]) + u" " + Fixed3(v.rpoint[1]) + u" " +
               Fixed3(v.rpoint[2]) + u")\n";
    case Kind::Real:
        return head + Fixed3(v.rreal) + u")\n";
    case Kind::Short:
        return head + Number(v.rint) + u")\n";
    case Kind::Name:
        return head + u"<Entity name: " + Hex8(v.rlname[0]) + u">)\n";
    case Kind::Unknown:
        return head + u"Unknown type)\n";
    case Kind::None:
        break;
    }
    return {};
}

resbuf* Last(resbuf* chain) {
    while (chain && chain->rbnext)
        chain = chain->rbnext;
    return chain;
}

// Closes the file on the paths that leave AcRbDumpToFile before its own fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool Put(std::FILE* file, const std::u16string& text) {
    const std::string utf8 = winimpl::Utf16ToUtf8(text);
    return std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size();
}

} // namespace

resbuf* AcRbNew() {
    resbuf* rb = acutNewRb(0);
    if (rb) std::memset(rb, 0, sizeof *rb);
    return rb;
}

// The tail may be a chain of several records. It must not already belong to the chain, or the
// links would form a ring.
resbuf* AcRbAppend(resbuf* chain, resbuf* tail, resbuf** last) {
    resbuf* head = chain;
    if (!head)
        head = tail;
    else
        Last(chain)->rbnext = tail;
    if (last) *last = Last(head);
    return head;
}

resbuf* AcRbInsertAfterHead(resbuf* head, resbuf* chain) {
    if (!head || !chain) return nullptr;
    resbuf* end = Last(chain);
    // Saved before the link is overwritten, or the rest of the chain would be lost. Putting X-Y
    // into H-A-B gives H-X-Y-A-B and returns A; with H alone it returns Y.
    resbuf* next = head->rbnext;
    head->rbnext = chain;
    end->rbnext = next;
    return next ? next : end;
}

resbuf* AcRbUnlink(resbuf* chain, resbuf* record) {
    if (!chain || !record) return nullptr;
    // Records are compared by address, not by code. The head has no record before it, so asking
    // for the head itself ends in null.
    for (resbuf* before = chain; before->rbnext; before = before->rbnext) {
        if (before->rbnext != record) continue;
        before->rbnext = record->rbnext;
        record->rbnext = nullptr;
        return record;
    }
    return nullptr;
}

resbuf* AcRbMove(resbuf* destination, resbuf* source, resbuf* record) {
    if (!AcRbUnlink(source, record)) return nullptr;
    // The unlinked record's next pointer is null by now, so just this one record is appended and
    // not the rest of the source.
    AcRbAppend(destination, record);
    return record;
}

resbuf* AcRbFindWithPrev(resbuf* chain, int code, resbuf** previous) {
    resbuf* before = nullptr;
    // The previous pointer trails one record behind. In a chain of codes 0, 8, 10 a search for 8
    // gives the record of 0 as previous, and one for 62 gives that of 10.
    for (resbuf* rb = chain; rb; before = rb, rb = rb->rbnext) {
        if (rb->restype != code) continue;
        if (previous) *previous = before;
        return rb;
    }
    if (previous) *previous = before;
    return nullptr;
}

resbuf* AcRbFind(resbuf* head, int code) {
    return head ? AcRbFindWithPrev(head->rbnext, code) : nullptr;
}

int AcRbFormat(ACHAR* buffer, size_t size, const resbuf* record) {
    if (buffer && size > 0) {
        const std::u16string line = Line(record);
        // One place is kept for the terminator: a size of 5 holds 4 characters of the line. The
        // returned code does not tell whether the line was cut.
        const size_t n = std::min(line.size(), size - 1);
        std::memcpy(buffer, line.data(), n * sizeof(ACHAR));
        buffer[n] = 0;
    }
    return record ? record->restype : RTNONE;
}

int AcRbDump(const resbuf* chain, const ACHAR* title) {
    if (title) acutPrintf(u"%s\n", title);
    if (!chain) acutPrintf(u"const resbuf *eb = NULL\n");
    // The line goes through %s, so a percent sign inside a text is printed and not read as a
    // format.
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        acutPrintf(u"%s", Line(rb).c_str());
    acutPrintf(u"\n");
    return 1;
}

int AcRbDumpToFile(const resbuf* chain, const ACHAR* path, const ACHAR* title) {
    if (!path) return -1;
    std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen(winimpl::Utf16ToUtf8(path).c_str(), "a"));
    if (!file) return -1;
    // After the first failed write the remaining ones are skipped.
    bool written = !title || Put(file.get(), std::u16string(title) + u"\n");
    if (!chain) written = written && Put(file.get(), u"ep = NULL\n");
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        written = written && Put(file.get(), Line(rb));
    written = written && Put(file.get(), u"\n");
    // Buffered text may fail to reach the file only on closing, so the result of fclose counts as
    // well. release hands the file over so that it is not closed twice.
    return written && std::fclose(file.release()) == 0 ? 1 : -1;
}
