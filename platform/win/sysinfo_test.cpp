/*
 * Runs the Windows system calls of this platform layer on a POSIX host and compares their answers
 * with uname, with fixed figures or with known message texts. Most cases call the public functions
 * directly; others pass figures to winimpl helpers or put an answer in place through winseam, so
 * the expected numbers don't depend on the machine. The version resource cases share a fixture
 * that registers a resource table for this program and then read it back through the file
 * functions. Where an error code is checked, GetLastError follows the failing call directly, since
 * a call in between could replace the code.
 */
#include "windows.h"
#include "winres.h"
#include "winseam_system.h"
#include "winsysinfo.h"
#include "winutf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tempdir.h"

namespace {

TEST(OsVersion, ComesFromTheRunningKernelAsTheNtFamily) {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(&info));
    // Five 4-byte fields and 128 two-byte characters: 20 + 256 = 276. A 4-byte wide character
    // would give 532, so this pins the Windows layout.
    EXPECT_EQ(sizeof info, 276u);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    utsname name{};
    uname(&name);
    // The service pack text carries the kernel's full release string, which the numeric fields
    // can't hold.
    EXPECT_EQ(winimpl::Utf16ToUtf8(info.szCSDVersion), name.release);
    unsigned major = 0;
    // Reads the digits before the first dot, so a release of "6.1.0" gives 6.
    sscanf(name.release, "%u", &major);
    EXPECT_EQ(info.dwMajorVersion, major);

    OSVERSIONINFOA narrow{};
    // The 8-bit structure takes 20 + 128 = 148 bytes; a caller that states 147 must be refused
    // before anything is written past its end.
    narrow.dwOSVersionInfoSize = sizeof narrow - 1;
    EXPECT_FALSE(GetVersionExA(&narrow));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    narrow.dwOSVersionInfoSize = sizeof narrow;
    ASSERT_TRUE(GetVersionExA(&narrow));
    EXPECT_EQ(std::string(narrow.szCSDVersion), name.release);
}

TEST(OsVersion, TheSeamAnswersAndCounts) {
    // While this object is in scope its figures replace the kernel's; the single GetVersionExW
    // call below accounts for the count of 1.
    winseam::OsVersionAnswer answer(4, 10, 1998, VER_PLATFORM_WIN32_WINDOWS);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
    EXPECT_EQ(info.dwBuildNumber, 1998u);
    // The seam's answer has no service pack text, so the kernel release must not show through
    // here.
    EXPECT_EQ(info.szCSDVersion[0], 0);
    EXPECT_EQ(answer.Calls(), 1);
}

TEST(MemoryStatus, FiguresBeyond32BitsAreSaturated) {
    winimpl::MemoryFigures f;
    f.totalPhys = 16ull << 30;
    f.availPhys = 4ull << 30;
    f.totalSwap = 1ull << 30;
    f.availSwap = 1ull << 29;
    f.totalVirtual = 1ull << 47;
    f.availVirtual = (1ull << 31) - 5;
    const MEMORYSTATUS s = winimpl::MemoryStatusOf(f);
    EXPECT_EQ(s.dwLength, sizeof(MEMORYSTATUS));
    // (16 - 4) / 16 GiB in use is 75 percent. The load has to come from the full figures: after
    // saturation total and available would be equal and the load would come out as 0.
    EXPECT_EQ(s.dwMemoryLoad, 75u);
    EXPECT_EQ(s.dwTotalPhys, 0xFFFFFFFFu);
    EXPECT_EQ(s.dwAvailPhys, 0xFFFFFFFFu); // 4 GiB is one byte too many
    // The page file figure is memory plus swap, here 16 + 1 = 17 GiB, so it saturates as well.
    EXPECT_EQ(s.dwTotalPageFile, 0xFFFFFFFFu);
    EXPECT_EQ(s.dwTotalVirtual, 0xFFFFFFFFu);
    // 2147483643 fits in 32 bits and passes through unchanged.
    EXPECT_EQ(s.dwAvailVirtual, (1u << 31) - 5);

    // Small figures show the sums without saturation: 1000 + 100 = 1100 in total and 250 + 50 =
    // 300 available.
    winimpl::MemoryFigures small;
    small.totalPhys = 1000;
    small.availPhys = 250;
    small.totalSwap = 100;
    small.availSwap = 50;
    const MEMORYSTATUS t = winimpl::MemoryStatusOf(small);
    EXPECT_EQ(t.dwTotalPageFile, 1100u);
    EXPECT_EQ(t.dwAvailPageFile, 300u);
    // With no memory at all the load is 0; the percentage must not divide by a total of zero.
    EXPECT_EQ(winimpl::MemoryStatusOf({}).dwMemoryLoad, 0u);
}

TEST(MemoryStatus, TheKernelsFiguresFitTogether) {
    MEMORYSTATUS s{};
    GlobalMemoryStatus(&s);
    EXPECT_EQ(s.dwLength, sizeof s);
    // Live figures differ between machines and moments, so the checks here are relations that hold
    // whatever the kernel reports.
    EXPECT_GT(s.dwTotalPhys, 0u);
    EXPECT_LE(s.dwAvailPhys, s.dwTotalPhys);
    EXPECT_LE(s.dwMemoryLoad, 100u);
    EXPECT_GE(s.dwTotalPageFile, s.dwTotalPhys);
    EXPECT_GT(s.dwTotalVirtual, 0u);
}

