#include "sds.h"

#include "dbents.h"
#include "drawingtools.h"
#include "faults.h"
#include "sdssession.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class SelectionSets : public SdsSession {
protected:
    // A point entity of model space and its name.
    AcDbObjectId AddPoint(double x, sds_name name) {
        const AcDbObjectId id =
            dbmodel::AddEntity(*Db(), new AcDbPoint(AcGePoint3d(x, 0, 0)), u"0");
        name[0] = static_cast<int64_t>(reinterpret_cast<intptr_t>(Db()));
        name[1] = static_cast<int64_t>(id.asOldId());
        return id;
    }
    double XOf(AcDbObjectId id) const {
        return dynamic_cast<const AcDbPoint*>(Db()->objectAt(id))->position().x;
    }
};

void Shift(sds_matrix m, double dx, double scale = 1.0) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = i == j ? (i < 3 ? scale : 1.0) : 0.0;
    m[0][3] = dx;
}

// The first add makes the set of zero a set; an entity added twice is in it once.
TEST_F(SelectionSets, AddingMakesASetAndHoldsEachEntityOnce) {
    sds_name a, b, set = {0, 0};
    const AcDbObjectId first = AddPoint(1, a), second = AddPoint(2, b);
    ASSERT_EQ(sds_ssadd(a, set, set), RTNORM);
    EXPECT_TRUE(set[0] != 0 || set[1] != 0);
    EXPECT_EQ(sdsface::LiveSelectionSetCount(), 1);
    sds_name same;
    ASSERT_EQ(sds_ssadd(a, set, same), RTNORM);
    EXPECT_EQ(same[0], set[0]);
    EXPECT_EQ(same[1], set[1]);
    ASSERT_EQ(sds_ssadd(b, set, set), RTNORM);
    EXPECT_EQ(sdsface::LiveSelectionSetCount(), 1);
    sds_matrix m;
    Shift(m, 10);
    EXPECT_EQ(sds_xformss(set, m), RTNORM);
    EXPECT_EQ(XOf(first), 11.0); // moved once
    EXPECT_EQ(XOf(second), 12.0);
    EXPECT_EQ(sds_ssfree(set), RTNORM);
    EXPECT_EQ(sdsface::LiveSelectionSetCount(), 0);
    EXPECT_EQ(sds_ssfree(set), RTERROR); // freed already
    EXPECT_EQ(sds_xformss(set, m), RTERROR);
}

TEST_F(SelectionSets, AFailedAddChangesNothing) {
    sds_name point, erased, set = {0, 0}, unknown = {99, 0};
    AddPoint(1, point);
    ASSERT_TRUE(dbmodel::EraseEntity(AddPoint(2, erased)));
    const struct {
        const char* what;
        const int64_t* entity;
        const int64_t* set;
        const char* fault;
    } cases[] = {
        {"an erased entity", erased, set, nullptr},
        {"no entity", nullptr, set, nullptr},
        {"a set that is not alive", point, unknown, nullptr},
        {"adding fails", point, set, "ssadd-fails"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault) hostcore::SetFault(c.fault, true);
        sds_name result = {5, 5};
        EXPECT_EQ(sds_ssadd(c.entity, c.set, result), RTERROR);
        hostcore::ClearFaults();
        EXPECT_EQ(result[0], 5);
        EXPECT_EQ(sdsface::LiveSelectionSetCount(), 0);
    }
    EXPECT_EQ(sds_ssadd(point, set, nullptr), RTERROR);
}

// Each entity takes the matrix on its own: one that refuses stays, the others move, and the
// answer says that not every one took it.
TEST_F(SelectionSets, TheTransformationAnswersWhetherEveryEntityTookIt) {
    sds_name near, far, set = {0, 0};
    const AcDbObjectId nearId = AddPoint(1, near);
    const AcDbObjectId farId = AddPoint(std::numeric_limits<double>::max(), far);
    ASSERT_EQ(sds_ssadd(near, set, set), RTNORM);
    ASSERT_EQ(sds_ssadd(far, set, set), RTNORM);
    sds_matrix m;
    Shift(m, 0, 2.0); // the far point would leave the doubles
    EXPECT_EQ(sds_xformss(set, m), RTERROR);
    EXPECT_EQ(XOf(nearId), 2.0);
    EXPECT_EQ(XOf(farId), std::numeric_limits<double>::max());

    hostcore::SetFault("refuse-transform", true);
    EXPECT_EQ(sds_xformss(set, m), RTERROR);
    hostcore::ClearFaults();
    EXPECT_EQ(XOf(nearId), 2.0);
    ASSERT_TRUE(dbmodel::EraseEntity(nearId)); // cannot be opened now
    EXPECT_EQ(sds_xformss(set, m), RTERROR);
    EXPECT_EQ(sds_xformss(set, nullptr), RTERROR);
    EXPECT_EQ(sds_ssfree(set), RTNORM);
}

// The set of zero, which no add made, is the empty set: nothing to transform or to free.
TEST_F(SelectionSets, TheSetOfZeroIsTheEmptySet) {
    sds_name zero = {0, 0}, unknown = {3, 0}, notASet = {0, 4};
    sds_matrix m;
    Shift(m, 1);
    EXPECT_EQ(sds_xformss(zero, m), RTNORM);
    EXPECT_EQ(sds_ssfree(zero), RTNORM);
    for (const int64_t* name : {unknown, notASet}) {
        EXPECT_EQ(sds_xformss(name, m), RTERROR);
        EXPECT_EQ(sds_ssfree(name), RTERROR);
    }
    EXPECT_EQ(sds_xformss(nullptr, m), RTERROR);
    EXPECT_EQ(sds_ssfree(nullptr), RTERROR);
}

} // namespace
