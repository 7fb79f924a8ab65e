// The drawing view and its picture: visible layers only, in their colours, fitted with a margin.
#include "drawingview.h"
#include "dxfread.h"
#include "plot.h"
#include "plotfont.h"

#include "commandline.h"
#include "dbents.h"
#include "drawingtools.h"
#include "ezdxfcheck.h"
#include "hostsession.h"
#include "tempdir.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// What a walk of the view hands over: copies of its items, their pieces and their extents,
// beside the view's own count.
struct Collected : cadsim::ViewSink {
    void Item(const cadsim::ViewItem& item) override {
        items.push_back(item);
        walked += cadsim::PiecesOf(item);
        extents.Item(item);
    }
    std::vector<cadsim::ViewItem> items;
    cadsim::ViewExtents extents;
    uint64_t walked = 0;
    uint64_t pieces = 0; // the view's count
};

Collected Collect(const AcDbDatabase& db) {
    const cadsim::DrawingView view(db);
    Collected collected;
    view.Walk(collected);
    collected.pieces = view.Pieces();
    EXPECT_EQ(collected.walked, collected.pieces) << "the count is what the walk draws";
    return collected;
}

class DrawingViewTest : public HostSession {
protected:
    // A layer of that colour, and its state.
    void Layer(const char16_t* name, int color,
               dbmodel::LayerChange change = dbmodel::LayerChange::On) {
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(acdbOpenObject(layer, dbmodel::EnsureLayer(name), AcDb::kForWrite), Acad::eOk);
        layer->setColorIndex(color);
        layer->close();
        dbmodel::ChangeLayer(name, change);
    }
    AcDbObjectId Line(double y, const char16_t* layer, int color = 256,
                      const char16_t* block = u"*Model_Space") {
        auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(100, y, 0));
        line->setColorIndex(color);
        return dbmodel::AddEntity(line, layer, block);
    }
    bool Plot(const std::string& path, std::string& error,
              const cadsim::PlotOptions& options = {}) {
        notes.clear();
        return cadsim::PlotDrawing(*Db(), path, options, error, notes);
    }
    std::vector<std::string> notes;

    void Insert(const char16_t* layer, int color, double x) {
        auto* insert = new AcDbBlockReference(AcGePoint3d(x, 0, 0), dbmodel::EnsureBlock(u"B"));
        insert->setColorIndex(color);
        dbmodel::AddEntity(insert, layer);
    }
};

TEST_F(DrawingViewTest, ShowsVisibleLayersInTheirColours) {
    Layer(u"Rot", 1);
    Layer(u"Gruen", 3, dbmodel::LayerChange::Off);
    Layer(u"Blau", 5, dbmodel::LayerChange::Freeze);
    Layer(u"Gelb", 2, dbmodel::LayerChange::Lock);
    Line(0, u"Rot");
    Line(10, u"Gruen");
    Line(20, u"Blau");
    Line(30, u"Gelb");
    Line(40, u"Rot", 4);
    dbmodel::EraseEntity(Line(50, u"Rot"));
    // A block with a line on layer 0 coloured by block, and one on a layer of its own.
    dbmodel::EnsureBlock(u"B");
    Line(-10, u"0", 0, u"B");
    Line(-20, u"Rot", 256, u"B");
    Insert(u"Gelb", 6, 0);  // both lines, the first in the reference's colour
    Insert(u"Gruen", 6, 0); // a reference on a layer that is off: only the line on "Rot"
    Insert(u"Blau", 6, 0);  // a reference on a frozen layer: nothing

    const Collected view = Collect(*Db());
    std::vector<std::pair<double, cadsim::ViewColor>> shown;
    for (const cadsim::ViewItem& item : view.items)
        shown.emplace_back(item.points.front().y, item.color);
    const std::vector<std::pair<double, cadsim::ViewColor>> expected = {
        {0, cadsim::AciColor(1)},   {30, cadsim::AciColor(2)},  {40, cadsim::AciColor(4)},
        {-10, cadsim::AciColor(6)}, {-20, cadsim::AciColor(1)}, {-20, cadsim::AciColor(1)}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(view.extents.minX, 0);
    EXPECT_EQ(view.extents.maxX, 100);
    EXPECT_EQ(view.extents.minY, -20);
    EXPECT_EQ(view.extents.maxY, 40);
    EXPECT_EQ(view.pieces, 6u);
}

// The pixels of a picture close to a pure colour (lines are drawn smooth), and the box around
// them.
struct Found {
    int count = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

Found Pixels(cairo_surface_t* png, uint32_t rgb) {
    const auto near = [](uint32_t pixel, uint32_t target, int shift) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        return ((target >> shift) & 0xFF) ? a > 180 : a < 120;
    };
    Found f;
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    const int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            if (!near(pixel, rgb, 16) || !near(pixel, rgb, 8) || !near(pixel, rgb, 0)) continue;
            ++f.count;
            f.minX = std::min(f.minX, x), f.maxX = std::max(f.maxX, x);
            f.minY = std::min(f.minY, y), f.maxY = std::max(f.maxY, y);
        }
    }
    return f;
}

