/*
 * Keeps the table that owns kernel objects, with each object's own address as its handle.
 * Registering hands over ownership, lookup lends a pointer that is good until the handle is
 * closed, and one mutex guards the table.
 */
#include "winhandles.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_handleMutex;
std::map<HANDLE, std::unique_ptr<winimpl::KernelObject>> g_handles;

} // namespace

namespace winimpl {

HANDLE RegisterHandle(std::unique_ptr<KernelObject> object) {
    HANDLE handle = object.get();
    std::lock_guard<std::mutex> lock(g_handleMutex);
    g_handles.emplace(handle, std::move(object));
    return handle;
}

KernelObject* LookupHandle(HANDLE handle) {
    std::lock_guard<std::mutex> lock(g_handleMutex);
    const auto it = g_handles.find(handle);
    return it == g_handles.end() ? nullptr : it->second.get();
}

} // namespace winimpl

BOOL CloseHandle(HANDLE handle) {
    // Declared outside the inner scope so that it outlives the lock: a destructor that came back
    // to this table would block on the mutex, which is not recursive.
    std::unique_ptr<winimpl::KernelObject> object;
    {
        std::lock_guard<std::mutex> lock(g_handleMutex);
        auto it = g_handles.find(handle);
        if (it == g_handles.end()) return FALSE;
        object = std::move(it->second);
        g_handles.erase(it);
    }
    return TRUE; // the object is destroyed here, outside the lock
}
