// Chains of the host's result buffers (next pointer, group code, value): making, joining,
// unlinking, moving and finding records, and showing them as text, one line a record, on the
// command line or in a file.
//
// A record's value kind follows from its group code: codes 0 to 9 and 1000 to 1001 a text, 10 to
// 19 and 210 to 239 a 3D point, 38 to 59 a real, 60 to 90 a short, -1 and -2 an entity name;
// RTREAL, RTSHORT, RTSTR and RT3DPOINT (5001, 5003, 5005, 5009) stand for their kind; the other
// codes from 0 to 4999 and RTNONE (5000) are of an unknown kind, and any other code has no line.
// Numbers are written alike whatever the user's locale.
#pragma once

#include "adsdef.h"

#include <cstddef>

// A new record of group code 0, wholly zeroed (its text null); null when the host has none.
resbuf* AcRbNew();
// Appends the chain `tail` at the end of `chain` and returns the head (`tail` when `chain` is
// null); `last`, when given, receives the last record of the result (null for two null chains).
resbuf* AcRbAppend(resbuf* chain, resbuf* tail, resbuf** last = nullptr);
// Inserts the whole chain between `head` and its next record; returns the record that now
// follows the inserted chain, else the chain's last record. Null, with nothing changed, when
// either is null.
resbuf* AcRbInsertAfterHead(resbuf* head, resbuf* chain);
// Unlinks a record that follows the chain's head and returns it with its next pointer cleared;
// null, with nothing changed, when either is null or the record does not follow the head.
resbuf* AcRbUnlink(resbuf* chain, resbuf* record);
// Unlinks the record from `source` as AcRbUnlink does and appends it at the end of
// `destination` (or makes it a chain of its own when that is null); returns the record. Null,
// with nothing changed, when the record could not be unlinked.
resbuf* AcRbMove(resbuf* destination, resbuf* source, resbuf* record);
// The first record of the chain (its head included) with the group code, or null; `previous`,
// when given, receives the record before it: null when the head matches, the last record when
// none does (null for a null chain).
resbuf* AcRbFindWithPrev(resbuf* chain, int code, resbuf** previous = nullptr);
// The first record after the head with the group code; null for a null head and when none has.
resbuf* AcRbFind(resbuf* head, int code);

// Writes the record's line into the buffer of `size` characters, cut to fit and always
// terminated (nothing for a null buffer or a size of 0): text "(%d . \"%s\")\n" (a null text as
// empty), point "(%d . %0.3f %0.3f %0.3f)\n", real "(%d . %0.3f)\n", short "(%d . %d)\n",
// entity name "(%d . <Entity name: %8lx>)\n", unknown kind "(%d . Unknown type)\n"; an empty
// line for a null record and a code of no line. Returns the group code, RTNONE (5000) for a
// null record.
int AcRbFormat(ACHAR* buffer, size_t size, const resbuf* record);
// Prints the title (when given) and a line, then each record's line whole, or "const resbuf
// *eb = NULL\n" for an empty chain, then "\n" on the command line. Returns 1.
int AcRbDump(const resbuf* chain, const ACHAR* title = nullptr);
// The same appended to the file (UTF-8), "ep = NULL\n" for an empty chain. Returns 1, or -1 when
// the file cannot be opened for appending or written.
int AcRbDumpToFile(const resbuf* chain, const ACHAR* path, const ACHAR* title = nullptr);
