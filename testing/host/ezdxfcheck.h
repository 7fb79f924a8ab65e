// Test helper: ezdxf as the independent reader and writer of the host's DXF drawings, through
// the check script host/tests/dxfcheck.py and Debian's own interpreter /usr/bin/python3 (a
// python3 found first on the PATH may not see Debian's python3-ezdxf). Both helpers return the
// script's exit status and output: 0 when it did what was asked.
#pragma once

#include "runprocess.h"

#include "gemat3d.h"

#include <charconv>
#include <string>
#include <vector>

inline constexpr const char* kDebianPython = "/usr/bin/python3";

// Writes the script's sample drawing: release 2000 (R12 when asked), with entities in tilted
// planes, frozen, off and locked layers, a block, paper space and kinds the host does not model;
// CRLF line ends when asked.
inline ProcessResult MakeEzdxfDrawing(const std::string& path, bool r12 = false,
                                      bool crlf = false) {
    std::vector<std::string> argv = {kDebianPython, OV_DXFCHECK, "make", path};
    if (r12) argv.push_back("--r12");
    if (crlf) argv.push_back("--crlf");
    return RunProcess(argv);
}

// Writes one of the script's case drawings (dxfcheck.py case NAME): drawings as other programs
// write them and hostile ones; `numbers` are the case's sizes (layers, nesting depth, ...).
inline ProcessResult MakeEzdxfCase(const std::string& name, const std::string& path,
                                   const std::vector<int>& numbers = {}) {
    std::vector<std::string> argv = {kDebianPython, OV_DXFCHECK, "case", name, path};
    for (const int n : numbers)
        argv.push_back(std::to_string(n));
    return RunProcess(argv);
}

// What ezdxf reads of a drawing (dxfcheck.py facts): its code page, layers, text styles, blocks
// and the modelled entities of model space with their properties, a line each.
inline ProcessResult EzdxfFacts(const std::string& path) {
    return RunProcess({kDebianPython, OV_DXFCHECK, "facts", path});
}

// ezdxf's audit of a drawing (dxfcheck.py audit): status 0 when it finds nothing to repair,
// else 1 with each repair and error a line of the output.
inline ProcessResult EzdxfAudit(const std::string& path) {
    return RunProcess({kDebianPython, OV_DXFCHECK, "audit", path});
}

// Checks with ezdxf that `after` is `before` moved by the similarity: every model-space entity
// on a layer that is not frozen, off or locked at the similarity's image (world coordinates,
// within 1e-9 of the coordinate magnitude), everything else where it was. With `wholeDrawing`
// (the second module's rule) the entities of paper space and those on locked layers move too.
// On success the output is "N entities compared"; otherwise each difference is a line.
inline ProcessResult CheckTransformedDrawing(const std::string& before, const std::string& after,
                                             const AcGeMatrix3d& similarity,
                                             bool wholeDrawing = false) {
    std::vector<std::string> argv = {kDebianPython, OV_DXFCHECK, "compare", before, after};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            char value[32];
            const auto end = std::to_chars(value, value + sizeof value, similarity(row, column));
            argv.emplace_back(value, end.ptr);
        }
    }
    if (wholeDrawing) argv.push_back("--whole-drawing");
    return RunProcess(argv);
}
