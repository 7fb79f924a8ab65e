// Opening a drawing from an ASCII DXF file (release R12 and later releases in their ASCII form).
//
// The file is read in two passes. The first checks every group (dxfgroups.h) and the nesting of
// sections, tables, block definitions and vertex and attribute sequences, requires the closing
// "0 EOF", and checks each count from which dxflib allocates (the vertices of a lightweight
// polyline, the dashes of a linetype) against what the record holds. Only then does the second
// pass hand the groups to dxflib, record by record, which assembles them for the builder
// (dxfbuilder.h). Records of kinds the host does not model are not handed on; the entities among
// them are counted by kind.
//
// A file is read from the disk in each pass, a block at a time, so that opening it takes little
// more memory than the drawing it gives; as it may change between the passes, the second checks
// what it reads as the first did.
//
// Any fault is a DxfError with the line; a half-read drawing is never returned.
#pragma once

#include "dxfgroups.h"

#include "dbmain.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace cadsim {

struct DxfDrawing {
    std::unique_ptr<AcDbDatabase> database;
    // The entities that were left out, by kind ("HATCH", "ATTRIB", "POLYLINE (polyface mesh)").
    std::map<std::string, size_t> skipped;
};

// The drawing of a DXF text; DxfError for a text that is not a sound DXF drawing.
DxfDrawing ReadDxfText(std::string_view text);
// The drawing of a DXF file; DxfError (line 0) also for a file that cannot be read.
DxfDrawing ReadDxfFile(const std::string& path);

} // namespace cadsim
