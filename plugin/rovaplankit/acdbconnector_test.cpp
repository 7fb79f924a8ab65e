/*
 * Runs TransformDrawing and the connector against a simulated host and compares listings of the
 * drawing taken before and after. The fixture installs the sample drawing, adds meshes and keeps
 * the first listing in before; a test then transforms, lists again and compares the two by index,
 * which relies on an unchanged order of entities. The texts the host would show are collected in
 * transcript and compared with the counts worked out from before. Failures are provoked by named
 * faults that are switched on and off around the call under test.
 */
#include "acdbconnector.h"

#include "drawingtools.h"
#include "hostsession.h"
#include "testentities.h"
#include "winseam_debug.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<Listed> Entities() {
    return ParseListing(dbmodel::ListEntities());
}

// The sample drawing with a polyface and a polygon mesh in model space (one of each on a
// layer that is left alone): the transformation reaches their vertices.
void AddMeshes() {
    // One pass per layer adds a polyface and a polygon mesh, so four meshes in all, two of which
    // must stay where they are.
    for (const char16_t* layer : {u"Vermessung", u"Gefroren"}) {
        auto* faces = new AcDbPolyFaceMesh;
        for (const AcGePoint3d& p :
             {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 1), AcGePoint3d(0, 4, 2)})
            faces->appendVertex(new AcDbPolyFaceMeshVertex(p));
        // Vertex numbers in a face record start at 1, and the final 0 means there is no fourth
        // corner, so this is a triangle of the three vertices above.
        faces->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0));
        dbmodel::AddEntity(faces, layer);
        AcGePoint3dArray points;
        // Lays out the 2 by 3 grid row by row with a different height for every point: k = 4 gives
        // (1, 1, 2.0).
        for (int k = 0; k < 6; ++k)
            points.append(AcGePoint3d(k % 3, k / 3, 0.5 * k));
        dbmodel::AddEntity(new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 3, points, false, true),
                           layer);
    }
}

class WholeDrawing : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        hostcore::InstallSampleDrawing();
        AddMeshes();
        // Taken after AddMeshes so that the meshes are part of the comparison.
        before = Entities();
    }
    std::vector<Listed> before;
};

// A rotation about the vertical, a scale and a shift to survey coordinates, as a fit gives it.
Eigen::Matrix4d SurveyMatrix() {
    // The product acts from right to left: scale, then rotate, then shift. The point (1, 0, 0)
    // becomes about (1.0317, 0.7058, 0) and ends near (5000101.0317, 3000200.7058, 410).
    return (Eigen::Translation3d(5000100.0, 3000200.0, 410.0) *
            Eigen::AngleAxisd(0.6, Eigen::Vector3d::UnitZ()) * Eigen::Scaling(1.25))
        .matrix();
}