// However large its angles, an arc is drawn over its sweep of at most a turn, from its start
// point to its end point; the drawing keeps the angles as they were.
TEST_F(DrawingViewTest, ArcsAreDrawnOverTheirSweepWhateverTheirAngles) {
    const struct {
        double start, end;
        uint64_t pieces;
    } cases[] = {{0.5, 2.0, 23}, {5.9, 0.2, 9},   {1e20, 1e20 + M_PI / 2, 0}, {-1e20, 1e20, 0},
                 {1.0, 1.0, 96}, {0.0, 1e300, 0}, {-7.0 * M_PI, 7.5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
        auto* arc = new AcDbArc(AcGePoint3d(10, 20, 0), AcGeVector3d::kZAxis, 5.0, c.start, c.end);
        const AcGePoint3d start = arc->startPoint(), end = arc->endPoint();
        dbmodel::AddEntity(arc, u"0");
        const Collected view = Collect(*Db());
        ASSERT_EQ(view.items.size(), 1u);
        const std::vector<cadsim::ViewPoint>& points = view.items[0].points;
        EXPECT_LE(view.pieces, 96u);
        if (c.pieces) {
            EXPECT_EQ(view.pieces, c.pieces);
        }
        EXPECT_NEAR(points.front().x, start.x, 1e-9);
        EXPECT_NEAR(points.front().y, start.y, 1e-9);
        EXPECT_NEAR(points.back().x, end.x, 1e-9);
        EXPECT_NEAR(points.back().y, end.y, 1e-9);
        for (const cadsim::ViewPoint& p : points)
            EXPECT_NEAR(std::hypot(p.x - 10, p.y - 20), 5.0, 1e-9);
        EXPECT_EQ(arc->startAngle(), c.start);
        EXPECT_EQ(arc->endAngle(), c.end);
    }
}

TEST_F(DrawingViewTest, ShapesOfRadiusZeroAndPolylinesWithoutVerticesDrawNothing) {
    dbmodel::AddEntity(new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 0.0), u"0");
    dbmodel::AddEntity(new AcDbArc(AcGePoint3d(3, 4, 0), AcGeVector3d::kZAxis, 0.0, 0.1, 1.0),
                       u"0");
    dbmodel::AddEntity(new AcDbPolyline, u"0");
    dbmodel::AddEntity(new AcDb3dPolyline, u"0");
    auto* single = new AcDbPolyline;
    single->addVertex(7, 7);
    dbmodel::AddEntity(single, u"0");
    Line(5, u"0");
    const Collected view = Collect(*Db());
    ASSERT_EQ(view.items.size(), 2u);
    EXPECT_EQ(view.items[0].points.size(), 1u) << "a polyline of one vertex is a dot";
    EXPECT_EQ(view.items[1].points.front().y, 5.0);
    TempDir dir;
    std::string error;
    EXPECT_TRUE(Plot(dir.PathOf("view.png"), error)) << error;
}

