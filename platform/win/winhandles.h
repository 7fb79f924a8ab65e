// Handles of the Windows stand-in: every object behind a HANDLE derives from
// KernelObject and is owned by the handle table until CloseHandle.
#pragma once

#include "windows.h"

#include <memory>

namespace winimpl {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// Takes ownership of the object and returns its new handle.
HANDLE RegisterHandle(std::unique_ptr<KernelObject> object);

} // namespace winimpl
