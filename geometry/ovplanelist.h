// OvPlaneList: the owning, notifying list of planes, read from a plane list file.
//
// A plane list file is a keyword-block file without keywords: a sequence of blocks, one plane
// each, "{", the plane's record (see OvPlane), "}". Tokens may be spread over lines freely;
// ";" and "!" start comments; CRLF line ends read like LF. Nothing writes a whole file;
// OvPlane::Write gives the record between the braces.
//
// Reading appends the planes in file order and keeps every plane read before a fault. The
// faults are recorded as reader errors and handed to the logger (" %d Read Error(s) in %s:"
// and one line per error): a missing or unreadable file (a stream error), a token other than
// "{" where a block belongs (a "}" that closes no block too), a malformed record or a record
// followed by anything but "}", and
// a block cut short by the end of the file ("ParserStatusEOF" on its last line; a plane whose
// record is incomplete is not added). Reading stops at the first fault.
#pragma once

#include "ovlist.h"
#include "ovobject.h"
#include "ovplane.h"
#include "ovstring.h"

class OvReaderObject;

class OvPlaneList : public TOvListHeader<OvPlane>, public LinkHdl {
public:
    // An empty list, then Read(fileName).
    explicit OvPlaneList(const String& fileName);
    // Deletes every plane (observers are told and detached).
    ~OvPlaneList() override;
    using TOvListHeader<OvPlane>::operator=;

    // Appends the planes of the file. 1 when the whole file was read; 0 when it cannot be
    // opened or an error was recorded (the planes read before it stay).
    int Read(const String& fileName);
    // The reader's callback for every token without a keyword: the current token must be "{";
    // reads one plane and leaves its "}" for the reader's loop to step past. Returns 1.
    int ReadPlaneBlock(void* readerObject);
    // Appends a new plane read from the reader; what AddTail returns.
    OvPlane* Append(OvReaderObject& reader);

    // The number of planes whose flag word has OvPlane::MarkFlag, and the first such plane
    // (null when there is none).
    int CountFlagged() const;
    OvPlane* FirstFlagged() const;
};
