// The task block kept in a paint's note, read whatever the user's numeric
// locale, its numbers as doubles; and the type tests of the kind word.

#include <gtest/gtest.h>

#include "CPaint.h"
#include "NumericLocaleTest.h"

namespace {

// Feeds notes to LoadTaskInfo and checks both results, the record returned by GetTaskInfo and the
// text left in the note, which is changed in place. The fixture's parameter supplies the numeric
// locale, so the block tests repeat for each one instantiated below. The plain tests after them
// need no locale: they set a type word or an id directly and check the answers that follow from
// it.
class PaintTaskBlockTest : public NumericLocaleTest {};

TEST_P(PaintTaskBlockTest, TheBlockBecomesTheTaskRecordAndLeavesTheNote)
{
    struct Case {
        char const* content;
        bool flags[3];
        double numbers[4];
        char const* resources;
    };
    // The fields are three flags, four numbers and then free text. Everything after the seventh
    // comma is resources, so a comma inside "Team A, Team B" does not split it, and nothing after
    // that comma gives an empty string, not null. In the last row the flag 2 counts as false, a
    // space before 1 is accepted, and x stops the parse, so 3, 4, 5 and 6 are not stored.
    Case const cases[] = {
        {"1,0,1,10.5,12,8,50,Team A, Team B", {true, false, true}, {10.5, 12.0, 8.0, 50.0}, "Team A, Team B"},
        // A date's fraction is its time of day: no single precision.
        {"1,1,0,40123.9999,40123.45,0,0,", {true, true, false}, {40123.9999, 40123.45, 0.0, 0.0}, ""},
        // Fields after one that does not parse stay 0; six commas keep no
        // resources text.
        {"2, 1,x,3,4,5,6", {false, true, false}, {0.0, 0.0, 0.0, 0.0}, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.content);
        CPaint paint;
        CString note = CString("abc<XJTASKINFODATA>") + c.content + "</XJTASKINFODATA>def";
        paint.LoadTaskInfo(note);
        EXPECT_EQ(note, CString("abcdef"));
        XJTaskProp const* task = paint.GetTaskInfo();
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->hasStart, c.flags[0]);
        EXPECT_EQ(task->hasFinish, c.flags[1]);
        EXPECT_EQ(task->hasDuration, c.flags[2]);
        // Compared exactly: a value that passed through float, or lost its fraction because the
        // locale expects a decimal comma, would fail.
        EXPECT_EQ(task->startDate, c.numbers[0]);
        EXPECT_EQ(task->finishDate, c.numbers[1]);
        EXPECT_EQ(task->durationHours, c.numbers[2]);
        EXPECT_EQ(task->percentComplete, c.numbers[3]);
        if (c.resources == nullptr)
            EXPECT_EQ(task->resources, nullptr);
        else
            EXPECT_STREQ(task->resources, c.resources);
    }
}

TEST_P(PaintTaskBlockTest, NotesWithoutBothMarkersInOrderStayAsTheyAre)
{
    // Three ways to have no block: no markers, the closing one first, and an opening one that is
    // never closed. Each must leave the task record null.
    for (char const* text : {"plain", "a</XJTASKINFODATA>b<XJTASKINFODATA>c", "<XJTASKINFODATA>1,1,1"}) {
        CPaint paint;
        CString note(text);
        paint.LoadTaskInfo(note);
        EXPECT_EQ(note, CString(text));
        EXPECT_EQ(paint.GetTaskInfo(), nullptr);
    }
}

// A TEST_P body runs only for the parameters instantiated for its suite, so this line must name
// the fixture.
INSTANTIATE_NUMERIC_LOCALES(PaintTaskBlockTest);

TEST(PaintTypeTest, TypeCodesAnswerTheirTests)
{
    struct Case {
        std::uint16_t code;
        bool mainIdea, branch, symbol, connected, callout, zv5Shape;
    };
    // The rows sit on the edges of the code ranges. For example 1051 and 1059 are main ideas while
    // their neighbours 1050 and 1060 are not, and 1075 and 1082 are callouts while 1074 and 1083
    // are not. A callout is also a connected object, but 24 is connected without being a callout.
    Case const cases[] = {
        {1, true, false, false, false, false, false},     {2, false, true, false, false, false, false},
        {17, false, true, false, false, false, false},    {18, false, false, false, false, false, false},
        {22, false, false, true, false, false, false},    {23, false, false, false, false, false, false},
        {24, false, false, false, true, false, false},    {1050, false, false, true, false, false, false},
        {1051, true, false, false, false, false, false},  {1059, true, false, false, false, false, false},
        {1060, false, false, false, false, false, true},  {1069, false, false, false, false, false, true},
        {1070, false, true, false, false, false, false},  {1074, false, true, false, false, false, false},
        {1075, false, false, false, true, true, false},   {1082, false, false, false, true, true, false},
        {1083, false, false, false, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        CPaint paint;
        paint.m_type = c.code;
        EXPECT_EQ(paint.IsMainIdea(), c.mainIdea);
        EXPECT_EQ(paint.IsBranch(), c.branch);
        EXPECT_EQ(paint.IsSymbol(), c.symbol);
        EXPECT_EQ(paint.IsConnectedObject(), c.connected);
        EXPECT_EQ(paint.IsCallout(), c.callout);
        EXPECT_EQ(paint.IsZV5BranchShape(), c.zv5Shape);
    }
}

TEST(PaintTypeTest, FillObjIDsInsertsAfterEqualIDs)
{
    CArray<int> list;
    for (int id : {2, 5, 5, 9})
        list.Add(id);
    CPaint paint;
    paint.m_id = 5;
    // In the ascending list 2, 5, 5, 9 the new 5 goes to index 3, behind its equals and before 9,
    // and that index is returned.
    EXPECT_EQ(paint.FillObjIDs(&list), 3);
    EXPECT_EQ(list.GetSize(), 5);
}

}  // namespace
