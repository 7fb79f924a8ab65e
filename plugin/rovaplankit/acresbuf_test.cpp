/*
 * Checks chains of result buffers, linked records that each hold a group code and a value: how
 * they are formatted, joined, split, searched and dumped. Small helpers build a chain from bare
 * codes and turn it back into a string such as "1 2 3", so that a test compares the order of
 * records at a glance. Joining and moving hand records from one chain to another, so a test
 * releases the chains left at its end and not the ones it began with. The dump test reads the
 * command line's output from the session's `transcript`.
 */
#include "acresbuf.h"

#include "acutads.h"
#include "adscodes.h"
#include "hostsession.h"
#include "tempdir.h"
#include "testlocale.h"
#include "testresbuf.h"
#include "winutf.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using ResultBuffers = HostSession;

// Returns the record's line as UTF-8, so it compares directly with the literals here. A line that
// does not fit the 256 characters would come back cut, which is why the 5000-character text is
// tested through a dump instead.
std::string Formatted(const resbuf* record) {
    ACHAR line[256];
    AcRbFormat(line, std::size(line), record);
    return winimpl::Utf16ToUtf8(line);
}

// The group codes of a chain, "1 2 3".
std::string Codes(const resbuf* chain) {
    // The walk ends at a null `rbnext`; a null chain gives the empty string.
    std::string codes;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        codes += (codes.empty() ? "" : " ") + std::to_string(rb->restype);
    return codes;
}

resbuf* Chain(std::initializer_list<int> codes) {
    std::vector<Rb> records;
    for (const int code : codes)
        records.emplace_back(code);
    return MakeChain(records);
}

// Follows `index` links without looking for the end: in a chain of three records index 3 gives
// null, and index 4 would follow a null pointer.
resbuf* At(resbuf* chain, int index) {
    while (index-- > 0)
        chain = chain->rbnext;
    return chain;
}

TEST_F(ResultBuffers, EachRecordIsFormattedByTheKindItsCodeGives) {
    const std::array<double, 3> point{1.0, 2.5, -3.125};
    // The numbers are rounded from their stored doubles: 0.0005 lies just above the half and
    // becomes 0.001, -0.1235 just short of it and becomes -0.123, and -0.0004 keeps its sign as
    // -0.000. An entity name is hexadecimal, padded to eight places but not cut at nine. "100%d"
    // has to come out as text, not act as a format. The last three codes give an empty line,
    // unlike the unknown types, which are named.
    const struct {
        Rb record;
        const char* line;
    } cases[] = {
        {{62, 1}, "(62 . 1)\n"},
        {{10, point}, "(10 . 1.000 2.500 -3.125)\n"},
        {{5000}, "(5000 . Unknown type)\n"},
        {{0, u"LINE"}, "(0 . \"LINE\")\n"},
        {{8, u"Gebäude"}, "(8 . \"Gebäude\")\n"},
        {{1000, u"Punkt 17"}, "(1000 . \"Punkt 17\")\n"},
        {{1001, u"OVRASCOPE"}, "(1001 . \"OVRASCOPE\")\n"},
        {{5005, u"100%d"}, "(5005 . \"100%d\")\n"},
        {{210, std::array<double, 3>{0, 0, 1}}, "(210 . 0.000 0.000 1.000)\n"},
        {{5009, std::array<double, 3>{1e6, 0.0005, -0.0004}},
         "(5009 . 1000000.000 0.001 -0.000)\n"},
        {{40, 2.5}, "(40 . 2.500)\n"},
        {{5001, -0.1235}, "(5001 . -0.123)\n"},
        {{70, -3}, "(70 . -3)\n"},
        {{5003, 32767}, "(5003 . 32767)\n"},
        {{-1, RbEntityName{0x1a2b}}, "(-1 . <Entity name:     1a2b>)\n"},
        {{-2, RbEntityName{0x123456789}}, "(-2 . <Entity name: 123456789>)\n"},
        {{100, u"AcDbEntity"}, "(100 . Unknown type)\n"},
        {{1070, 5}, "(1070 . Unknown type)\n"},
        {{4999}, "(4999 . Unknown type)\n"},
        {{5002}, ""},
        {{5010}, ""},
        {{-3}, ""},
    };
    const auto check = [&cases](const std::string& where) {
        for (const auto& c : cases) {
            SCOPED_TRACE(where + c.line);
            resbuf* rb = MakeChain({c.record});
            EXPECT_EQ(Formatted(rb), c.line);
            // Without a buffer there is nothing to write, yet the record's code is still returned,
            // even for the kinds whose line is empty.
            EXPECT_EQ(AcRbFormat(nullptr, 0, rb), c.record.code);
            acutRelRb(rb);
        }
    };
    check("");
    // The second pass expects the very same lines while the locale writes a decimal comma: the
    // formatted numbers must keep their point.
    ScopedCommaLocale comma;
    check("decimal comma: ");
}

