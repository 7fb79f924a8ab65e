/*
 * Checks the extended-data class against objects in the host session's drawing: the order of
 * appended records, registration of the application, refusals that leave earlier data untouched,
 * and the cut of long names. The fixture makes two entities and keeps only their ids. Its helpers
 * open an object, run one operation through a temporary OvAcDbXData and close the object again, so
 * each step sees what the drawing really stores.
 */
#include "ovacdbxdata.h"

#include "acutads.h"
#include "drawingtools.h"
#include "hostsession.h"
#include "testresbuf.h"

#include <gtest/gtest.h>

namespace {

class XData : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        line = dbmodel::AddEntity(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)), u"0");
        other = dbmodel::AddEntity(new AcDbPoint(AcGePoint3d()), u"0");
    }
    bool Registered(const std::u16string& name) {
        AcDbRegAppTable* table = nullptr;
        EXPECT_EQ(Db()->getRegAppTable(table, AcDb::kForRead), Acad::eOk);
        const bool has = table->has(name.c_str());
        table->close();
        return has;
    }
    // Sets the text on the object opened in that mode through the module's class.
    bool Set(AcDbObjectId id, const ACHAR* application, const ACHAR* text,
             AcDb::OpenMode mode = AcDb::kForWrite) {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, id, mode), Acad::eOk);
        const bool set = OvAcDbXData(object, application).SetString(text);
        // Closed before returning, so that the next helper can open the same object in another
        // mode.
        object->close();
        return set;
    }
    std::string Data(AcDbObjectId id, const ACHAR* application) {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
        resbuf* chain = OvAcDbXData(object, application).GetXData();
        // The chain belongs to the caller, so it can still be turned into text after the object is
        // closed.
        object->close();
        const std::string text = ChainText(chain);
        acutRelRb(chain);
        return text;
    }
    AcDbObjectId line, other;
};

TEST_F(XData, TextsAreAppendedToTheApplicationsData) {
    // The first call finds no data and writes the 1001 record with its text; the next two find
    // that chain and add one 1000 record each, the null text as an empty string.
    EXPECT_TRUE(Set(line, u"OVRASCOPE", u"Punkt 17"));
    EXPECT_TRUE(Registered(u"OVRASCOPE"));
    EXPECT_TRUE(Set(line, u"OVRASCOPE", u"Punkt 18"));
    EXPECT_TRUE(Set(line, u"OVRASCOPE", nullptr));
    // Looked up in lower case, yet the 1001 record shows the name as it was first written.
    EXPECT_EQ(Data(line, u"ovrascope"),
              "1001 \"OVRASCOPE\"\n1000 \"Punkt 17\"\n1000 \"Punkt 18\"\n1000 \"\"\n");
    // The application is registered already, which the host's registration refuses.
    EXPECT_TRUE(Set(other, u"OVRASCOPE", u"Punkt 1"));
    EXPECT_EQ(Data(other, u"OVRASCOPE"), "1001 \"OVRASCOPE\"\n1000 \"Punkt 1\"\n");
    EXPECT_EQ(Data(other, u"ANDERE"), "");
    EXPECT_EQ(OvAcDbXData(nullptr, u"OVRASCOPE").GetXData(), nullptr);
}

TEST_F(XData, WhatTheHostRefusesReportsFailure) {
    ASSERT_TRUE(Set(line, u"OVRASCOPE", u"Punkt 17"));
    const struct {
        const char* what;
        AcDbObjectId id;
        const ACHAR* application;
        AcDb::OpenMode mode;
        const char* fault;
    } cases[] = {
        {"an object open for read", line, u"OVRASCOPE", AcDb::kForRead, nullptr},
        {"a new application open for read", line, u"NEU1", AcDb::kForRead, nullptr},
        {"a registration that is refused", line, u"NEU2", AcDb::kForWrite, "regapp-fails"},
        {"no application name", line, nullptr, AcDb::kForWrite, nullptr},
    };
    // Each case must fail and leave the one text set above as it was, with nothing stored under
    // the new names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault) hostcore::SetFault(c.fault, true);
        EXPECT_FALSE(Set(c.id, c.application, u"abgelehnt", c.mode));
        if (c.fault) hostcore::SetFault(c.fault, false);
        EXPECT_EQ(Data(line, u"OVRASCOPE"), "1001 \"OVRASCOPE\"\n1000 \"Punkt 17\"\n");
        EXPECT_EQ(Data(line, u"NEU1"), "");
        EXPECT_EQ(Data(line, u"NEU2"), "");
    }
    // Only NEU2 is checked: NEU1 goes through registration before the object refuses the data, so
    // its failure says nothing about the table.
    EXPECT_FALSE(Registered(u"NEU2"));
    EXPECT_FALSE(OvAcDbXData(nullptr, u"OVRASCOPE").SetString(u"x"));
}

// The name is kept cut to 149 characters, and the data is that name's.
TEST_F(XData, ALongApplicationNameIsCut) {
    const std::u16string name(200, u'A');
    EXPECT_TRUE(Set(line, name.c_str(), u"x"));
    EXPECT_TRUE(Registered(name.substr(0, 149)));
    EXPECT_FALSE(Registered(name));
    // The same 200 characters are cut again for reading, so they find the data stored under 149.
    EXPECT_EQ(Data(line, name.c_str()), "1001 \"" + std::string(149, 'A') + "\"\n1000 \"x\"\n");
}

} // namespace
