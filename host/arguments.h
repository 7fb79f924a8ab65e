// The command line of cadsim: the modules to load, the script, the drawing to open and the file
// to save it as.
#pragma once

#include <string>
#include <vector>

namespace cadsim {

struct Arguments {
    std::vector<std::string> modules;
    std::string script;
    std::string drawing;
    std::string save;
};

// The arguments after the program's name; false with the reason (values shown printable and
// cut, showntext.h) for an argument that is not one of cadsim's, for an option without its
// value or with an empty one and for a --save file that is no .dxf file (help set for --help
// or -h, which ends the parsing). An empty list gives the defaults: no module, standard input,
// the built-in sample and no save.
bool ParseArguments(const std::vector<std::string>& argv, Arguments& args, bool& help,
                    std::string& error);

} // namespace cadsim