// Gives the message text, or "error N" with the last error when the call returns 0, so one string
// comparison covers both outcomes.
std::string SystemText(DWORD code, DWORD flags = FORMAT_MESSAGE_IGNORE_INSERTS, DWORD size = 512) {
    // The '#' filling leaves no zeros for a missing terminator to hide behind: the text ends where
    // FormatMessageW ended it.
    std::vector<WCHAR> text(size + 1, u'#');
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | flags, nullptr, code,
                       MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text.data(), size, nullptr);
    return n ? winimpl::Utf16ToUtf8(text.data()) : "error " + std::to_string(GetLastError());
}

TEST(SystemMessages, EachReportedCodeHasItsWindowsText) {
    EXPECT_EQ(SystemText(126), "The specified module could not be found.\r\n");
    EXPECT_EQ(SystemText(5), "Access is denied.\r\n");
    EXPECT_EQ(SystemText(259), "No more data is available.\r\n");
    // With inserts ignored, the %1 stays in the text as it is.
    EXPECT_NE(SystemText(317).find("message number 0x%1"), std::string::npos);
    EXPECT_EQ(SystemText(317, 0), "error 87"); // inserts without arguments
    // No message exists for 4242, which is reported as 317, the very code whose text was read
    // above.
    EXPECT_EQ(SystemText(4242), "error 317");
    // The text has 42 characters with its line break, so room for 10 fails with 122 and isn't cut
    // short.
    EXPECT_EQ(SystemText(126, FORMAT_MESSAGE_IGNORE_INSERTS, 10), "error 122");
    WCHAR text[64];
    // An explicitly named language without texts (0x0407, German) is an error; there is no silent
    // fall back to the neutral one.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 5, 0x0407, text, 64, nullptr),
              0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
    // %n becomes a line break of two characters while %1 is kept: a, CR, LF, b, space, %, 1 make
    // 7, terminator not counted.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, u"a%nb %1",
                             0, 0, text, 64, nullptr),
              7u);
    EXPECT_EQ(winimpl::Utf16ToUtf8(text), "a\r\nb %1");
}