// A polyface mesh shows the visible edges of its faces, a polygon mesh the rows and columns of
// its grid, closed where it is closed; a grid its vertices do not fill shows nothing.
TEST_F(DrawingViewTest, MeshesShowTheirVisibleEdgesAndTheirGrid) {
    auto* faces = new AcDbPolyFaceMesh;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0),
          AcGePoint3d(0, 10, 0), AcGePoint3d(5, 5, 9)})
        faces->appendVertex(new AcDbPolyFaceMeshVertex(p));
    faces->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, -4)); // the edge from 4 to 1 hidden
    faces->appendFaceRecord(new AcDbFaceRecord(1, 2, 5, 0));
    faces->appendFaceRecord(new AcDbFaceRecord(1, 9, 0, 0)); // a vertex the mesh lacks
    dbmodel::AddEntity(faces, u"0");
    AcGePoint3dArray points;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            points.append(AcGePoint3d(20 + j, i, 0));
    dbmodel::AddEntity(new AcDbPolygonMesh(AcDb::kSimpleMesh, 3, 4, points, false, true), u"0");
    points.setLogicalLength(11);
    dbmodel::AddEntity(new AcDbPolygonMesh(AcDb::kSimpleMesh, 3, 4, points, true, true), u"0");
    const Collected view = Collect(*Db());
    ASSERT_EQ(view.items.size(), 6u + 7u);
    const auto edge = [](const cadsim::ViewItem& item) {
        return std::vector<double>{item.points[0].x, item.points[0].y, item.points[1].x,
                                   item.points[1].y};
    };
    EXPECT_EQ(edge(view.items[0]), (std::vector<double>{0, 0, 10, 0}));
    EXPECT_EQ(edge(view.items[2]), (std::vector<double>{10, 10, 0, 10}));
    EXPECT_EQ(edge(view.items[5]), (std::vector<double>{5, 5, 0, 0}));
    for (size_t k = 6; k < 9; ++k) {
        EXPECT_EQ(view.items[k].points.size(), 5u) << "a row closed in N";
        EXPECT_EQ(view.items[k].points.back().x, view.items[k].points.front().x);
    }
    for (size_t k = 9; k < 13; ++k)
        EXPECT_EQ(view.items[k].points.size(), 3u) << "a column open in M";
    EXPECT_EQ(view.pieces, 6u + 3 * 4 + 4 * 2);
}

// Blocks nested `depth` deep, each holding `width` references to the next; the innermost
// holds a line; model space holds one reference to the outermost.
void Nest(int depth, int width) {
    dbmodel::EnsureBlock(u"B0");
    dbmodel::AddEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), u"0", u"B0");
    for (int k = 1; k <= depth; ++k) {
        const std::u16string name = u"B" + hostcore::ToUtf16(std::to_string(k));
        const AcDbObjectId inner =
            dbmodel::EnsureBlock(u"B" + hostcore::ToUtf16(std::to_string(k - 1)));
        dbmodel::EnsureBlock(name);
        for (int i = 0; i < width; ++i)
            dbmodel::AddEntity(new AcDbBlockReference(AcGePoint3d(0, i, 0), inner), u"0", name);
    }
    dbmodel::AddEntity(
        new AcDbBlockReference(
            AcGePoint3d(), dbmodel::EnsureBlock(u"B" + hostcore::ToUtf16(std::to_string(depth)))),
        u"0");
}

// 14 levels of 4 references each are 4^14 lines: the view counts them without walking them
// and the picture is refused before anything is written.
TEST_F(DrawingViewTest, AViewOfMorePiecesThanTheLimitIsRefusedBeforeAnythingIsWritten) {
    Nest(14, 4);
    EXPECT_EQ(cadsim::DrawingView(*Db()).Pieces(), uint64_t{1} << 28);
    TempDir dir;
    const std::string path = dir.WriteFile("view.png", "the earlier picture\n");
    std::string error;
    EXPECT_FALSE(Plot(path, error));
    EXPECT_EQ(error, "it would draw 268435456 pieces, more than the limit of 20000000 "
                     "(cadsim --plot-limit)");
    EXPECT_EQ(ReadText(path), "the earlier picture\n");
    // The limit is the caller's.
    cadsim::PlotOptions options;
    options.pieceLimit = uint64_t{1} << 28;
    hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
    Nest(2, 3);
    options.pieceLimit = 8;
    EXPECT_FALSE(Plot(path, error, options));
    options.pieceLimit = 9;
    EXPECT_TRUE(Plot(path, error, options)) << error;
}

