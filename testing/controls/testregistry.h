// Test helpers: a fixture whose every test starts with a fresh, empty
// registry in memory, and direct writes of raw registry values for setting
// up what the code under test must read.
#pragma once

#include "windows.h"
#include "winseam_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FreshRegistry : public testing::Test {
protected:
    winseam::RegistryInMemory m_registry;
};

// Stores a value of any type and bytes under HKEY_CURRENT_USER\subkey.
inline void PutRawValue(const char16_t* subkey, const char16_t* name, DWORD type,
                        const std::vector<BYTE>& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, subkey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// The UTF-16 bytes of a text, with its terminator unless told otherwise.
inline std::vector<BYTE> WideBytes(const std::u16string& text, bool terminator = true) {
    const auto* p = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(p, p + (text.size() + (terminator ? 1 : 0)) * sizeof(char16_t));
}
