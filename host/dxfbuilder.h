// Builds a drawing from what dxflib assembles of a DXF file's groups: layers with their states
// and colours, linetypes with their dashes, text styles, registered applications, block
// definitions with their preview icons, and the entities the host models in model space, paper
// space and the blocks, each with its layer, colours, linetype, line weight and extended data, a
// text with its style, alignment and width factor, a mesh with its vertices (and faces). Entity
// points in the entity's own plane (circles, arcs, 2D polylines, texts, block references) are
// converted to world coordinates by the arbitrary-axis rule of their extrusion direction.
//
// The builder only sees the records that the reader hands to dxflib. Faults that the groups
// alone do not show (a colour that is not one, an extrusion direction of length 0, a negative
// radius, a block that is referred to but never defined or that contains itself, a mesh whose
// counts do not fit what it holds) are kept as the first error, with the line of the record that
// dxflib was completing; the drawing is then not used. What other programs write and the host can
// read unambiguously is repaired and counted (Repairs): a layer of colour 0 gets colour 7, a layer
// of linetype BYLAYER or BYBLOCK gets CONTINUOUS, a text aligned without its alignment point is
// aligned at its position, and the layers, linetypes, text styles and registered applications that
// are named but not defined are added. A circle or arc of radius 0 is kept as it is.
#pragma once

#include "dxfcodepage.h"
#include "dxfgroups.h"

#include "dbents.h"
#include "dbsymtb.h"

#include <dl_creationadapter.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cadsim {

class DxfBuilder : public DL_CreationAdapter {
public:
    DxfBuilder();

    // The code page of the file's texts (dxftext.h), which stays the caller's; null for the rule
    // of drawings without one.
    void SetCodePage(const DxfCodePage* codePage) { m_codePage = codePage; }
    // What the builder needs of a record's groups beyond what dxflib hands over.
    struct RecordFacts {
        size_t line = 0;            // the line of its group 0, for messages
        bool linetypeGiven = false; // it has a linetype (group 6)
        int lineWeight = -1;        // its line weight (group 370; dxflib mixes it with 39)
        int flags = 0;              // group 70
        // Groups 71 to 75: a mesh's sizes (or counts), densities and surface; a face's vertices.
        std::array<long long, 5> counts{};
        std::optional<dbmodel::XData> xdata; // its extended data, when the host keeps it
    };
    // The facts of the record whose end dxflib reaches next.
    void SetRecord(const RecordFacts& facts) {
        m_record = facts;
        m_line = facts.line;
    }
    bool Failed() const { return m_error.has_value(); }
    // Resolves the block references and hands over the drawing; DxfError for the first fault.
    std::unique_ptr<AcDbDatabase> Finish();
    // What was repaired, one line per kind of repair ("read 2 layers of colour 0 as colour 7");
    // complete after Finish.
    std::vector<std::string> Repairs() const;
    // The preview icons of blocks that the file does not define (or of layouts), which are left
    // out; complete after Finish.
    size_t LostPreviewIcons() const { return m_lostIcons; }

    // What the reader takes from the records itself: a registered application (APPID), a
    // block's preview icon (BLOCK_RECORD), a face record of a polyface mesh (which dxflib does
    // not hand on), each with the line of its record.
    void AddRegApp(const std::u16string& name, size_t line);
    void AddPreviewIcon(const std::u16string& block, std::vector<uint8_t> icon, size_t line);
    void AddFace(const RecordFacts& face);

