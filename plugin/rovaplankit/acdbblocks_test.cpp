#include "acdbblocks.h"

#include "drawingtools.h"
#include "hostsession.h"
#include "testdib.h"
#include "testentities.h"
#include "winseam_drawing.h"
#include "winutf.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class Blocks : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        hostcore::InstallSampleDrawing();
    }
    size_t ModelSpaceCount() {
        size_t n = 0;
        for (const Listed& e : ParseListing(dbmodel::ListEntities()))
            n += e.owner == "*Model_Space";
        return n;
    }
};

std::vector<std::string> Names(const CStringArray& names) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(winimpl::Utf16ToUtf8(names[i].GetString()));
    return out;
}

// The icon of a 2 x 2 DIB of 8 bits: red, green on top of blue, white.
AcDbBlockTableRecord::PreviewIcon Icon(DWORD sizeImage = 0, size_t cut = 0) {
    std::vector<BYTE> bytes =
        DibBytes(DibHeader(2, 2, 8, 4, sizeImage),
                 {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}},
                 {2, 3, 0, 0, 0, 1, 0, 0});
    AcDbBlockTableRecord::PreviewIcon icon;
    for (size_t i = 0; i + cut < bytes.size(); ++i)
        icon.append(bytes[i]);
    return icon;
}

void SetIcon(const std::u16string& block, const AcDbBlockTableRecord::PreviewIcon& icon) {
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, dbmodel::EnsureBlock(block), AcDb::kForWrite), Acad::eOk);
    record->setPreviewIcon(icon);
    record->close();
}

TEST_F(Blocks, TheNamesOfBlocksLeaveOutLayoutsAndErasedBlocks) {
    dbmodel::EnsureBlock(u"Schacht");
    AcDbBlockTableRecord* gone = nullptr;
    ASSERT_EQ(acdbOpenObject(gone, dbmodel::EnsureBlock(u"Weg"), AcDb::kForWrite), Acad::eOk);
    gone->erase();
    gone->close();
    CStringArray names;
    EXPECT_EQ(GetBlockNames(names), 2);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"Baum", "Schacht"}));
    EXPECT_EQ(transcript, "");
}

TEST_F(Blocks, TheNamesOfBlocksReportWhatFails) {
    const struct {
        const char* fault;
        bool holdTree; // the block "Baum" open for write elsewhere
        const char* printed;
        std::vector<std::string> names;
    } cases[] = {
        {"no-database", false, "** Alert: No database!\n", {}},
        {"no-block-table", false, "** Alert: Failed to get block table!\n", {}},
        {"no-model-space", false, "Failed to get block table record!", {}},
        {"no-iterator", false, "Failed to get pBlockTableIterator! 5", {}},
        {nullptr, true, "Failed to get AcDbBlockTableRecord! 82", {"Schacht"}},
    };
    dbmodel::EnsureBlock(u"Schacht");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        transcript.clear();
        AcDbBlockTableRecord* tree = nullptr;
        if (c.holdTree) {
            ASSERT_EQ(acdbOpenObject(tree, dbmodel::EnsureBlock(u"Baum"), AcDb::kForWrite),
                      Acad::eOk);
        }
        if (c.fault) hostcore::SetFault(c.fault, true);
        CStringArray names;
        EXPECT_EQ(GetBlockNames(names), static_cast<INT_PTR>(c.names.size()));
        if (c.fault) hostcore::SetFault(c.fault, false);
        if (tree) tree->close();
        EXPECT_EQ(Names(names), c.names);
        EXPECT_EQ(transcript, c.printed);
    }
}

TEST_F(Blocks, AReferenceIsInsertedTransformedOnItsLayer) {
    const Eigen::Matrix4d m =
        (Eigen::Translation3d(100, 200, 5) * Eigen::AngleAxisd(0.5, Eigen::Vector3d::UnitZ()) *
         Eigen::Scaling(2.0))
            .matrix();
    const size_t before = ModelSpaceCount();
    EXPECT_EQ(InsertBlockReference(u"baum", FromEigen(m), u"Vermessung"), 1);
    EXPECT_EQ(InsertBlockReference(u"Baum", FromEigen(m), nullptr), 1);
    EXPECT_EQ(transcript, "");
    std::vector<Listed> inModelSpace;
    for (const Listed& e : ParseListing(dbmodel::ListEntities()))
        if (e.owner == "*Model_Space") inModelSpace.push_back(e);
    ASSERT_EQ(inModelSpace.size(), before + 2);
    const Listed& onLayer = inModelSpace[inModelSpace.size() - 2];
    const Listed& onCurrent = inModelSpace.back();
    EXPECT_EQ(onLayer.kind, "insert");
    EXPECT_EQ(onLayer.layer, "Vermessung");
    EXPECT_EQ(onCurrent.layer, "0");
    EXPECT_EQ(onCurrent.rest, (std::vector<std::string>{"block=Baum"}));
    EXPECT_LE((onCurrent.points[0] - Eigen::Vector3d(100, 200, 5)).norm(), 1e-6);
}

