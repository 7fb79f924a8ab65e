// Handles of the Windows stand-in: every object behind a HANDLE derives from
// KernelObject and is owned by the handle table until CloseHandle.
#pragma once

#include "winbase.h"

#include <memory>

namespace winimpl {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// Takes ownership of the object and returns its new handle.
HANDLE RegisterHandle(std::unique_ptr<KernelObject> object);

// The object behind an open handle, null for anything else. The object stays
// valid until its handle is closed; one thread at a time may use it.
KernelObject* LookupHandle(HANDLE handle);

} // namespace winimpl
