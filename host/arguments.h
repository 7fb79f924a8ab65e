// The command line of cadsim: the modules to load, the script, the drawing to open, the file
// to save it as, the most pieces a picture may draw and the folder printed documents go to.
#pragma once

#include "plot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cadsim {

struct Arguments {
    std::vector<std::string> modules;
    std::string script;
    std::string drawing;
    std::string save;
    uint64_t plotLimit = kDefaultPieceLimit; // the pieces @plot draws at most
    std::string printFolder;                 // empty: the print folder's setting
};

// The arguments after the program's name; false with the reason (values shown printable and
// cut, showntext.h) for an argument that is not one of cadsim's, for an option without its
// value or with an empty one, for a --save file that is no .dxf file and for a --plot-limit
// that is not a whole number above 0 (help set for --help or -h, which ends the parsing). An
// empty list gives the defaults: no module, standard input, the built-in sample, no save, the
// default limit of pieces and the print folder of the setting.
bool ParseArguments(const std::vector<std::string>& argv, Arguments& args, bool& help,
                    std::string& error);

} // namespace cadsim
