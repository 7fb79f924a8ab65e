// The session's drawing file: opening one in place of the built-in sample, saving the drawing
// (`@save` and `--save`), and the rule that keeps a user's drawing whole: when opening left
// entities or properties out, the drawing is not saved over the file it came from.
#pragma once

#include <string>
#include <vector>

namespace cadsim {

// True for a name that ends in .dxf (in any case).
bool IsDrawingFile(const std::string& path);

// Opens the DXF file as the session's drawing. What opening left out and what it repaired are
// the lines of `notes`, each naming the file (and the line where the note concerns one): one
// per kind of entity left out ("FILE: skipped 3 entities of kind HATCH"), one per property left
// out ("FILE: left out the thickness of 2 entities"), then one per kind of repair. False, with the
// message naming the file and the line, when the file cannot be opened; the session's drawing is
// then unchanged.
bool OpenDrawing(const std::string& path, std::string& error, std::vector<std::string>& notes);

// Saves the session's drawing as a release 2000 DXF file, atomically. False with the reason
// (nothing changed on disk) when there is no drawing, when the file is the opened one and
// opening left entities or properties out, and when writing fails.
bool SaveDrawing(const std::string& path, std::string& error);

// Forgets the opened file (a new session, a test).
void ForgetOpenedDrawing();

} // namespace cadsim
