// Test helper: the real host program (its path is the test's CADSIM) run with arguments and a
// standard input.
#pragma once

#include "runprocess.h"

#include <string>
#include <vector>

inline ProcessResult Cadsim(const std::vector<std::string>& args, const std::string& input = {}) {
    std::vector<std::string> argv = {CADSIM};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, input);
}