TEST(LastError, BelongsToTheCallingThread) {
    SetLastError(1234);
    // Starts at a value that is neither expected result, so the 0 below must have been read by the
    // new thread.
    DWORD other = 99;
    std::thread([&] { other = GetLastError(); }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(GetLastError(), 1234u);
}

TEST(Heaps, BlocksAreZeroedLimitedAndOwnedByTheirHeap) {
    // At most 64 bytes for this heap; a maximum of 0, as for the next one, sets no limit.
    HANDLE limited = HeapCreate(0, 0, 64);
    HANDLE other = HeapCreate(0, 0, 0);
    ASSERT_NE(limited, nullptr);
    auto* block = static_cast<BYTE*>(HeapAlloc(limited, HEAP_ZERO_MEMORY, 40));
    ASSERT_NE(block, nullptr);
    // The last of the 40 bytes, to show that the zeroing reaches the end of the block.
    EXPECT_EQ(block[39], 0);
    EXPECT_EQ(HeapAlloc(limited, 0, 40), nullptr); // beyond the maximum
    // A heap refuses a block that belongs to another one and leaves it intact, which is why the
    // next free through the right heap still succeeds.
    EXPECT_FALSE(HeapFree(other, 0, block));
    EXPECT_TRUE(HeapFree(limited, 0, block));
    // The block is gone after the first free, so a second one reports failure.
    EXPECT_FALSE(HeapFree(limited, 0, block));
    EXPECT_NE(HeapAlloc(other, 0, 1000), nullptr); // freed with its heap
    EXPECT_TRUE(HeapDestroy(other));
    EXPECT_TRUE(HeapDestroy(limited));
    EXPECT_FALSE(HeapDestroy(limited));
}

// The version resource of a module that lives in this program.
class VersionData : public testing::Test {
protected:
    // The address of a static object inside the program serves as its module handle; being static,
    // it is the same at every call.
    static HINSTANCE Anchor() {
        static const char anchor = 0;
        return reinterpret_cast<HINSTANCE>(const_cast<char*>(&anchor));
    }
    static winres::ModuleResources Tables() {
        winres::VersionResource v{};
        v.fixed.dwSignature = VS_FFI_SIGNATURE;
        // Low word 0 and high word 10 give 0x000A0000, version 10.0.
        v.fixed.dwFileVersionMS = MAKELONG(0, 10);
        // Two translations are listed but just the first gets a string table, so a lookup under
        // 040904E4 has something to miss.
        v.translations = {{0x0407, 0x04B0}, {0x0409, 0x04E4}};
        v.stringTables = {{0x040704B0, {{u"ProductName", u"R\u00f6va"}}}};
        winres::ModuleResources r;
        r.version = v;
        return r;
    }
    std::string Program() const {
        char path[4096];
        GetModuleFileNameA(nullptr, path, sizeof path);
        return path;
    }
    // Built anew for each test and held as long as the fixture, so the resource is registered
    // before a test body starts.
    winres::ModuleRegistration m_module{Tables(), Anchor()};
};

TEST_F(VersionData, TheProgramsFileCarriesTheRegisteredVersion) {
    const std::string program = Program();
    const DWORD size = GetFileVersionInfoSizeA(program.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(program.c_str(), 0, size, block.data()));

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(static_cast<VS_FIXEDFILEINFO*>(value)->dwFileVersionMS, 0x000A0000u);
    ASSERT_TRUE(VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length));
    // Two pairs of language and code page, four WORDs of 2 bytes.
    EXPECT_EQ(length, 8u);
    // Copied out, so the test doesn't depend on how the value is aligned within the block.
    WORD pairs[4];
    std::memcpy(pairs, value, sizeof pairs);
    EXPECT_EQ(pairs[0], 0x0407);
    EXPECT_EQ(pairs[1], 0x04B0);
    // Key names are matched without regard to case, here and in the 8-bit query below.
    ASSERT_TRUE(
        VerQueryValueW(block.data(), u"\\stringfileinfo\\040704B0\\productname", &value, &length));
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(value)), u"R\u00f6va");
    // String lengths count characters with the terminator: 4 + 1.
    EXPECT_EQ(length, 5u);
    ASSERT_TRUE(
        VerQueryValueA(block.data(), "\\StringFileInfo\\040704b0\\ProductName", &value, &length));
    EXPECT_EQ(std::string(static_cast<const char*>(value)), "R\xC3\xB6va");
    // The 8-bit form counts UTF-8 bytes, and the o with two dots takes two: 5 + 1 = 6.
    EXPECT_EQ(length, 6u);
    EXPECT_FALSE(
        VerQueryValueW(block.data(), u"\\StringFileInfo\\040904e4\\ProductName", &value, &length));
    // A table key needs language and code page together; the language by itself finds nothing.
    EXPECT_FALSE(
        VerQueryValueW(block.data(), u"\\StringFileInfo\\0407\\ProductName", &value, &length));

    // One byte less than the announced size must fail and not deliver a cut block.
    std::vector<BYTE> small(size - 1);
    EXPECT_FALSE(GetFileVersionInfoA(program.c_str(), 0, size - 1, small.data()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    const BYTE notABlock[64] = {};
    EXPECT_FALSE(VerQueryValueW(notABlock, u"\\", &value, &length));
}

TEST_F(VersionData, AnyOtherFileCarriesNone) {
    TempDir dir;
    // The literal is split because a hex escape takes as many hex digits as follow: unsplit, the E
    // would become part of the number.
    const std::string elf = dir.WriteFile("tool_ENG.dll", "\x7F"
                                                          "ELF");
    std::u16string wide(elf.begin(), elf.end());
    // A file that exists without a registered resource and a file that doesn't exist give
    // different errors.
    EXPECT_EQ(GetFileVersionInfoSizeW(wide.c_str(), nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(GetFileVersionInfoSizeW(u"/no/such/file.dll", nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A link to the program is the program's file.
    const std::string link = dir.PathOf("link.dll");
    ASSERT_EQ(symlink(Program().c_str(), link.c_str()), 0);
    EXPECT_GT(GetFileVersionInfoSizeA(link.c_str(), nullptr), 0u);
}

} // namespace

namespace {

// Fixed blocks are their own handle; movable ones are locked and unlocked through theirs.
TEST(GlobalMemory, BlocksAreLockedFreedAndCounted) {
    // Other code may already hold blocks, so counts are compared with this starting value.
    const int before = winseam::LiveGlobalMemory();
    HGLOBAL fixed = GlobalAlloc(GPTR, 16);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(GlobalLock(fixed), fixed);
    EXPECT_EQ(static_cast<unsigned char*>(GlobalLock(fixed))[15], 0);
    EXPECT_EQ(GlobalSize(fixed), 16u);

    HGLOBAL movable = GlobalAlloc(GHND, 8);
    ASSERT_NE(movable, nullptr);
    EXPECT_EQ(winseam::LiveGlobalMemory(), before + 2);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(movable));
    ASSERT_NE(bytes, nullptr);
    // A movable block's handle is not its address; callers have to go through GlobalLock.
    EXPECT_NE(static_cast<void*>(bytes), movable);
    EXPECT_EQ(bytes[7], 0);
    EXPECT_EQ(GlobalLock(movable), bytes); // a second lock
    EXPECT_TRUE(GlobalUnlock(movable));    // still locked once
    // The unlock that brings the count to zero also returns FALSE; ERROR_SUCCESS is what tells it
    // from a failure.
    EXPECT_FALSE(GlobalUnlock(movable));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(movable), nullptr);
    EXPECT_EQ(GlobalFree(fixed), nullptr);
    EXPECT_EQ(GlobalFree(movable), movable); // no longer a block
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalLock(movable), nullptr);
    EXPECT_EQ(GlobalSize(movable), 0u);
    EXPECT_EQ(winseam::LiveGlobalMemory(), before);
}

} // namespace
