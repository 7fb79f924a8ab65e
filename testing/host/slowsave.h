// Test helper: a drawing large enough that saving it takes a good fraction of a second, and the
// moment a save is under way: when its temporary file (savefile.h) has appeared beside the
// target. Tests use them to act while a save runs.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

// An R12 DXF drawing of `lines` lines in model space.
inline std::string ManyLinesDrawing(int lines = 200000) {
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < lines; ++i) {
        const std::string x = std::to_string(i);
        dxf += "0\nLINE\n8\n0\n10\n" + x + "\n20\n0\n30\n0\n11\n" + x + "\n21\n1\n31\n0\n";
    }
    return dxf + "0\nENDSEC\n0\nEOF\n";
}

// The temporary files of a save to `target` that are in its folder.
inline int TemporaryFilesOf(const std::filesystem::path& target) {
    const std::string prefix = "." + target.filename().string() + ".";
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp")
            ++count;
    }
    return count;
}

// Waits until a save to `target` has its temporary file; false after `seconds`.
inline bool WaitForSaveToStart(const std::filesystem::path& target, int seconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (TemporaryFilesOf(target) == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