TEST_F(ResultBuffers, AFreshRecordAndANullOneFormatWithoutFollowingNull) {
    resbuf* fresh = AcRbNew();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->restype, 0);
    EXPECT_EQ(fresh->resval.rstring, nullptr);
    // Code 0 is a text kind, so this record reaches the string branch with a null pointer and has
    // to read as an empty text.
    EXPECT_EQ(Formatted(fresh), "(0 . \"\")\n");
    acutRelRb(fresh);
    EXPECT_EQ(AcRbFormat(nullptr, 0, nullptr), RTNONE);
    // The old content shows that a null record still empties the buffer and does not leave a stale
    // line.
    ACHAR line[8] = u"kept";
    EXPECT_EQ(AcRbFormat(line, std::size(line), nullptr), RTNONE);
    EXPECT_EQ(line[0], 0);
}

// The buffer's size bounds what is written: the line is cut and always terminated.
TEST_F(ResultBuffers, TheFormatterWritesNoMoreThanTheBufferHolds) {
    resbuf* rb = MakeChain({{1000, std::u16string(300, u'x')}});
    ACHAR line[8];
    // The filler marks the characters the formatter has not touched.
    for (ACHAR& c : line)
        c = u'#';
    // Size 5 leaves room for four characters and the terminator: "(100" ends at index 4, and index
    // 5 keeps its '#'. The result is the whole code 1000 although the line is cut.
    EXPECT_EQ(AcRbFormat(line, 5, rb), 1000);
    EXPECT_EQ(std::u16string(line), u"(100");
    EXPECT_EQ(line[5], u'#');
    // With size 0 not even a terminator may be written, so the '(' of the call before is still
    // there.
    EXPECT_EQ(AcRbFormat(line, 0, rb), 1000);
    EXPECT_EQ(line[0], u'(');
    acutRelRb(rb);
}

TEST_F(ResultBuffers, ChainsAreJoinedAndSplitAtTheirRecords) {
    resbuf* last = nullptr;
    // Appending.
    resbuf* a = Chain({1, 2, 3});
    // `last` receives the end of the joined chain, which spares the caller a walk before the next
    // append.
    resbuf* head = AcRbAppend(a, Chain({7, 8}), &last);
    EXPECT_EQ(head, a);
    EXPECT_EQ(Codes(head), "1 2 3 7 8");
    EXPECT_EQ(last->restype, 8);
    // Appending nothing still reports the end of the chain; with no chain to append to, the second
    // one becomes the result.
    EXPECT_EQ(AcRbAppend(head, nullptr, &last), head);
    EXPECT_EQ(last->restype, 8);
    resbuf* alone = Chain({9});
    EXPECT_EQ(AcRbAppend(nullptr, alone, &last), alone);
    EXPECT_EQ(last, alone);
    EXPECT_EQ(AcRbAppend(nullptr, nullptr, &last), nullptr);
    EXPECT_EQ(last, nullptr);
    // This frees 7 and 8 as well: they belong to the joined chain now and must not be released
    // again.
    acutRelRb(head);
    acutRelRb(alone);

    // Inserting after the head: the record after the inserted chain, else its last record.
    resbuf* b = Chain({1, 2, 3});
    resbuf* inserted = Chain({7, 8});
    resbuf* follows = AcRbInsertAfterHead(b, inserted);
    // Index 3 of "1 7 8 2 3" is the old second record, the place where the rest of the chain goes
    // on.
    EXPECT_EQ(follows, At(b, 3));
    EXPECT_EQ(Codes(b), "1 7 8 2 3");
    resbuf* single = Chain({1});
    resbuf* tail = Chain({5, 6});
    // Nothing followed the head here, so the result is the inserted chain's own last record, 6.
    EXPECT_EQ(AcRbInsertAfterHead(single, tail), At(tail, 1));
    EXPECT_EQ(Codes(single), "1 5 6");
    EXPECT_EQ(AcRbInsertAfterHead(nullptr, b), nullptr);
    EXPECT_EQ(AcRbInsertAfterHead(b, nullptr), nullptr);
    EXPECT_EQ(Codes(b), "1 7 8 2 3");
    acutRelRb(b);
    acutRelRb(single);
}

