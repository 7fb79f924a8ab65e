// A drawing that the host opened from DXF, transformed as a whole by the plug-in's connector and
// saved, read back by ezdxf: every point where the similarity puts it.
#include "dxfread.h"
#include "dxfwrite.h"

#include "acdbconnector.h"
#include "commandline.h"
#include "dbmodel.h"
#include "ezdxfcheck.h"
#include "session.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// scale * R(angle about axis) * p + shift.
AcGeMatrix3d Similarity(const AcGeVector3d& axis, double angle, double scale,
                        const AcGeVector3d& shift) {
    // The rightmost factor acts first, so a point is rotated, then scaled, then moved, and the
    // shift itself is neither turned nor scaled: with scale 1.75 and shift (-30, 45.5, 12) the
    // origin lands on (-30, 45.5, 12).
    return AcGeMatrix3d::translation(shift) * AcGeMatrix3d::scaling(scale) *
           AcGeMatrix3d::rotation(angle, axis);
}

class TransformedDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        hostcore::SetOutputSink([this](const std::string& text) { transcript += text; });
    }
    void TearDown() override {
        // Counted while the drawing is still set, so an object that a test left open is reported
        // before the database is let go.
        EXPECT_EQ(dbmodel::OpenObjectCount(), 0);
        // The sink holds this fixture's address, so it is detached before the fixture and its
        // transcript are destroyed.
        hostcore::SetOutputSink(nullptr);
        hostcore::SetDrawing(nullptr);
    }
    std::string transcript;
};

TEST_F(TransformedDrawing, EzdxfFindsEveryPointAtTheSimilaritysImage) {
    const struct {
        const char* name;
        bool r12;
        AcGeMatrix3d matrix;
    } cases[] = {
        {"turned in the plane onto survey coordinates", false,
         Similarity(AcGeVector3d::kZAxis, 0.52, 1.0, AcGeVector3d(2600100.0, 1200200.0, 420.0))},
        {"tilted and scaled in space", false,
         Similarity(AcGeVector3d(1.0, -2.0, 0.5), 0.8, 1.75, AcGeVector3d(-30.0, 45.5, 12.0))},
        {"a release 12 drawing tilted onto survey coordinates", true,
         Similarity(AcGeVector3d(0.3, 0.1, 1.0), -2.2, 0.999, AcGeVector3d(5e6, 1e6, 300.0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string before = dir.PathOf("before.dxf"), after = dir.PathOf("after.dxf");
        const ProcessResult made = MakeEzdxfDrawing(before, c.r12);
        ASSERT_EQ(made.status, 0) << made.out << made.err;

        cadsim::DxfDrawing drawing = cadsim::ReadDxfFile(before);
        // The host takes over the database here. From now on it is reached through
        // hostcore::Drawing(), and TransformDrawing, which is given only a matrix, works on that
        // current drawing.
        hostcore::SetDrawing(std::move(drawing.database));
        TransformDrawing(c.matrix);
        std::string error;
        ASSERT_TRUE(cadsim::WriteDxfFile(*hostcore::Drawing(), after, error)) << error;
        EXPECT_NE(transcript.find("Zeichenelemente transformiert"), std::string::npos);

        const ProcessResult check = CheckTransformedDrawing(before, after, c.matrix);
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        // A zero status alone is not enough: the output must also show that the comparison got as
        // far as its report.
        EXPECT_NE(check.out.find("entities compared"), std::string::npos) << check.out;
        // Otherwise the next case could find this case's message and pass without one of its own.
        transcript.clear();
    }
}

TEST_F(TransformedDrawing, TheCheckNoticesAnEntityThatDidNotMove) {
    // The check itself: a drawing saved without the transformation fails it.
    TempDir dir;
    const std::string before = dir.PathOf("before.dxf"), after = dir.PathOf("after.dxf");
    ASSERT_EQ(MakeEzdxfDrawing(before).status, 0);
    cadsim::DxfDrawing drawing = cadsim::ReadDxfFile(before);
    std::string error;
    ASSERT_TRUE(cadsim::WriteDxfFile(*drawing.database, after, error)) << error;
    // A millionth of a unit must be noticed: the saved points keep their z while the check expects
    // z + 1e-6, so its tolerance has to stay below that.
    const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, 1e-6));
    const ProcessResult check = CheckTransformedDrawing(before, after, shift);
    EXPECT_EQ(check.status, 1);
    // The named point is required beside the status, so a check that fails for another reason does
    // not count.
    EXPECT_NE(check.out.find("model space #0 POINT on GEBAEUDE point 0"), std::string::npos)
        << check.out;
}

// Under the second module's rule (the whole drawing) the first module's result falls short: the
// entities of paper space and on the locked layer stayed where they were.
TEST_F(TransformedDrawing, TheWholeDrawingCheckNoticesPaperSpaceAndALockedLayerThatStayed) {
    TempDir dir;
    const std::string before = dir.PathOf("before.dxf"), after = dir.PathOf("after.dxf");
    ASSERT_EQ(MakeEzdxfDrawing(before).status, 0);
    cadsim::DxfDrawing drawing = cadsim::ReadDxfFile(before);
    hostcore::SetDrawing(std::move(drawing.database));
    const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(5.0, 0.0, 0.0));
    TransformDrawing(shift);
    std::string error;
    ASSERT_TRUE(cadsim::WriteDxfFile(*hostcore::Drawing(), after, error)) << error;
    EXPECT_EQ(CheckTransformedDrawing(before, after, shift).status, 0);
    // Same files and matrix as the passing check above; only the last argument differs, and it
    // makes entities that stayed put count as errors. A locked line starting at x = 0 would now be
    // expected at x = 5.
    const ProcessResult check = CheckTransformedDrawing(before, after, shift, true);
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("LINE on GESPERRT point 0"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("paper space #0 LINE on 0 point 0"), std::string::npos) << check.out;
}

} // namespace
