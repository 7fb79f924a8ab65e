// Test helper: the fixture files of one core test in a private temporary
// folder, with their paths as the core's String.
#pragma once

#include "ovstring.h"
#include "tempdir.h"

#include <string>

// The bytes of the file; empty when it cannot be read.
inline std::string ReadText(const String& path) {
    return ReadText(std::filesystem::path(path.GetText()));
}

class TestFiles : public TempDir {
public:
    // The path of a file in the folder (the folder itself for "").
    String File(const char* name = "data.txt") const { return String(PathOf(name).c_str()); }
    // Writes the text byte for byte and returns the file's path.
    String Write(const std::string& text, const char* name = "data.txt") const {
        return String(WriteFile(name, text).c_str());
    }
};
