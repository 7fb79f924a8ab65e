// The point list: an owning, observable list of OvPoint with a column format, and the point
// text file.
//
// The point text file is 8-bit text with one point a line and no title line. A line holds the
// point's fields in the order of the list's column codes, each written as one blank and the
// value in the code's width (see WritePointField), doubles with 16 significant digits, numbers
// in the "C" locale whatever locale is in force. Lines are separated by NewLine; the last
// point has no line break after it.
//
// Writing refuses what the file cannot hold so that it reads back as written: a name with a
// double quote, a line feed or a NUL in a quoted column, a name that is not one word in the
// unquoted column, and a double that is not finite. Write then sets the stream's fail state
// and stops; WriteFile returns 0 and leaves an existing file untouched, because it checks every
// point before it opens the file.
//
// Every token of the file is data (a point file has no keywords), a word at its start too.
// Reading keeps every point of a complete line read before a fault. The faults are recorded
// as reader errors, handed to the logger (" %d Read Error(s) in %s:" and one line per error,
// which the debug trace shows) and, on request, to the caller: a missing file (a stream
// error), a token of the wrong kind (a number where a name belongs, a word where a number
// belongs), an invalid number or an unterminated name, and a last line cut short by the end of
// the file ("ParserStatusEOF" on that line; the point of the cut line is not added). A format
// that reads no token at all cannot take a non-empty file and records a "not specified token"
// error at its first token.
#pragma once

#include <iosfwd>

#include "ovformat.h"
#include "ovlist.h"
#include "ovobject.h"
#include "ovpoint.h"
#include "ovstring.h"

class OvReaderErrorList;

class OvPointList : public TOvListHeader<OvPoint>,
                    private TOvFormatTable<eOvPointRWMask>,
                    public LinkHdl {
public:
    // An empty list with an empty format.
    OvPointList();
    // A copy of the format's codes, then ReadFile(fileName, format).
    OvPointList(const String& fileName, const OvPointFormat& format);
    // Frees the format, then the points (observers are told and detached).
    ~OvPointList() override;

    OvPointFormat* GetFormatTable() { return this; }
    const OvPointFormat* GetFormatTable() const { return this; }
    // Copies the other table's codes into the list's format; returns the list's format.
    OvPointFormat* SetFormat(const OvPointFormat& format);

    using TOvListHeader<OvPoint>::operator=;
    // The position of a point in the list (not a column of the format).
    using TOvListHeader<OvPoint>::IndexOf;
    // The list template's search by number alone.
    using TOvListHeader<OvPoint>::FindByNumber;
    // A point with the number and, unless photo is 0, the photo. Without a start point the
    // search runs from the first point forward; with one, forward from the start point to
    // the last, then backward from it to the first. Null when none matches (also for a start
    // point that is not in this list).
    OvPoint* FindByNumber(unsigned number, int photo, OvPoint* start) const;
    // For a list sorted by ascending number: the point with the number, or null as soon as a
    // larger number is met.
    OvPoint* FindSorted(unsigned number) const;
    // The point nearest to the given one in 3D (the earliest of equally near ones); writes the
    // distance when the pointer is not null. Null, and no distance written, for an empty list.
    OvPoint* FindNearest(const OvPoint& point, double* distance) const;

    // Traces the title (when not null) as plain text, "Count() %d" and the point numbers,
    // each "%3u ", 40 to a trace call.
    void DebugDump(const char* title) const;

    // Every point as one line by the list's format, NewLine between two points. A point the
    // format cannot hold fails the stream, and writing stops there; so does a line longer
    // than the tokenizer can read back (on streams that tell their position).
    std::ostream& Write(std::ostream& out) const;
    friend std::ostream& operator<<(std::ostream& out, const OvPointList& list) {
        return list.Write(out);
    }

    // Writes the point text file, replacing an existing one. 1 on success; 0 when a point
    // cannot be held by the format (nothing is written then) or the file cannot be opened or
    // written.
    int WriteFile(const String& fileName) const;
    // A copy of the format's codes, then WriteFile(fileName).
    int WriteFile(const String& fileName, const OvPointFormat& format);

    // A copy of the format's codes, then appends the points of the file. Returns the number
    // of points in the list afterwards. The read's errors are logged; when `errors` is not
    // null it is emptied and receives them.
    int ReadFile(const String& fileName, const OvPointFormat& format,
                 OvReaderErrorList* errors = nullptr);

    // The reader's callback for every token without a keyword: reads the rest of the file,
    // one point a line (see the file comment). Records that hold point data (a polygon's
    // vertices) call it with their reader object: it returns at the end of the file and
    // throws the tokenizer's status at the first token that does not fit.
    int ReadPointsCallback(void* readerObject);
    // ReadPointsCallback's reading. When it throws, lineBegun says whether the token stood
    // inside a line that had begun (the line is cut short) rather than where a line would
    // begin.
    int ReadPoints(OvReaderObject& object, bool& lineBegun);

    // Defined in the second module only (icad/): appends to `result` a copy of each point of
    // `first` that a point of `second` with the same number (photos not compared) matches, each
    // point of `second` matching at most once; returns the number of matches. `second` is
    // not changed; 0 and nothing appended when a list is null.
    static int CollectIdenticalPoints(const OvPointList* first, const OvPointList* second,
                                      OvPointList* result);

private:
    // The reader's callback for a word where it expects a keyword: the points start there.
    int ReadFromWordCallback(void* reader);
};