TEST_F(DrawingViewTest, ReferencesNestedDeeperThanTheViewFollowsAreLeftOutAndSaid) {
    TempDir dir;
    std::string error;
    Nest(cadsim::kMaxNesting - 1, 1);
    EXPECT_EQ(Collect(*Db()).pieces, 1u);
    ASSERT_TRUE(Plot(dir.PathOf("view.png"), error)) << error;
    EXPECT_TRUE(notes.empty());
    hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
    Nest(cadsim::kMaxNesting, 2);
    const cadsim::DrawingView view(*Db());
    EXPECT_EQ(view.Pieces(), 0u);
    EXPECT_EQ(view.TooDeep(), uint64_t{1} << 16);
    ASSERT_TRUE(Plot(dir.PathOf("view.png"), error)) << error;
    EXPECT_EQ(notes,
              std::vector<std::string>{"left out 65536 block references nested deeper than 16"});
}

// Pieces are clipped to the window before cairo sees them: a line through the window from far
// away is drawn across the whole frame, one beside it not at all.
TEST_F(DrawingViewTest, AWindowShowsWhatLiesInItWhateverLiesOutside) {
    Layer(u"Rot", 1);
    Layer(u"Gruen", 3);
    Layer(u"Blau", 5);
    dbmodel::AddEntity(new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(90, 90, 0)), u"Rot");
    dbmodel::AddEntity(new AcDbLine(AcGePoint3d(-1e300, 50, 0), AcGePoint3d(1e300, 50, 0)),
                       u"Gruen");
    dbmodel::AddEntity(new AcDbLine(AcGePoint3d(1e6, 0, 0), AcGePoint3d(1e6, 100, 0)), u"Blau");
    TempDir dir;
    std::string error;
    cadsim::PlotOptions options;
    options.window = cadsim::PlotWindow{100, 100, 0, 0};
    const std::string png = dir.PathOf("window.png");
    ASSERT_TRUE(Plot(png, error, options)) << error;
    EXPECT_TRUE(notes.empty());
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    const Found red = Pixels(picture, 0xFF0000), green = Pixels(picture, 0x00FF00);
    // The window's height fills the frame: its 100 units are the page's height less margins.
    EXPECT_GT(red.maxY - red.minY, 0.75 * (1190 - 144));
    EXPECT_GT(green.minX, 70);
    EXPECT_LT(green.minX, 80);
    EXPECT_GT(green.maxX, 1684 - 80);
    EXPECT_EQ(Pixels(picture, 0x0000FF).count, 0);
    cairo_surface_destroy(picture);
}

// Coordinates near the largest double, and arcs at huge angles, still give a picture.
TEST_F(DrawingViewTest, HugeCoordinatesAndAnglesStillGiveAPicture) {
    Layer(u"Rot", 1);
    dbmodel::AddEntity(new AcDbPoint(AcGePoint3d(1.7e308, -1.7e308, 0)), u"Rot");
    dbmodel::AddEntity(new AcDbLine(AcGePoint3d(-1.7e308, 0, 0), AcGePoint3d(1.7e308, 0, 0)),
                       u"Rot");
    dbmodel::AddEntity(new AcDbArc(AcGePoint3d(), AcGeVector3d::kZAxis, 1e300, 1e20, -1e20),
                       u"Rot");
    TempDir dir;
    std::string error;
    const std::string png = dir.PathOf("huge.png");
    ASSERT_TRUE(Plot(png, error)) << error;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    const Found red = Pixels(picture, 0xFF0000);
    EXPECT_GT(red.maxX - red.minX, 1200);
    cairo_surface_destroy(picture);
}

// A text of another program is drawn as a CAD program shows it: its control codes and
// multibyte escapes decoded; the drawing keeps the text as it was.
TEST(DrawingViewTexts, TextsAreShownAsACadProgramShowsThem) {
    TempDir dir;
    const std::string path = dir.PathOf("special.dxf");
    ASSERT_EQ(MakeEzdxfCase("special", path).status, 0);
    const cadsim::DxfDrawing drawing = cadsim::ReadDxfFile(path);
    const Collected view = Collect(*drawing.database);
    ASSERT_EQ(view.items.size(), 2u);
    EXPECT_EQ(view.items[0].text, u"Ø50 ° ±0.5 100%");
    EXPECT_EQ(view.items[1].text, u"あ");
    const std::vector<std::string> listed = [&] {
        hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
        return dbmodel::ListEntities(*drawing.database);
    }();
    hostcore::SetDrawing(nullptr);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_NE(listed[0].find("\"%%c50 %%D %%p0.5 100%%%\""), std::string::npos) << listed[0];
    EXPECT_NE(listed[1].find("\"\\M+182A0\""), std::string::npos) << listed[1];
}

