// The version server's reply as the version check takes it, on any bytes. The link is the
// default address or one that passes the address check; a version read is a finite number;
// a reply that was cut takes nothing more; traced text is printable.
#include "fuzzcheck.h"

#include "versionreply.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kDefault = "http://localhost/";

bool IsPrintable(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    VersionReply reply("1.0", kDefault);
    reply.TakeAll(bytes);
    FUZZ_CHECK(reply.Address() == kDefault ||
               DownloadAddressOf(reply.Address()) == reply.Address());
    FUZZ_CHECK(IsPrintable(PrintableText(bytes)));

    if (!reply.WantsMore()) {
        VersionReply longer("1.0", kDefault);
        longer.TakeAll(bytes + "\n\n9.9\nhttp://more.invalid/\n");
        FUZZ_CHECK(longer.IsNewer() == reply.IsNewer());
        FUZZ_CHECK(longer.Address() == reply.Address());
    }

    double version = 0;
    if (ParseVersionNumber(bytes, version)) FUZZ_CHECK(std::isfinite(version));
    return 0;
}
