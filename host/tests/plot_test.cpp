// The drawing view and its picture: visible layers only, in their colours, fitted with a margin.
#include "drawingview.h"
#include "plot.h"

#include "dbents.h"
#include "drawingtools.h"
#include "hostsession.h"
#include "tempdir.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace {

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

    const cadsim::DrawingView view = cadsim::ViewOfModelSpace(*Db());
    std::vector<std::pair<double, cadsim::ViewColor>> shown;
    for (const cadsim::ViewItem& item : view.items)
        shown.emplace_back(item.points.front().y, item.color);
    const std::vector<std::pair<double, cadsim::ViewColor>> expected = {
        {0, cadsim::AciColor(1)},   {30, cadsim::AciColor(2)},  {40, cadsim::AciColor(4)},
        {-10, cadsim::AciColor(6)}, {-20, cadsim::AciColor(1)}, {-20, cadsim::AciColor(1)}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(view.minX, 0);
    EXPECT_EQ(view.maxX, 100);
    EXPECT_EQ(view.minY, -20);
    EXPECT_EQ(view.maxY, 40);
}

TEST(AciColors, TheFirstNineAreTheStandardOnesAndWhiteIsBlackOnPaper) {
    EXPECT_EQ(cadsim::AciColor(1), (cadsim::ViewColor{1, 0, 0}));
    EXPECT_EQ(cadsim::AciColor(3), (cadsim::ViewColor{0, 1, 0}));
    EXPECT_EQ(cadsim::AciColor(5), (cadsim::ViewColor{0, 0, 1}));
    EXPECT_EQ(cadsim::AciColor(7), (cadsim::ViewColor{0, 0, 0}));
    EXPECT_EQ(cadsim::AciColor(10), (cadsim::ViewColor{1, 0, 0}));
    EXPECT_EQ(cadsim::AciColor(11), (cadsim::ViewColor{1, 0.5, 0.5}));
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
    ASSERT_TRUE(cadsim::PlotDrawing(*Db(), png, error)) << error;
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
        ASSERT_TRUE(cadsim::PlotDrawing(*Db(), dir.PathOf(name), error)) << error;
        EXPECT_EQ(ReadText(dir.PathOf(name)).rfind(signature, 0), 0u);
    }
    EXPECT_FALSE(cadsim::PlotDrawing(*Db(), dir.PathOf("none/view.pdf"), error));
    EXPECT_FALSE(error.empty());
}

TEST_F(DrawingViewTest, AnEmptyDrawingStillGivesAPicture) {
    TempDir dir;
    std::string error;
    EXPECT_TRUE(cadsim::PlotDrawing(*Db(), dir.PathOf("empty.png"), error)) << error;
}

} // namespace
