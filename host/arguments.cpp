/*
 * Reads the words from left to right into args, taking each option's value from the word after it.
 * Modules collect in the order given, while a repeated option of another kind keeps its last
 * value. The first bad word ends the parsing, and what was stored before it stays in args.
 */
#include "arguments.h"

#include "drawingfile.h"
#include "showntext.h"

#include <charconv>

namespace cadsim {
namespace {

// Digits only, above 0, within 64 bits.
bool ParsePieces(const std::string& text, uint64_t& pieces) {
    // A sign or a blank in front fails, a number beyond 64 bits sets ec, and "12x" stops before
    // the end of the text. On "12x" or "0" pieces has already been written, so it counts only when
    // the result is true.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), pieces);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && pieces > 0;
}

} // namespace

bool ParseArguments(const std::vector<std::string>& argv, Arguments& args, bool& help,
                    std::string& error) {
    help = false;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Words after this one are not looked at, and the check of the --save name is skipped.
            help = true;
            return true;
        }
        const bool valued = arg == "--module" || arg == "--script" || arg == "--drawing" ||
                            arg == "--save" || arg == "--plot-limit" || arg == "--print-folder";
        const char* what = arg == "--plot-limit"     ? "number"
                           : arg == "--print-folder" ? "folder"
                                                     : "file";
        if (!valued) {
            error = "unknown argument " + Quoted(arg) + " (cadsim --help)";
            return false;
        }
        if (i + 1 >= argv.size()) {
            error = arg + " without its " + what + " (cadsim --help)";
            return false;
        }
        const std::string& value = argv[++i];
        if (value.empty()) {
            error = arg + " names no " + what + ": its value is empty";
            return false;
        }
        if (arg == "--module") args.modules.push_back(value);
        if (arg == "--script") args.script = value;
        if (arg == "--drawing") args.drawing = value;
        if (arg == "--save") args.save = value;
        if (arg == "--print-folder") args.printFolder = value;
        if (arg == "--plot-limit" && !ParsePieces(value, args.plotLimit)) {
            error = "--plot-limit takes a whole number of pieces above 0, not " + Quoted(value);
            return false;
        }
    }
    if (!args.save.empty() && !IsDrawingFile(args.save)) {
        error = "--save writes a .dxf file, not " + Quoted(args.save);
        return false;
    }
    return true;
}

} // namespace cadsim
