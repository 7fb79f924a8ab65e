/*
 * Checks the matrix helpers and the group code search on hand-built values, then the layer filter,
 * the drawing transformation and the command sending against the host core. The fixture installs a
 * sample drawing for each of its tests; the transformation tests compare entity listings taken
 * before and after, and the printed transcript. Faults switched on by name make host calls fail,
 * and are cleared again before the next case runs.
 */
#include "sdsadapter.h"

#include "drawingtools.h"
#include "faults.h"
#include "hostconnector.h"
#include "ovpoint.h"
#include "sdssession.h"
#include "session.h"
#include "testentities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(SdsMatrix, TheIdentityTestIsExact) {
    sds_matrix m;
    // Filled with 42.0 so that an entry which SetIdentitySdsMatrix forgot to write would show.
    for (auto& row : m)
        for (double& v : row)
            v = 42.0;
    SetIdentitySdsMatrix(m);
    EXPECT_TRUE(IsIdentitySdsMatrix(m));
    // Each case changes one entry of a fresh identity. std::nextafter(1.0, 2.0) is the closest
    // double above 1.0, so a comparison with even a tiny tolerance would fail the first row.
    const struct {
        const char* what;
        int row, column;
        double value;
        bool identity;
    } cases[] = {
        {"the last bit of a diagonal entry", 1, 1, std::nextafter(1.0, 2.0), false},
        {"the smallest shift", 0, 3, 5e-324, false},
        {"a shift far below any tolerance", 2, 3, 1e-13, false},
        {"the last row", 3, 0, 1e-300, false},
        {"a negative zero", 2, 1, -0.0, true},
        {"not a number", 3, 3, std::nan(""), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetIdentitySdsMatrix(m);
        m[c.row][c.column] = c.value;
        EXPECT_EQ(IsIdentitySdsMatrix(m), c.identity);
        // The same 16 doubles go through HostIsIdentity, which has to give the same verdict. m is
        // a true array in this scope, so sizeof m covers the whole matrix and not a pointer.
        HostMatrix held;
        std::memcpy(held.m, m, sizeof m);
        EXPECT_EQ(HostIsIdentity(held), c.identity);
    }
}

