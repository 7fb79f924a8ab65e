// The UI driver's statics: a click on one (input.cpp) goes through to the
// dialog unless it has SS_NOTIFY; here only their kind.
#include "windriverimpl.h"

namespace windriver::impl {
namespace {

std::string StaticName(HWND control) {
    return IsClass(control, u"Static") ? "static" : "";
}

} // namespace

const ControlKind kStaticKind{&StaticName, nullptr, nullptr};

} // namespace windriver::impl
