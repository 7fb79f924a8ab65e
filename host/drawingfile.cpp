/*
 * Keeps one fact beside the session's drawing: the path last opened and whether reading it was
 * incomplete. OpenDrawing sets that record only after the file has been read and the drawing
 * handed to the session, and SaveDrawing consults it before writing. ForgetOpenedDrawing resets
 * it, which also lifts the refusal to save.
 */
#include "drawingfile.h"

#include "dxfread.h"
#include "dxfwrite.h"

#include "commandline.h"
#include "session.h"

#include <filesystem>

namespace cadsim {
namespace {

struct OpenedDrawing {
    std::string path;
    bool skipped = false;
};

// Lives as long as the process; until a file is opened the path is empty and nothing counts as
// skipped.
OpenedDrawing& Opened() {
    static OpenedDrawing opened;
    return opened;
}

std::string Located(const std::string& path, size_t line) {
    return line ? path + ":" + std::to_string(line) : path;
}

// "3 entities", "1 text": what a left-out property belongs to.
std::string Counted(const std::string& property, size_t n) {
    static const struct {
        const char* property;
        const char* one;
        const char* many;
    } kOwners[] = {{"the oblique angle", "text", "texts"},
                   {"the widths", "polyline", "polylines"},
                   {"the preview icon", "block", "blocks"}};
    const char* one = "entity";
    const char* many = "entities";
    for (const auto& owner : kOwners)
        if (property == owner.property) one = owner.one, many = owner.many;
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// True when both name one existing file.
bool SameFile(const std::string& a, const std::string& b) {
    // This overload reports a missing file without throwing; the result is then false, so saving
    // under a new name passes.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

} // namespace

bool IsDrawingFile(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    // Folds only A to Z, whatever the locale, so "PLAN.DXF" passes.
    for (char& c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".dxf";
}

bool OpenDrawing(const std::string& path, std::string& error, std::vector<std::string>& notes) {
    try {
        // A DxfError leaves here before the notes, the session or Opened() are touched.
        DxfDrawing drawing = ReadDxfFile(path);
        notes.clear();
        for (const auto& [kind, count] : drawing.skipped)
            notes.push_back(path + ": skipped " + std::to_string(count) +
                            (count == 1 ? " entity" : " entities") + " of kind " + kind);
        for (const auto& [property, count] : drawing.lost)
            notes.push_back(path + ": left out " + property + " of " + Counted(property, count));
        for (const DxfNote& note : drawing.repairs)
            notes.push_back(Located(path, note.line) + ": " + note.text);
        drawing.database->setFilename(hostcore::ToUtf16(path));
        hostcore::SetDrawing(std::move(drawing.database));
        Opened() = {path, drawing.Incomplete()};
        return true;
    } catch (const DxfError& e) {
        error = Located(path, e.line()) + ": " + e.what();
        return false;
    }
}

bool SaveDrawing(const std::string& path, std::string& error) {
    const AcDbDatabase* db = hostcore::Drawing();
    if (!db) {
        error = "there is no drawing";
        return false;
    }
    // The paths are compared as files, so "./plan.dxf" is refused after an incomplete opening of
    // "plan.dxf".
    if (Opened().skipped && SameFile(path, Opened().path)) {
        error = "opening \"" + Opened().path +
                "\" left entities or their properties out, so saving over it would lose them; "
                "save the drawing under another name";
        return false;
    }
    return WriteDxfFile(*db, path, error);
}

void ForgetOpenedDrawing() {
    Opened() = OpenedDrawing();
}

} // namespace cadsim