TEST(PictureFonts, TextsAreDrawnInAFontThatHasTheirCharacters) {
    EXPECT_EQ(cadsim::FontFamilyFor(u"Lageplan Ø50 ±0.5 °"), "sans-serif");
    for (const std::u16string text : {u"中文文字", u"ひらがな", u"한국어"}) {
        SCOPED_TRACE(hostcore::ToUtf8(text));
        const std::string family = cadsim::FontFamilyFor(text);
        ASSERT_NE(family, "sans-serif") << "no font for Chinese, Japanese and Korean";
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* font = FcFontMatch(nullptr, pattern, &result);
        FcCharSet* set = nullptr;
        ASSERT_EQ(FcPatternGetCharSet(font, FC_CHARSET, 0, &set), FcResultMatch);
        for (const char16_t c : text)
            EXPECT_TRUE(FcCharSetHasChar(set, c)) << static_cast<int>(c);
        FcPatternDestroy(font);
        FcPatternDestroy(pattern);
    }
}

TEST(AciColors, TheFirstNineAreTheStandardOnesAndWhiteIsBlackOnPaper) {
    EXPECT_EQ(cadsim::AciColor(1), (cadsim::ViewColor{1, 0, 0}));
    EXPECT_EQ(cadsim::AciColor(3), (cadsim::ViewColor{0, 1, 0}));
    EXPECT_EQ(cadsim::AciColor(5), (cadsim::ViewColor{0, 0, 1}));
    EXPECT_EQ(cadsim::AciColor(7), (cadsim::ViewColor{0, 0, 0}));
    EXPECT_EQ(cadsim::AciColor(10), (cadsim::ViewColor{1, 0, 0}));
    EXPECT_EQ(cadsim::AciColor(11), (cadsim::ViewColor{1, 0.5, 0.5}));
}

TEST_F(DrawingViewTest, ThePictureFitsTheVisibleDrawingIntoThePageWithAMargin) {
    Layer(u"Rot", 1);
    Layer(u"Gruen", 3, dbmodel::LayerChange::Off);
    dbmodel::AddEntity(
        new AcDbLine(AcGePoint3d(2600000, 1200000, 0), AcGePoint3d(2600200, 1200100, 0)), u"Rot");
    dbmodel::AddEntity(
        new AcDbLine(AcGePoint3d(2600000, 1200100, 0), AcGePoint3d(2600200, 1200000, 0)), u"Gruen");
    TempDir dir;
    std::string error;
    const std::string png = dir.PathOf("view.png");
    ASSERT_TRUE(Plot(png, error)) << error;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 1684);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 1190);
    const Found red = Pixels(picture, 0xFF0000);
    EXPECT_GT(red.count, 1000);
    EXPECT_EQ(Pixels(picture, 0x00FF00).count, 0);
    // The line spans the frame's width less its margins, and keeps clear of the page's edge.
    EXPECT_GT(red.minX, 72);
    EXPECT_LT(red.maxX, 1684 - 72);
    EXPECT_GT(red.maxX - red.minX, 1200);
    EXPECT_GT(red.minY, 72);
    EXPECT_LT(red.maxY, 1190 - 72);
    cairo_surface_destroy(picture);

    for (const auto& [name, signature] :
         {std::pair{"view.svg", "<?xml"}, std::pair{"view.PDF", "%PDF-"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Plot(dir.PathOf(name), error)) << error;
        EXPECT_EQ(ReadText(dir.PathOf(name)).rfind(signature, 0), 0u);
    }
    EXPECT_FALSE(Plot(dir.PathOf("none/view.pdf"), error));
    EXPECT_FALSE(error.empty());
}

TEST_F(DrawingViewTest, AnEmptyDrawingStillGivesAPicture) {
    TempDir dir;
    std::string error;
    EXPECT_TRUE(Plot(dir.PathOf("empty.png"), error)) << error;
}

} // namespace
