// What the resource tables tell the rest of the Windows stand-in.
#pragma once

#include "windef.h"

#include <vector>

namespace winimpl {

// The registered modules that carry a version resource, in registration order.
std::vector<HINSTANCE> ModulesWithVersion();

} // namespace winimpl
