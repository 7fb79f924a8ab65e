#include "versionreply.h"

#include "ovtrace.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr size_t kMaxAddressLength = 1000;

std::string_view WithoutLineEnd(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

} // namespace

bool ParseVersionNumber(std::string_view text, double& value) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    const char* last = text.data() + text.size();
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), last, parsed, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != last || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

std::string DownloadAddressOf(std::string_view line) {
    const std::string_view address = WithoutLineEnd(line);
    const size_t scheme = StartsWithNoCase(address, "http://")    ? 7
                          : StartsWithNoCase(address, "https://") ? 8
                                                                  : 0;
    if (scheme == 0 || address.size() == scheme || address.size() > kMaxAddressLength)
        return std::string();
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return std::string();
    return std::string(address);
}

std::string PrintableText(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        }
    }
    return shown;
}

VersionReply::VersionReply(std::string_view ownVersion, std::string defaultAddress)
    : m_own(0), m_ownKnown(ParseVersionNumber(ownVersion, m_own)),
      m_address(std::move(defaultAddress)) {}

void VersionReply::Take(const std::string& line) {
    if (m_cut) return;
    m_received += line.size();
    if (line.size() >= kMaxLineLength && line.back() != '\n') {
        m_cut = true;
        TraceOut("CheckRovaPlankitVersionThread reply cut at a line of more than %zu bytes",
                 kMaxLineLength - 1);
        return;
    }
    if (m_headerEnded) {
        TraceOut("Line: %s\n", PrintableText(WithoutLineEnd(line)).c_str());
        ++m_bodyLine;
        double served = 0;
        if (m_bodyLine == 1)
            m_newer = m_ownKnown && ParseVersionNumber(line, served) && m_own < served;
        if (m_bodyLine == 2) {
            const std::string address = DownloadAddressOf(line);
            if (!address.empty())
                m_address = address;
            else
                TraceOut("CheckRovaPlankitVersionThread address refused");
        }
    }
    if (!line.empty() && (line.front() == '\r' || line.front() == '\n')) m_headerEnded = true;
    if (m_received >= kMaxReplyLength) {
        m_cut = true;
        TraceOut("CheckRovaPlankitVersionThread reply cut after %zu bytes", kMaxReplyLength);
    }
}

void VersionReply::TakeAll(std::string_view reply) {
    while (WantsMore() && !reply.empty()) {
        const size_t feed = reply.find('\n');
        size_t length = feed == std::string_view::npos ? reply.size() : feed + 1;
        if (length > kMaxLineLength) length = kMaxLineLength;
        Take(std::string(reply.substr(0, length)));
        reply.remove_prefix(length);
    }
}
