// Test helper: a private temporary folder for the fixture files of one test,
// removed with everything in it when the object goes; and whole-file reading
// and writing for comparing what a test wrote.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

// The bytes of the file; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the text byte for byte; false when the file cannot be written.
inline bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return !out.fail();
}

class TempDir {
public:
    // The folder is made with mode 0700 under the system's temporary folder;
    // its path is ASCII, so it widens to UTF-16 unit by unit.
    TempDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "ov_test_XXXXXX").string();
        if (mkdtemp(templ.data())) m_path = templ;
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& Path() const { return m_path; }
    // The path of an entry of the folder (the folder itself for "").
    std::string PathOf(const std::string& name) const {
        return name.empty() ? m_path.string() : (m_path / name).string();
    }
    // Writes a file of the folder byte for byte and returns its path.
    std::string WriteFile(const std::string& name, const std::string& text) const {
        WriteText(PathOf(name), text);
        return PathOf(name);
    }
    bool IsEmpty() const { return std::filesystem::is_empty(m_path); }

private:
    std::filesystem::path m_path;
};