TEST_F(WholeDrawing, MovesModelSpaceEntitiesOnOrdinaryLayersOnly) {
    const Eigen::Matrix4d m = SurveyMatrix();
    TransformDrawing(FromEigen(m));
    const std::vector<Listed> after = Entities();
    // An assertion that stops the test, because the loop reads both listings with the same index.
    ASSERT_EQ(after.size(), before.size());
    int moved = 0;
    for (size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(before[k].handle + " " + before[k].kind + " " + before[k].owner + " " +
                     before[k].layer);
        // Both conditions matter: an entity owned by another block must stay put even when its own
        // layer is an ordinary one.
        const bool shouldMove = before[k].owner == "*Model_Space" && !OnSpecialLayer(before[k]);
        moved += shouldMove;
        ASSERT_EQ(after[k].points.size(), before[k].points.size());
        for (size_t i = 0; i < before[k].points.size(); ++i) {
            const Eigen::Vector3d expected =
                shouldMove ? (m * before[k].points[i].homogeneous()).hnormalized()
                           : before[k].points[i];
            // Rounding to six decimals puts a listed point off by up to 8.7e-7. The error in
            // before grows by 1.25 to 1.08e-6, and with that of after the sum is about 1.95e-6,
            // just under the limit.
            EXPECT_LE((after[k].points[i] - expected).norm(), 2e-6) << i; // six decimals
        }
        if (before[k].kind == "circle" || before[k].kind == "arc") {
            // The number starts after a prefix of two characters in the first remaining field.
            const double r0 = std::stod(before[k].rest[0].substr(2));
            const double r1 = std::stod(after[k].rest[0].substr(2));
            // The tolerance is relative to the radius. Only the scale affects a radius, so 4
            // becomes 5 whatever the rotation and shift are.
            EXPECT_NEAR(r1, shouldMove ? 1.25 * r0 : r0, 1e-12 * r1);
        }
    }
    // Keeps the test from passing on a drawing in which hardly anything had to move.
    EXPECT_GT(moved, 5);
    int meshes = 0;
    for (const Listed& e : before)
        meshes += e.kind == "polyface" || e.kind == "polygonmesh";
    EXPECT_EQ(meshes, 4);
    // TransformDrawing prints a line break first, yet the expected transcript starts with the word
    // itself.
    EXPECT_EQ(transcript, "Zeichnung transformieren:\n" + std::to_string(moved) +
                              " Zeichenelemente transformiert\n");
}

TEST_F(WholeDrawing, AnEmptyModelSpaceReportsNoEntities) {
    // Replaces the sample drawing. The connection succeeds here, so the count is 0 without an
    // alert before it.
    hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
    TransformDrawing(FromEigen(SurveyMatrix()));
    EXPECT_EQ(transcript, "Zeichnung transformieren:\n0 Zeichenelemente transformiert\n");
}

TEST_F(WholeDrawing, ConnectionAndEntityFailuresAreReportedAsTheHostDoes) {
    // The two totals differ by the model-space entities on special layers, which move only when
    // their layer cannot be determined.
    int ordinary = 0, all = 0;
    for (const Listed& e : before) {
        all += e.owner == "*Model_Space";
        ordinary += e.owner == "*Model_Space" && !OnSpecialLayer(e);
    }
    const struct {
        const char* fault;
        const char* shown;  // in the transcript between the two lines of the transformation
        const char* traced; // on the debugger output
        int count;          // transformed
        int refused;        // handed the matrix but refused it
        bool moves;
    } cases[] = {
        {"no-database", "\n** Alert: No database!\n", "", 0, 0, false},
        {"no-block-table", "\n** Alert: Failed to get block table!\n", "", 0, 0, false},
        // A command-line text without a line end of its own.
        {"no-model-space", "Failed to get block table record!\n", "", 0, 0, false},
        {"entity-open", "\n", "", 0, 0, false},
        {"layer-open", "\n", "AcDbIsFrozenOrInInvisibleLayer: acdbOpenAcDbObject failed", all, 0,
         true},
        {"null-layer-id", "\n", "AcDbIsFrozenOrInInvisibleLayer: LayerId NULL", all, 0, true},
        // Only what took the matrix counts as transformed.
        {"refuse-transform", "\n", "", 0, ordinary, false},
    };
    // The drawing is installed anew in every round because some faults let entities move, and the
    // comparison with before needs the original positions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        hostcore::InstallSampleDrawing();
        AddMeshes();
        transcript.clear();
        winseam::DebugCapture trace;
        // Raised only around the transformation, so that neither the installation nor the listing
        // afterwards runs into the fault.
        hostcore::SetFault(c.fault, true);
        TransformDrawing(FromEigen(SurveyMatrix()));
        hostcore::SetFault(c.fault, false);
        const std::string refused =
            c.refused ? std::to_string(c.refused) + " Zeichenelemente nicht transformiert\n" : "";
        EXPECT_EQ(transcript, "Zeichnung transformieren:" + std::string(c.shown) +
                                  std::to_string(c.count) + " Zeichenelemente transformiert\n" +
                                  refused);
        EXPECT_NE(trace.Text().find(c.traced), std::string::npos);
        const std::vector<Listed> after = Entities();
        // One changed entity is enough here; which ones move, and where to, is checked by the
        // first test.
        bool anyMoved = false;
        for (size_t k = 0; k < after.size(); ++k)
            anyMoved = anyMoved || after[k].points != before[k].points;
        EXPECT_EQ(anyMoved, c.moves);
    }
}

