// The debug trace and a handful of small helpers the rest of the system leans
// on: path and file-name helpers over String, rounding to a step, a pointer
// readability test and the stopwatch OvDifftime. None keeps state between calls.
#pragma once

#include "ovstring.h"
#include "windows.h"

// printf-style formatting into a stack buffer of TraceBufferSize characters,
// then OutputDebugStringA of the text, with nothing added (no prefix, time or
// line end). A longer text is cut to TraceBufferSize - 1 characters. Returns
// the number of characters passed on, -1 for a null format or a formatting
// error (then nothing is traced). May be called from any thread.
constexpr int TraceBufferSize = 1500;
int TraceOut(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Path helpers. The separators are '\\', '/' and ':'. Every scan runs from the
// last character backwards and stops at the second one: the first character
// of a path is never taken as a separator or a dot.

// The characters after the last separator; the whole path when there is none.
String GetFileName(const String& path);
// The file name up to its last '.'; empty when the name has no '.' after its
// first character.
String GetFileTitle(const String& path);
// The characters before the last separator; empty when there is none.
String GetDirectoryPart(const String& path);
// The name alone for an empty directory, else directory, one backslash unless
// the directory ends or the name begins with one, and the name.
String JoinPath(const String& directory, const String& name);
// True when the path names something other than a directory that can be
// opened for reading.
bool FileExists(const String& path);
// The characters after the last '.' (in any component); the whole path when
// there is none.
String GetExtension(const String& path);
// Replaces the extension of the last component (or adds one): changes the
// path in place and returns it. The extension is given without its dot.
String& SetExtension(String& path, const String& extension);

// Rounds value to a multiple of step: mode 0 to the nearest (halves away from
// zero), mode > 0 away from zero (a multiple moves one step further), mode < 0
// downwards. A step of 0 returns value unchanged.
double RoundToStep(double value, double step, int mode);

// Whether one byte at the address can be read. The probe cannot fault and
// installs no signal handler: it lets the kernel copy the byte.
bool IsReadablePointer(const void* pointer);

namespace ovdetail {
// The probe used where the kernel refuses the process_vm_readv copy: writing
// the byte into a pipe, which fails with EFAULT for an unreadable address.
bool IsReadableByPipe(const void* pointer);
} // namespace ovdetail

// Stopwatch over the UTC time of day. The date is not used, so a watch that
// runs over midnight (UTC) yields a negative value.
class OvDifftime {
public:
    // Zeroes both times, then starts the watch.
    OvDifftime();
    virtual ~OvDifftime();

    void Start();
    void Stop();
    // Seconds from the start time to the stop time, milliseconds included.
    double GetSeconds() const;
    // Stops the watch and returns GetSeconds.
    double GetElapsed();

protected:
    SYSTEMTIME m_start;
    SYSTEMTIME m_stop;
};