    void addLayer(const DL_LayerData& data) override;
    void addTextStyle(const DL_StyleData& data) override;
    void addLinetype(const DL_LinetypeData& data) override;
    void addLinetypeDash(double length) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addPoint(const DL_PointData& data) override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void endSequence() override;
    void endEntity() override;
    void addInsert(const DL_InsertData& data) override;
    void addText(const DL_TextData& data) override;

private:
    struct BlockInfo {
        AcDbObjectId id;
        bool defined = false;
        size_t firstReference = 0; // the line of the first reference, 0 when none
    };
    struct Reference {
        AcDbObjectId from;
        AcDbObjectId to;
        size_t line;
    };
    // What every entity has: its layer, colours, linetype, line weight and extended data.
    struct Look {
        AcDbObjectId layer;
        int color = 256;
        int trueColor = -1;
        AcDbObjectId linetype; // null: by layer
        double linetypeScale = 1.0;
        int lineWeight = -1;
        std::optional<dbmodel::XData> xdata;
    };
    struct Face {
        std::array<long long, 4> vertices; // numbered from 1, negative before an invisible edge
        size_t line;
    };
    struct PendingPolyline {
        enum Kind { Plain, PolygonMesh, PolyFaceMesh } kind = Plain;
        bool threeD = false;
        bool closed = false;
        AcGeVector3d normal;
        double elevation = 0.0;
        std::vector<AcGePoint3d> vertices; // x, y and the bulge as z for a 2D polyline
        std::vector<int> vertexFlags;      // group 70 of each vertex
        std::vector<Face> faces;
        int flags = 0;
        std::array<long long, 5> counts{};
        Look look;
        AcDbObjectId block;
        size_t line = 0;
    };

    void Fail(const std::string& message);
    // The characters of a text of the file; a fault when it does not decode.
    std::u16string Text(const std::string& text);
    // The record of the name, added when the table has none.
    AcDbObjectId Linetype(const std::u16string& name);
    AcDbObjectId TextStyle(const std::u16string& name);
    // The look and the normal of the entity dxflib completes; false after a fault.
    bool Attributes(Look& look);
    bool Normal(AcGeVector3d& normal);
    // The block the entity belongs to: the definition being read, else model or paper space.
    AcDbObjectId Owner();
    AcDbObjectId Layer(const std::string& name);
    BlockInfo& Block(const std::u16string& name);
    void Append(AcDbEntity* entity, const Look& look, AcDbObjectId block);
    void KeepXData(AcDbObjectId entity, const dbmodel::XData& xdata);
    void FinishPolyline();
    // A mesh that cannot be read: the fault is kept and no mesh is made.
    AcDbEntity* Refused(const std::string& message);
    // The mesh of a pending polyline; null after a fault.
    AcDbEntity* PolygonMesh(const PendingPolyline& polyline);
    AcDbEntity* PolyFaceMesh(const PendingPolyline& polyline);
    void ApplyPreviewIcons();
    void CheckBlocks();

    std::unique_ptr<AcDbDatabase> m_db;
    const DxfCodePage* m_codePage = nullptr;
    std::optional<DxfError> m_error;
    RecordFacts m_record;
    size_t m_line = 0;
    AcDbObjectId m_modelSpace;
    AcDbObjectId m_paperSpace;
    bool m_inBlock = false;
    AcDbObjectId m_currentBlock; // the block whose definition is being read
    std::u16string m_layoutName; // a further layout, made when its first entity comes
    std::map<std::u16string, BlockInfo> m_blocks; // by the name in upper case
    std::map<std::string, AcDbObjectId> m_layers; // by the name as the file spells it
    std::set<std::u16string> m_definedLayers;     // in upper case
    std::set<std::u16string> m_definedLinetypes;
    std::set<std::u16string> m_definedStyles;
    std::set<std::u16string> m_namedLayers;    // named by entities, in upper case
    std::set<std::u16string> m_namedLinetypes; // named by layers and entities, in upper case
    std::set<std::u16string> m_namedStyles;    // named by texts, in upper case
    std::set<std::u16string> m_definedApps;    // by the APPID table, in upper case
    std::set<std::u16string> m_namedApps;      // by extended data, in upper case
    struct Icon {
        std::vector<uint8_t> bytes;
        size_t line;
    };
    std::map<std::u16string, Icon> m_icons; // by the block's name in upper case
    size_t m_lostIcons = 0;
    size_t m_zeroColorLayers = 0;
    size_t m_pseudoLinetypeLayers = 0;
    size_t m_unalignedTexts = 0;
    std::vector<Reference> m_references;
    std::vector<double> m_dashes;
    std::optional<PendingPolyline> m_polyline;
};

} // namespace cadsim