// A scale along X alone: lines, points and polylines take it; circles, arcs, texts and
// references refuse it and stay; the report counts each side.
TEST_F(WholeDrawing, EntitiesThatRefuseTheMatrixAreCountedApart) {
    // Doubles X and leaves the rest: (3, 1, 0) becomes (6, 1, 0). A circle could not stay a circle
    // under this.
    Eigen::Matrix4d m = Eigen::Matrix4d::Identity();
    m(0, 0) = 2.0;
    TransformDrawing(FromEigen(m));
    const std::vector<Listed> after = Entities();
    int transformed = 0, refused = 0;
    for (size_t k = 0; k < after.size(); ++k) {
        // Entities that are not handed the matrix belong to neither count.
        if (before[k].owner != "*Model_Space" || OnSpecialLayer(before[k])) continue;
        const std::string& kind = before[k].kind;
        const bool uniformOnly =
            kind == "circle" || kind == "arc" || kind == "text" || kind == "insert";
        ++(uniformOnly ? refused : transformed);
        if (uniformOnly) {
            EXPECT_EQ(after[k].points, before[k].points) << before[k].handle;
        }
    }
    // Both sides must occur, since the line about refused entities is printed only for a count
    // above 0.
    EXPECT_GT(transformed, 0);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(transcript, "Zeichnung transformieren:\n" + std::to_string(transformed) +
                              " Zeichenelemente transformiert\n" + std::to_string(refused) +
                              " Zeichenelemente nicht transformiert\n");
}

TEST_F(WholeDrawing, TheConnectorAppendsAndReportsItsFailures) {
    {
        AcDbConnector connector(true);
        ASSERT_TRUE(connector.IsConnected());
        AcDbObjectId layer;
        connector.GetCurrentLayerId(layer);
        EXPECT_EQ(layer, Db()->clayer());
        AcDbObjectId id;
        EXPECT_EQ(connector.AppendToModelSpace(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 0)),
                                               id, true),
                  1);
        EXPECT_FALSE(id.isNull());
        EXPECT_EQ(std::u16string(connector.GetDatabaseFileName()), u""); // never saved
        // The connector is still the same one, so the next check shows that the name is asked for
        // on every call and not kept from the first.
        Db()->setFilename(u"/tmp/lageplan.dxf");
        EXPECT_EQ(std::u16string(connector.GetDatabaseFileName()), u"/tmp/lageplan.dxf");

        // Raised once the connector is open. At this point id still holds the line appended above,
        // so the null check below proves that a failed append resets it.
        hostcore::SetFault("append-fails", true);
        auto* refused = new AcDbLine;
        EXPECT_EQ(connector.AppendToModelSpace(refused, id, true), 0); // erased and deleted
        EXPECT_TRUE(id.isNull());
        hostcore::SetFault("append-fails", false);
    }
    // Made without connecting, so the append is turned down before any model space is touched.
    AcDbConnector idle;
    EXPECT_FALSE(idle.IsConnected());
    EXPECT_EQ(idle.AppendToModelSpace(new AcDbLine, true), 0);
    // Searched for and not compared whole, because the transcript holds both alerts.
    EXPECT_NE(transcript.find("** Alert: AcDbConnector::AppendToModelSpace()\nFailed to append "
                              "entity!"),
              std::string::npos);
    EXPECT_NE(transcript.find("** Alert: AcDbConnector not connected!"), std::string::npos);
}

} // namespace
