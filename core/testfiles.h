// Test helper: a private temporary directory for the fixture files of one test,
// removed with everything in it when the test ends.
#pragma once

#include "ovstring.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDir {
public:
    TempDir() {
        namespace fs = std::filesystem;
        std::string templ = (fs::temp_directory_path() / "ov_test_XXXXXX").string();
        if (mkdtemp(templ.data())) m_path = templ;
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The path of a file in the directory.
    String File(const char* name = "data.txt") const { return String((m_path / name).c_str()); }
    // Writes the text byte for byte and returns the file's path.
    String Write(const std::string& text, const char* name = "data.txt") const {
        std::ofstream out(m_path / name, std::ios::binary);
        out << text;
        return File(name);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
