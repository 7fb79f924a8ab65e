// Small containers of point numbers: the id pair OvIdPair and the operations that only the
// id arrays TOvArray<unsigned int> and TOvArray<OvIdPair> have (normalizing, writing in
// columns, debug output, reading from the keyword reader).
//
// The readers are the bodies of reader callbacks: a callback object that owns an array calls
// ReadValues(array, readerObject) with the reader object it was handed. They read integer
// tokens from the current one on and stop at the end of the data: the end of the file, or the
// "}" that closes the block being read (left as the current token, so the reader goes on after
// the block). Any other token throws the tokenizer's status, which the keyword reader records.
// A pair whose second id is missing at the end of the file is not added and is recorded as an
// error ("ParserStatusEOF" on its line), so a cut file is never taken as complete.
#pragma once

#include <iosfwd>

#include "ovarray.h"

class OvReaderObject;

class OvIdPair {
public:
    OvIdPair(unsigned a, unsigned b) : first(a), second(b) {}
    OvIdPair(const OvIdPair& other) = default;
    OvIdPair& operator=(const OvIdPair& other) = default;
    virtual ~OvIdPair();

    bool operator==(const OvIdPair& other) const {
        return first == other.first && second == other.second;
    }
    // By first, then by second.
    bool operator<(const OvIdPair& other) const {
        return first < other.first || (first == other.first && second < other.second);
    }
    bool operator<=(const OvIdPair& other) const {
        return first < other.first || (first == other.first && second <= other.second);
    }

    // Exchanges the ids when second < first, so that first <= second.
    void Normalize();

    unsigned first;
    unsigned second;
};

// Exchanges two ids.
void SwapIds(unsigned& a, unsigned& b);

using OvIdArray = TOvArray<unsigned int>;
using OvIdPairArray = TOvArray<OvIdPair>;

// Normalize on every pair.
void NormalizeAll(TOvArray<OvIdPair>& pairs);

// Traces the title (when not null) as plain text, then " %u %u" with the two ids of each
// pair, one trace call per pair.
void DebugDump(const TOvArray<OvIdPair>& pairs, const char* title);

// Each id left-adjusted in 10 columns and followed by one blank; NewLine after every 10th id
// and once more at the end. Both writers write decimal ids padded with blanks whatever the
// caller's stream flags.
std::ostream& Write(std::ostream& out, const TOvArray<unsigned int>& ids);
// Each pair as its two ids left-adjusted in 10 columns with a blank between them, followed by
// two blanks; NewLine after every 5th pair and once more at the end.
std::ostream& Write(std::ostream& out, const TOvArray<OvIdPair>& pairs);
std::ostream& operator<<(std::ostream& out, const TOvArray<unsigned int>& ids);
std::ostream& operator<<(std::ostream& out, const TOvArray<OvIdPair>& pairs);

// Reader callback bodies (see above); return 1.
int ReadValues(TOvArray<unsigned int>& ids, OvReaderObject& reader);
int ReadValues(TOvArray<OvIdPair>& pairs, OvReaderObject& reader);
