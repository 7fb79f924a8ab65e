// The version server's reply, taken line by line as the socket's ReceiveLine gives it: the
// status line and the header lines are skipped up to the first line that begins with a
// carriage return or a line feed; of the body, line 1 is the current version (a decimal number
// with a point) and line 2 the download address; every body line goes to the debug trace.
//
// The reply comes from the network unauthenticated, so it is taken with care: a line is taken
// up to kMaxLineLength bytes and the reply up to kMaxReplyLength, and a line that fills the
// first without its line feed cuts the reply there (both are traced); the version counts only
// when the whole line is a finite decimal number, whatever the process locale; the address
// counts only when DownloadAddressOf accepts it (else the default stays and the refusal is
// traced); traced lines show every byte outside printable ASCII as \xNN. Nothing here waits,
// reads a socket or shows anything.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class VersionReply {
public:
    static constexpr size_t kMaxLineLength = 1024;
    static constexpr size_t kMaxReplyLength = 16384;

    // A reply not yet received: not newer than `ownVersion` (a version text as the server's;
    // one that is none makes no reply newer), the address `defaultAddress`.
    VersionReply(std::string_view ownVersion, std::string defaultAddress);

    // Takes the next line: its line feed ends it, a line without one is the last of the reply
    // or was cut at kMaxLineLength. Does nothing once WantsMore is false.
    void Take(const std::string& line);
    // Takes a whole reply as ReceiveLine would cut it, until WantsMore is false.
    void TakeAll(std::string_view reply);
    // False once the reply was cut (an endless line, too many bytes).
    bool WantsMore() const { return !m_cut; }

    // Whether the served version is greater than the own one.
    bool IsNewer() const { return m_newer; }
    // The accepted address, else the default.
    const std::string& Address() const { return m_address; }

private:
    double m_own;
    bool m_ownKnown;
    std::string m_address;
    bool m_headerEnded = false;
    int m_bodyLine = 0;
    bool m_newer = false;
    size_t m_received = 0;
    bool m_cut = false;
};

// A version number: the whole text, without its surrounding blanks and line end, as a finite
// decimal number with a point (no exponent, "inf", "nan" or hexadecimal form); false for any
// other text.
bool ParseVersionNumber(std::string_view text, double& value);
// The line without its line end, when it is an http or https address (the scheme in either
// case, something after "://") of at most 1000 printable ASCII characters without blanks; ""
// for any other line.
std::string DownloadAddressOf(std::string_view line);
// The text with every byte outside printable ASCII (0x20 to 0x7E) shown as \xNN.
std::string PrintableText(std::string_view text);
