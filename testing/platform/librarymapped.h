// Test helper: whether the shared library of that path is mapped into the process (loaded and
// not yet unmapped), asked without loading it.
#pragma once

#include <dlfcn.h>

#include <string>

inline bool IsMapped(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}