TEST(SdsMatrix, TheTranslationIsWrittenIntoColumnThreeOnly) {
    sds_matrix m;
    SetIdentitySdsMatrix(m);
    m[0][1] = 0.5; // a rotation part that stays
    // The differences are 11.5 - 10 = 1.5, 18 - 20 = -2 and 30.25 - 30 = 0.25, all exact in
    // binary, which lets the entries be compared with EXPECT_EQ.
    SetTranslationSdsMatrix(m, OvPoint(1, 10.0, 20.0, 30.0, 0), OvPoint(2, 11.5, 18.0, 30.25, 0));
    const double expected[4][4] = {{1, 0.5, 0, 1.5}, {0, 1, 0, -2}, {0, 0, 1, 0.25}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(m[i][j], expected[i][j]) << i << "," << j;
}

TEST(GroupCodes, TheFirstRecordOfTheCodeAndTheOneBeforeIt) {
    // Built back to front, since each record needs its successor's address: a (-1), second (8),
    // third (67), twice (8). Code 8 occurs two times, so a search that ran on to the last match
    // would return twice instead of second.
    sds_resbuf twice{nullptr, 8, {}}, third{&twice, 67, {}}, second{&third, 8, {}},
        a{&second, -1, {}};
    const struct {
        const char* what;
        sds_resbuf* chain;
        short group;
        const sds_resbuf* found;
        const sds_resbuf* before;
    } cases[] = {
        {"the first record", &a, -1, &a, nullptr},
        {"the first of two", &a, 8, &second, &a},
        {"the third", &a, 67, &third, &second},
        {"none: the last record before", &a, 62, nullptr, &twice},
        {"an empty chain", nullptr, 8, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at a non-null address, so a null result is accepted only if FindGroupCode really
        // wrote it, on the empty chain too.
        sds_resbuf* before = &a;
        EXPECT_EQ(FindGroupCode(c.chain, c.group, &before), c.found);
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(FindGroupCode(c.chain, c.group), c.found);
    }
}

class SdsAdapter : public SdsSession {
protected:
    // The sample drawing is installed after the base set-up, so every test of the fixture starts
    // from the same entities whatever an earlier one moved.
    void SetUp() override {
        SdsSession::SetUp();
        hostcore::InstallSampleDrawing();
    }
    // The data of the first entity of model space on that layer.
    sds_resbuf* DataOn(const std::string& layer) const {
        for (const std::string& line : dbmodel::ListEntities(*Db())) {
            const Listed e = ParseListed(line);
            if (e.owner != "*Model_Space" || e.layer != layer) continue;
            // The listing gives the handle as hexadecimal text, hence base 16. The entity name
            // that sds_entget takes is a pair: the database's address and the object's old id.
            const AcDbObjectId id = Db()->idOf(AcDbHandle(std::stoull(e.handle, nullptr, 16)));
            const sds_name name = {static_cast<int64_t>(reinterpret_cast<intptr_t>(Db())),
                                   static_cast<int64_t>(id.asOldId())};
            return sds_entget(name);
        }
        // Null tells the caller that no entity lies on the layer; otherwise the caller owns the
        // chain and releases it with sds_relrb.
        return nullptr;
    }
    std::vector<Listed> Listing() const { return ParseListing(dbmodel::ListEntities(*Db())); }
};

// The layer record is released on every path, so no result buffer outlives the test, and one
// skipped entity leaves nothing alive either.
TEST_F(SdsAdapter, EntitiesOnFrozenAndOffLayersStayOnLockedOnesMove) {
    dbmodel::ChangeLayer(*Db(), u"Gesperrt", dbmodel::LayerChange::Freeze); // frozen and locked
    dbmodel::ChangeLayer(*Db(), u"Zu", dbmodel::LayerChange::Lock);
    dbmodel::AddEntity(*Db(), new AcDbPoint(AcGePoint3d(1, 1, 1)), u"Zu");
    // The last two rows repeat a frozen and an off layer under a fault and expect true: when the
    // layer or its record cannot be had, the filter lets the entity through.
    const struct {
        const char* layer;
        const char* fault;
        bool transformable;
    } cases[] = {
        {"Vermessung", nullptr, true},  {"Gefroren", nullptr, false},
        {"Aus", nullptr, false},        {"Zu", nullptr, true},
        {"Gesperrt", nullptr, false},   {"Gefroren", "layer-open", true},
        {"Aus", "null-layer-id", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + (c.fault ? std::string(" with ") + c.fault : ""));
        if (c.fault) hostcore::SetFault(c.fault, true);
        sds_resbuf* data = DataOn(c.layer);
        ASSERT_NE(data, nullptr);
        // Counted after the entity's data was fetched, so an equal count afterwards means that the
        // filter released its layer record and left the caller's chain alone.
        const int alive = hostcore::LiveResultBufferCount();
        EXPECT_EQ(IsEntityTransformable(data), c.transformable);
        EXPECT_EQ(hostcore::LiveResultBufferCount(), alive);
        sds_relrb(data);
        hostcore::ClearFaults();
    }
    // A record on the stack naming a layer that the drawing lacks, so the table search finds
    // nothing. It must not be handed to sds_relrb.
    sds_resbuf unknown{nullptr, 8, {}};
    char name[] = "Nirgends";
    unknown.resval.rstring = name;
    EXPECT_TRUE(IsEntityTransformable(&unknown));
    EXPECT_TRUE(IsEntityTransformable(nullptr));
}

// The reference: the host's own listing before and after. Every entity of model and paper space
// that is not on a frozen or off layer moves, the locked layer's too; block contents stay.
TEST_F(SdsAdapter, TheWholeDrawingMovesButFrozenAndOffLayersAndBlockContents) {
    const std::vector<Listed> before = Listing();
    sds_matrix m;
    SetIdentitySdsMatrix(m);
    m[0][3] = 10, m[1][3] = 20, m[2][3] = 30;
    TransformDrawing(m);
    const std::vector<Listed> after = Listing();
    ASSERT_EQ(after.size(), before.size());
    int moved = 0;
    for (size_t k = 0; k < before.size(); ++k) {
        SCOPED_TRACE(before[k].handle + " " + before[k].kind + " on " + before[k].layer);
        // The expectation comes from the listing's owner and layer names, not from
        // IsEntityTransformable, so an error in the filter cannot hide itself.
        const bool moves =
            (before[k].owner == "*Model_Space" || before[k].owner == "*Paper_Space") &&
            before[k].layer != "Gefroren" && before[k].layer != "Aus";
        moved += moves;
        for (size_t i = 0; i < before[k].points.size(); ++i)
            EXPECT_EQ(after[k].points[i], before[k].points[i] + (moves ? Eigen::Vector3d(10, 20, 30)
                                                                       : Eigen::Vector3d::Zero()));
    }
    // Pins the tally of the listing to the count in the report below; without it a drawing with
    // nothing to move would pass the loop.
    EXPECT_EQ(moved, 13);
    EXPECT_EQ(transcript, "Zeichnung transformieren:\n13 Zeichenelemente transformiert\n");
}

// What the drawing transformation reports when the host fails on the way: a count that says how
// many entities took the matrix, or the host's answer.
TEST_F(SdsAdapter, FailuresOnTheWayAreReportedAsTheyHappened) {
    // With unreadable layer records 15 entities move instead of 13, the extra two being those on
    // frozen and off layers. In the last row the 13 sample entities move although the answer is
    // -5001: one refusal neither stops nor undoes the others, but it replaces the count in the
    // report.
    const struct {
        const char* what;
        const char* fault;
        bool farPoint; // a point that the matrix would move beyond the doubles
        const char* report;
        int moved;
    } cases[] = {
        {"no add succeeds", "ssadd-fails", false, "\n0 Zeichenelemente transformiert\n", 0},
        {"no entity data", "entity-open", false, "\n0 Zeichenelemente transformiert\n", 0},
        {"no drawing for the walk", "no-database", false, "\n0 Zeichenelemente transformiert\n", 0},
        {"no layer records: every layer passes", "layer-open", false,
         "\n15 Zeichenelemente transformiert\n", 15},
        {"the entities refuse", "refuse-transform", false, "\nError Transform -5001", 0},
        {"one entity refuses", nullptr, true, "\nError Transform -5001", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Installed anew per case, because the case before may have moved the entities.
        hostcore::InstallSampleDrawing();
        // Doubled by the matrix below, 1.7e308 exceeds the largest double, about 1.8e308.
        if (c.farPoint) dbmodel::AddEntity(*Db(), new AcDbPoint(AcGePoint3d(1.7e308, 0, 0)), u"0");
        const std::vector<Listed> before = Listing();
        hostcore::Print(u"\n"); // the report starts on a line of its own
        transcript.clear();
        sds_matrix m;
        SetIdentitySdsMatrix(m);
        // Doubling plus a shift of 1 in x leaves only (-1, 0, 0) in place, as 2 * -1 + 1 = -1, so
        // a moved entity shows as changed points.
        m[0][0] = m[1][1] = m[2][2] = 2.0;
        m[0][3] = 1.0; // every point moves
        if (c.fault) hostcore::SetFault(c.fault, true);
        TransformDrawing(m);
        // Cleared before the second listing, so that both listings are read without a fault.
        hostcore::ClearFaults();
        EXPECT_EQ(transcript, std::string("Zeichnung transformieren:") + c.report);
        const std::vector<Listed> after = Listing();
        int moved = 0;
        for (size_t k = 0; k < before.size(); ++k)
            moved += after[k].points != before[k].points;
        EXPECT_EQ(moved, c.moved);
    }
}

TEST_F(SdsAdapter, ADrawingWithNothingToTransformHandsOverTheSetOfZero) {
    // The new drawing's only entity is on a frozen layer, so nothing is added and the set stays
    // {0, 0}. The host accepts that as success, and a count of 0 is printed rather than an error.
    hostcore::SetDrawing(std::make_unique<AcDbDatabase>());
    dbmodel::ChangeLayer(*Db(), u"Gefroren", dbmodel::LayerChange::Freeze);
    dbmodel::AddEntity(*Db(), new AcDbPoint(AcGePoint3d(1, 2, 3)), u"Gefroren");
    sds_matrix m;
    SetIdentitySdsMatrix(m);
    m[0][3] = 1;
    TransformDrawing(m);
    EXPECT_EQ(transcript, "Zeichnung transformieren:\n0 Zeichenelemente transformiert\n");
}

TEST_F(SdsAdapter, ACommandIsSentOntoTheCommandLine) {
    SendCommandToHost("cancel");
    // The text has no line end and still arrives as one complete answer; the empty queue
    // afterwards shows that nothing else was sent along.
    const hostcore::Answer a = hostcore::NextAnswer();
    EXPECT_EQ(a.kind, hostcore::Answer::Text);
    EXPECT_EQ(a.text, u"cancel");
    EXPECT_FALSE(hostcore::HasQueuedInput());
}

} // namespace
