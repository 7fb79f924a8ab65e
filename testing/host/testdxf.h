// Test helper: a DXF text written one group per line ("CODE VALUE", the value possibly empty),
// turned into the two lines of each group that a file has, ended by `lineEnd`.
#pragma once

#include <sstream>
#include <string>

inline std::string Dxf(const std::string& groups, const char* lineEnd = "\n") {
    std::istringstream in(groups);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const size_t blank = line.find(' ');
        out += line.substr(0, blank) + lineEnd + line.substr(blank + 1) + lineEnd;
    }
    return out;
}