TEST_F(ResultBuffers, RecordsAreUnlinkedAndMovedOnlyFromTheirChain) {
    resbuf* source = Chain({1, 2, 3});
    resbuf* other = Chain({4});
    resbuf* two = At(source, 1);
    EXPECT_EQ(AcRbUnlink(source, source), nullptr) << "the head is not unlinked";
    EXPECT_EQ(AcRbUnlink(source, other), nullptr);
    EXPECT_EQ(AcRbUnlink(nullptr, two), nullptr);
    EXPECT_EQ(AcRbUnlink(source, nullptr), nullptr);
    EXPECT_EQ(Codes(source), "1 2 3");
    EXPECT_EQ(AcRbUnlink(source, two), two);
    // The link is cleared, so releasing or appending this record does not drag record 3 along with
    // it.
    EXPECT_EQ(two->rbnext, nullptr);
    EXPECT_EQ(Codes(source), "1 3");

    // A record that cannot be unlinked is not moved: neither chain changes.
    resbuf* destination = Chain({7});
    // One record belongs to another chain and the other is the source's own head: both are refused
    // before the destination is touched.
    EXPECT_EQ(AcRbMove(destination, source, other), nullptr);
    EXPECT_EQ(AcRbMove(destination, source, source), nullptr);
    EXPECT_EQ(Codes(destination), "7");
    EXPECT_EQ(Codes(other), "4");
    EXPECT_EQ(Codes(source), "1 3");
    resbuf* three = At(source, 1);
    EXPECT_EQ(AcRbMove(destination, source, three), three);
    EXPECT_EQ(Codes(destination), "7 3");
    EXPECT_EQ(Codes(source), "1");
    // Puts 2 back behind 1, so that the next move can show a null destination starting a new
    // chain.
    AcRbAppend(source, two);
    resbuf* moved = AcRbMove(nullptr, source, two);
    EXPECT_EQ(moved, two);
    EXPECT_EQ(Codes(moved), "2");
    // The four chains now hold 1, 4, "7 3" and 2: each of the five records is released exactly
    // once.
    for (resbuf* chain : {source, other, destination, moved})
        acutRelRb(chain);
}

TEST_F(ResultBuffers, RecordsAreFoundByTheirCode) {
    resbuf* chain = Chain({1, 2, 3, 2});
    // Code 2 occurs twice and the first one counts. For a code that is not there, `previous` is
    // the chain's last record, index 3, where a new record could be appended.
    const struct {
        int code;
        int found;    // index, -1 for none
        int previous; // index, -1 for null
    } cases[] = {{1, 0, -1}, {2, 1, 0}, {3, 2, 1}, {9, -1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Starts as a non-null pointer, so a null result for the head's code must have been
        // written by the call.
        resbuf* previous = chain;
        EXPECT_EQ(AcRbFindWithPrev(chain, c.code, &previous),
                  c.found < 0 ? nullptr : At(chain, c.found));
        EXPECT_EQ(previous, c.previous < 0 ? nullptr : At(chain, c.previous));
        EXPECT_EQ(AcRbFindWithPrev(chain, c.code), c.found < 0 ? nullptr : At(chain, c.found));
    }
    resbuf* previous = chain;
    EXPECT_EQ(AcRbFindWithPrev(nullptr, 1, &previous), nullptr);
    EXPECT_EQ(previous, nullptr);
    // Finding after the head.
    EXPECT_EQ(AcRbFind(chain, 1), nullptr);
    EXPECT_EQ(AcRbFind(chain, 2), At(chain, 1));
    EXPECT_EQ(AcRbFind(nullptr, 2), nullptr);
    acutRelRb(chain);
}

TEST_F(ResultBuffers, ADumpShowsEveryRecordWhole) {
    const std::u16string longText(5000, u'y');
    resbuf* chain =
        MakeChain({{0, u"LINE"}, {10, std::array<double, 3>{1, 2, 3}}, {1000, longText}});
    // The title's "%s" must appear as it stands, and the 5000 characters whole, far beyond the 256
    // that `Formatted` can take.
    EXPECT_EQ(AcRbDump(chain, u"Titel %s"), 1);
    EXPECT_EQ(transcript, "Titel %s\n(0 . \"LINE\")\n(10 . 1.000 2.000 3.000)\n(1000 . \"" +
                              std::string(5000, 'y') + "\")\n");
    // The command line shows no empty line; the file has them.
    transcript.clear();
    EXPECT_EQ(AcRbDump(nullptr), 1);
    EXPECT_EQ(transcript, "const resbuf *eb = NULL\n");

    TempDir dir;
    const std::u16string path = winimpl::Utf8ToUtf16(dir.PathOf("dump.txt"));
    EXPECT_EQ(AcRbDumpToFile(chain, path.c_str(), u"Straße"), 1);
    // The second dump goes to the same path and is added behind the first: the text read below
    // holds both, each closed by an empty line.
    EXPECT_EQ(AcRbDumpToFile(nullptr, path.c_str()), 1);
    EXPECT_EQ(ReadText(dir.PathOf("dump.txt")),
              "Straße\n(0 . \"LINE\")\n(10 . 1.000 2.000 3.000)\n(1000 . \"" +
                  std::string(5000, 'y') + "\")\n\nep = NULL\n\n");
    // A folder cannot be opened as a file, so the dump reports -1, as it does for a null path.
    const std::u16string folder = winimpl::Utf8ToUtf16(dir.PathOf(""));
    EXPECT_EQ(AcRbDumpToFile(chain, folder.c_str()), -1);
    EXPECT_EQ(AcRbDumpToFile(chain, nullptr), -1);
    acutRelRb(chain);
}

} // namespace