TEST_F(Blocks, AReferenceThatIsRefusedIsNotInserted) {
    Eigen::Matrix4d stretch = Eigen::Matrix4d::Identity();
    stretch(0, 0) = 2.0;
    const struct {
        const char* what;
        const ACHAR* block;
        Eigen::Matrix4d matrix;
        const ACHAR* layer;
        const char* fault;
        const char* printed;
    } cases[] = {
        {"a missing block", u"Fehlt", Eigen::Matrix4d::Identity(), nullptr, nullptr,
         "Failed to get AcDbBlockTableRecord! 7"},
        {"a null name", nullptr, Eigen::Matrix4d::Identity(), nullptr, nullptr,
         "Failed to get AcDbBlockTableRecord! 3"},
        {"a layout", u"*Paper_Space", Eigen::Matrix4d::Identity(), nullptr, nullptr,
         "AutoCAD ERROR: 158 - Acad::eSelfReference : InsertBlockReference\n"},
        {"a non-uniform scale", u"Baum", stretch, nullptr, nullptr,
         "AutoCAD ERROR: 143 - Acad::eCannotScaleNonUniformly : InsertBlockReference\n"},
        {"a layer the drawing lacks", u"Baum", Eigen::Matrix4d::Identity(), u"Fehlt", nullptr,
         "AutoCAD ERROR: 7 - Acad::eKeyNotFound : InsertBlockReference\n"},
        {"model space refuses it", u"Baum", Eigen::Matrix4d::Identity(), nullptr, "append-fails",
         "AutoCAD ERROR: 5 - Acad::eOutOfMemory : InsertBlockReference\n"},
        {"no database", u"Baum", Eigen::Matrix4d::Identity(), nullptr, "no-database",
         "** Alert: No database!\n"},
        {"no block table", u"Baum", Eigen::Matrix4d::Identity(), nullptr, "no-block-table",
         "** Alert: Failed to get block table!\n"},
    };
    const size_t before = ModelSpaceCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        if (c.fault) hostcore::SetFault(c.fault, true);
        EXPECT_EQ(InsertBlockReference(c.block, FromEigen(c.matrix), c.layer), 0);
        if (c.fault) hostcore::SetFault(c.fault, false);
        EXPECT_EQ(transcript, c.printed);
        EXPECT_EQ(ModelSpaceCount(), before);
    }
}

TEST_F(Blocks, APreviewIconBecomesABitmapOfItsPixels) {
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255),
                   white = RGB(255, 255, 255);
    const struct {
        const char* what;
        AcDbBlockTableRecord::PreviewIcon icon;
        bool made;
    } cases[] = {
        {"an icon without an image size", Icon(), true},
        {"an icon with its image size", Icon(8), true},
        {"an icon whose image size is too small", Icon(4), false},
        {"an icon cut short", Icon(0, 1), false},
        {"an icon of no more than a part of a header", Icon(0, 30), false},
        {"no icon", AcDbBlockTableRecord::PreviewIcon(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetIcon(u"Baum", c.icon);
        HBITMAP bitmap = GetBlockPreviewBitmap(u"Baum");
        EXPECT_EQ(bitmap != nullptr, c.made);
        if (!bitmap) continue;
        EXPECT_EQ(winseam::BitmapPixels(bitmap), (std::vector<COLORREF>{red, green, blue, white}));
        DeleteObject(bitmap);
    }
    EXPECT_EQ(GetBlockPreviewBitmap(u"Fehlt"), nullptr);
    SetIcon(u"Baum", Icon());
    hostcore::SetFault("no-database", true);
    EXPECT_EQ(GetBlockPreviewBitmap(u"Baum"), nullptr);
    hostcore::SetFault("no-database", false);
}

TEST_F(Blocks, TheDumpListsEveryEntityAndItsSecondOpen) {
    hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
    const AcDbObjectId line =
        dbmodel::AddEntity(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)), u"0");
    const AcDbObjectId point = dbmodel::AddEntity(new AcDbPoint(AcGePoint3d()), u"0");
    DumpModelSpace();
    const auto lineOf = [](AcDbObjectId id, const char* kind) {
        char text[64];
        std::snprintf(text, sizeof text, "Object Id %llx, handle ",
                      static_cast<unsigned long long>(id.asOldId()));
        AcDbEntity* e = nullptr;
        acdbOpenAcDbEntity(e, id, AcDb::kForRead);
        const std::string handle = e->objectHandle().text();
        e->close();
        std::string klass = kind;
        klass.resize(15, ' ');
        return text + handle + ", class " + klass + " AcDb::kForWrite: 81\n";
    };
    EXPECT_EQ(transcript, lineOf(line, "AcDbLine") + lineOf(point, "AcDbPoint"));
}

} // namespace
