// Opening a drawing from an ASCII DXF file (release R12 and later releases in their ASCII form).
//
// The file is read in two passes. The first checks every group (dxfgroups.h) and the nesting of
// sections, tables, block definitions and vertex and attribute sequences, requires the closing
// "0 EOF", and checks each count from which dxflib allocates (the vertices of a lightweight
// polyline, the dashes of a linetype) against what the record holds. Only then does the second
// pass hand the groups to dxflib, record by record, which assembles them for the builder
// (dxfbuilder.h). Records of kinds the host does not model are not handed on; the entities among
// them are counted by kind, and so are the properties of handed-on records that the host keeps
// nowhere (a thickness, a text's oblique angle, polyline widths, extended data of a kind it does
// not keep or on a vertex, the preview icons of blocks the file does not define). The reader
// itself takes what dxflib does not read: the registered applications (APPID), the blocks'
// preview icons (BLOCK_RECORD, group 310), the extended data of entities and the face records
// of polyface meshes.
//
// The first pass also reads the header's release ($ACADVER) and code page ($DWGCODEPAGE), by
// which the second decodes the file's texts (dxftext.h); a name or text of a record the host
// reads that does not decode is a fault of its line. An ENDSEC outside any section, as old
// files have one after their header, is passed over with a note of its line.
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
#include <vector>

namespace cadsim {

// Something the reader did that the drawing's user should know: the line it concerns (0 for
// the drawing as a whole) and what it says ("read 2 layers of colour 0 as colour 7").
struct DxfNote {
    size_t line = 0;
    std::string text;
};

struct DxfDrawing {
    std::unique_ptr<AcDbDatabase> database;
    // The entities that were left out, by kind ("HATCH", "ATTRIB", "POLYLINE (spline-fit)").
    std::map<std::string, size_t> skipped;
    // The properties of modelled entities that were left out, by property ("the thickness",
    // "the oblique angle", "the widths", "the extended data", "the preview icon"), each with the
    // number of entities that had it (of polylines for the widths, of blocks for the icons).
    std::map<std::string, size_t> lost;
    // What the reader repaired or passed over in an otherwise sound drawing.
    std::vector<DxfNote> repairs;
    // True when saving the drawing over its file would lose what the file holds.
    bool Incomplete() const { return !skipped.empty() || !lost.empty(); }
};

// The drawing of a DXF text; DxfError for a text that is not a sound DXF drawing.
DxfDrawing ReadDxfText(std::string_view text);
// The drawing of a DXF file, read `blockSize` bytes at a time (dxfgroups.h); DxfError (line 0)
// also for a file that cannot be read.
DxfDrawing ReadDxfFile(const std::string& path, size_t blockSize = kDxfBlockSize);

} // namespace cadsim
