/*
 * Checks the highlight functions and the scope object on a single line entity, reading the
 * highlight state from the database object itself. Faults and a competing open for write make the
 * calls fail on purpose, to show what the scope object remembers afterwards.
 */
#include "acdbhighlight.h"

#include "dbmodel.h"
#include "drawingtools.h"
#include "hostsession.h"

#include <gtest/gtest.h>

namespace {

class Highlighting : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        line = dbmodel::AddEntity(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)), u"0");
    }
    bool Highlighted() const {
        // Goes through objectAt and not through an open call, since the tests also ask while a
        // writer holds the line.
        return dynamic_cast<const AcDbEntity*>(Db()->objectAt(line))->isHighlighted();
    }
    AcDbObjectId line;
};

TEST_F(Highlighting, AnEntityIsDrawnAndHighlightedAndTheHighlightTakenOff) {
    const int draws = dbmodel::DrawCount();
    EXPECT_TRUE(AcDbHighlightEntity(line));
    EXPECT_TRUE(Highlighted());
    // Change draws the entity before it switches the highlight, in both directions, hence one more
    // draw here and two after the removal.
    EXPECT_EQ(dbmodel::DrawCount(), draws + 1);
    EXPECT_TRUE(AcDbUnhighlightEntity(line));
    EXPECT_FALSE(Highlighted());
    EXPECT_EQ(dbmodel::DrawCount(), draws + 2);

    const struct {
        const char* what;
        AcDbObjectId id;
        const char* fault;
    } failures[] = {{"a null id", AcDbObjectId(), nullptr},
                    {"an entity that cannot be opened", line, "entity-open"}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        if (f.fault) hostcore::SetFault(f.fault, true);
        EXPECT_FALSE(AcDbHighlightEntity(f.id));
        EXPECT_FALSE(AcDbUnhighlightEntity(f.id));
        if (f.fault) hostcore::SetFault(f.fault, false);
        EXPECT_FALSE(Highlighted());
    }
}

TEST_F(Highlighting, AHighlightLastsAsLongAsItsObject) {
    {
        AcDbHighlight scope(line);
        EXPECT_TRUE(Highlighted());
        scope.Unhighlight();
        EXPECT_FALSE(Highlighted());
        scope.Highlight();
        EXPECT_TRUE(Highlighted());
    }
    EXPECT_FALSE(Highlighted());

    // One that could not highlight takes nothing off; it tries again when asked.
    hostcore::SetFault("entity-open", true);
    {
        // The constructor fails under the fault, so the object remembers no highlight of its own
        // and must leave the one set below alone.
        AcDbHighlight failed(line);
        hostcore::SetFault("entity-open", false);
        AcDbHighlightEntity(line); // someone else's highlight
        failed.Unhighlight();
        EXPECT_TRUE(Highlighted());
    }
    EXPECT_TRUE(Highlighted());
    // Clears the foreign highlight so that the next block starts from a plain line.
    AcDbUnhighlightEntity(line);

    // A highlight that cannot be taken off yet is taken off by the destructor.
    {
        AcDbHighlight scope(line);
        AcDbEntity* writer = nullptr;
        // While the line is open for write it cannot be opened for read, so Unhighlight fails and
        // the flag stays set.
        ASSERT_EQ(acdbOpenAcDbEntity(writer, line, AcDb::kForWrite), Acad::eOk);
        scope.Unhighlight();
        EXPECT_TRUE(Highlighted());
        // Closed before the scope ends; otherwise the destructor would fail in the same way.
        writer->close();
    }
    EXPECT_FALSE(Highlighted());
}

TEST_F(Highlighting, TheDocumentLockOfThisBuildChangesNothing) {
    const int open = dbmodel::OpenObjectCount();
    {
        AcDocLockCurrentDocument lock;
        // The number of open objects must be the same inside the scope as before it.
        EXPECT_EQ(dbmodel::OpenObjectCount(), open);
        EXPECT_TRUE(AcDbHighlightEntity(line));
    }
    EXPECT_TRUE(Highlighted());
    EXPECT_EQ(transcript, "");
    AcDbUnhighlightEntity(line);
}

} // namespace
