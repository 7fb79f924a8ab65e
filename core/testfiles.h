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

    // Writes the text byte for byte and returns the file's path.
    String Write(const std::string& text, const char* name = "input.txt") const {
        const std::filesystem::path file = m_path / name;
        std::ofstream out(file, std::ios::binary);
        out << text;
        return String(file.c_str());
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
