/*
 * Checks the line that joins a subtopic to its parent: where it ends, which path each connection
 * style paints, and what comes through saving, a cancelled bracket, undo and redo. The fixture
 * builds one parent and one subtopic and keeps the subtopic's line as the object under test. Tests
 * that move or restyle topics do so inside Step and call UpdateAll to carry the change over to the
 * line. Results are read from the line's accessors or from pixels, whose positions match page
 * positions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <tuple>

#include "MapDrawingFixture.h"

using namespace maptest;

namespace {

// A parent whose lines leave at (100, 100) and a subtopic whose line ends
// at (200, 150), drawn in opaque red, 3 wide.
class TopicTailTest : public MapDrawingFixture {
protected:
    TopicTailTest()
    {
        // The parent's lines leave from the middle of its bottom edge: 50 + 100 / 2 = 100 and 60 +
        // 40 = 100. The subtopic's line ends at its lower left corner: 200 and 110 + 40 = 150.
        parent = Topic(50, 60, 100, 40);
        child = Child(parent, 200, 110, 80, 40);
        Step([&] {
            GY_COLOR red;
            red.SetColorARGB(GY_ARGB{255, 255, 0, 0});
            dynamic_cast<CQKDStyleAttribColor*>(child->GetCustomStyle()->GetAttribIn(kQKDAttrLineColor, true, true))
                ->SetValue(red);
        });
        SetInteger(child, kQKDAttrLineWidth, 3);
        tail = child->GetTopicTail();
    }
    void Restyle(int style)
    {
        // Attribute 286 is set on the parent, not the subtopic, because the line takes its
        // connection style from the topic it leads to. Its colour comes from the subtopic.
        SetInteger(parent, 286, style);
        Step([&] { tail->UpdateAll(false); });
    }

    CKQTopicDrawing* parent = nullptr;
    CKQTopicDrawing* child = nullptr;
    CKQTopicTail* tail = nullptr;
};

}  // namespace

TEST_F(TopicTailTest, TheLineRunsFromTheParentsPointToTheSubtopicsInItsOwnCoordinates)
{
    Restyle(eConnectionElbow);
    EXPECT_TRUE(tail->IsDrawable());
    EXPECT_EQ(tail->GetPageBeginPoint().x, 100.0);
    EXPECT_EQ(tail->GetPageBeginPoint().y, 100.0);
    EXPECT_EQ(tail->GetPageEndPoint().x, 200.0);
    EXPECT_EQ(tail->GetPageEndPoint().y, 150.0);
    EXPECT_EQ(tail->GetGlobalOrigin().x, 100.0);
    EXPECT_EQ(tail->GetGlobalOrigin().y, 100.0);
    EXPECT_EQ(tail->GetSize().Width(), 100.0);
    EXPECT_EQ(tail->GetSize().Height(), 50.0);
    // In its own coordinates the line starts at its origin, so the end is the difference of the
    // page points: 200 - 100 and 150 - 100.
    EXPECT_EQ(tail->GetEndPoint().x, 100.0);
    EXPECT_EQ(tail->GetEndPoint().y, 50.0);
    EXPECT_EQ(tail->GetConnectionStyle(), eConnectionElbow);
    // Drawn beneath its parent, and never under the mouse.
    CQKDLayer* layer = Manager()->GetCurrentLayer();
    EXPECT_LT(layer->drFind(tail), layer->drFind(parent));
    EXPECT_EQ(tail->MouseOn(Pt(150, 125)), nullptr);
    EXPECT_NE(Manager()->FindDrawingByPos(Pt(150, 125), false, nullptr), tail);
}

TEST_F(TopicTailTest, EachLineStylePaintsItsOwnPath)
{
    struct Case {
        int style;
        std::vector<Pt> ink;
        std::vector<Pt> paper;
    };
    // The straight line passes y = 100 + 20 / 2 = 110 at x = 120. At x = 130 it would be at 115,
    // while the curve is up at 108; the arc hangs below it, at 134 for x = 131. Elbows go down
    // first and turn near (100, 150), and the rounded one leaves that corner blank. The angle
    // slants towards (120, 150), passing (110, 125), then runs level.
    Case const cases[] = {
        {eConnectionNoLine, {}, {Pt(150, 125), Pt(100, 125), Pt(150, 150)}},
        {eConnectionStraight, {Pt(150, 125), Pt(120, 110)}, {Pt(100, 150), Pt(150, 150)}},
        {eConnectionArc, {Pt(131, 134)}, {Pt(150, 125)}},
        {eConnectionCurve, {Pt(130, 108), Pt(150, 125)}, {Pt(130, 117)}},
        {eConnectionElbow, {Pt(100, 125), Pt(150, 150)}, {Pt(150, 125)}},
        {eConnectionRoundedElbow, {Pt(100, 115), Pt(110, 140), Pt(160, 150)}, {Pt(101, 149), Pt(150, 125)}},
        {eConnectionShearedElbow, {Pt(100, 115), Pt(160, 150)}, {Pt(150, 125)}},
        {eConnectionAngle, {Pt(110, 125), Pt(160, 150)}, {Pt(100, 140), Pt(150, 125)}},
    };
    for (Case const& c : cases) {
        Restyle(c.style);
        std::unique_ptr<GYBMContext> bitmap = PaintAtOrigin(tail, 300, 300);
        for (Pt const& p : c.ink)
            EXPECT_TRUE(PixelAt(*bitmap, int(p.x), int(p.y)).IsInk()) << c.style << " at " << p.x << ", " << p.y;
        for (Pt const& p : c.paper)
            EXPECT_TRUE(PixelAt(*bitmap, int(p.x), int(p.y)).IsPaper()) << c.style << " at " << p.x << ", " << p.y;
    }
}

TEST_F(TopicTailTest, NothingIsDrawnForACalloutOrAStyleOutsideTheTable)
{
    Restyle(eConnectionStraight);
    // The line stays straight here and (150, 125) lies on it, so a blank pixel comes from the
    // subtopic's attribute 285 alone. The value 2 then brings the line back.
    SetInteger(child, 285, 9);
    EXPECT_TRUE(PixelAt(*PaintAtOrigin(tail, 300, 300), 150, 125).IsPaper());
    SetInteger(child, 285, 2);
    EXPECT_TRUE(PixelAt(*PaintAtOrigin(tail, 300, 300), 150, 125).IsInk());
    // A line read with style 9.
    Step([&] { const_cast<CKQTopicTailProp&>(tail->TailProps()).m_connectionStyle = 9; });
    // The style was written straight into the line's fields, past the parent's attribute, and no
    // UpdateAll follows, since that would work the style out afresh.
    EXPECT_TRUE(PixelAt(*PaintAtOrigin(tail, 300, 300), 150, 125).IsPaper());
}

TEST_F(TopicTailTest, CornerPointsLieTwentyFromTheEndsWhenThereIsRoom)
{
    struct Case {
        // The corner lies at (p1.x, p2.y). via1 is 20 short of it on the upright leg, via2 is 20
        // past it on the level leg: for (0, 0) to (100, 50) the corner is (0, 50), giving (0, 30)
        // and (20, 50). Legs of 10 leave no room, so the two ends themselves come back with false.
        Pt p1, p2, via1, via2;
        bool corner;
    };
    Case const cases[] = {
        {Pt(0, 0), Pt(100, 50), Pt(0, 30), Pt(20, 50), true},
        {Pt(0, 0), Pt(10, 10), Pt(0, 0), Pt(10, 10), false},
        {Pt(100, 80), Pt(0, 0), Pt(100, 20), Pt(80, 0), true},
    };
    for (Case const& c : cases) {
        // The points are set directly in the line's fields; an UpdateAll here would put the
        // topics' positions back.
        Step([&] {
            auto& props = const_cast<CKQTopicTailProp&>(tail->TailProps());
            props.m_beginPoint = c.p1;
            props.m_endPoint = c.p2;
        });
        Pt via1, via2;
        EXPECT_EQ(tail->CalcViaPoints(via1, via2), c.corner);
        EXPECT_EQ(via1.x, c.via1.x);
        EXPECT_EQ(via1.y, c.via1.y);
        EXPECT_EQ(via2.x, c.via2.x);
        EXPECT_EQ(via2.y, c.via2.y);
    }
}

TEST_F(TopicTailTest, ALevelLineIsOneHigh)
{
    // Shaped topics meet at mid height: both at 120 here.
    SetInteger(parent, 285, 2);
    SetInteger(child, 285, 2);
    Step([&] {
        parent->SetOrigin(Pt(0, 100));
        child->SetOrigin(Pt(300, 100));
        child->SetSize(Sz(100, 40));
        tail->UpdateAll(false);
    });
    EXPECT_EQ(tail->GetPageBeginPoint().y, 120.0);
    EXPECT_EQ(tail->GetPageEndPoint().y, 120.0);
    // Both ends are at 120, a difference of 0, yet the height is held at 1.
    EXPECT_EQ(tail->GetSize().Height(), 1.0);
}

TEST_F(TopicTailTest, ALineReadsBackWithItsPointsStyleAndColour)
{
    Restyle(eConnectionCurve);
    MapKernel read;
    ASSERT_TRUE(read.Load(map->Save()));
    CKQTopicTail* loaded = nullptr;
    for (CKQTopicTail* candidate : read.Live<CKQTopicTail>()) {
        if (candidate->GetDestination() != nullptr)
            loaded = candidate;
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetConnectionStyle(), eConnectionCurve);
    EXPECT_TRUE(loaded->IsDrawable());
    EXPECT_EQ(loaded->GetPageEndPoint().x, 200.0);
    EXPECT_EQ(loaded->GetEndPoint().y, 50.0);
    EXPECT_EQ(loaded->GetInvalidateMargin(), CKQTopicTail::kRepaintMargin);
    GY_ARGB const colour = loaded->TailProps().m_lineColour.GetConvertedARGB();
    EXPECT_EQ(colour.red, 255);
    EXPECT_EQ(colour.green, 0);
}

namespace {

// Listeners are not in the records: a move to another parent in a bracket
// that is cancelled leaves the links as they were before it (the tail and
// its parent hear each other, the other topic hears nothing of it), and the
// store as it was.
TEST_F(TopicTailTest, AMoveToAnotherParentInACancelledBracketLeavesTheLinksAndTheStoreAsBefore)
{
    CKQTopicDrawing* other = Topic(400, 60);
    // Five links in a fixed order: parent to tail, tail to parent, other to tail, tail to other,
    // child to tail. The first of each pair is the one being listened to.
    auto const links = [&] {
        return std::vector<bool>{parent->HasListener(tail) != 0, tail->HasListener(parent) != 0,
                                 other->HasListener(tail) != 0, tail->HasListener(other) != 0,
                                 child->HasListener(tail) != 0};
    };
    std::vector<bool> const linked = links();
    ASSERT_EQ(linked, (std::vector<bool>{true, true, false, false, true}));
    Bytes const before = map->Save();
    map->kernel.GetContext()->BeginUpdate();
    child->iSetParent(other);
    child->iShow();
    map->kernel.GetContext()->CancelUpdate();
    EXPECT_EQ(child->GetTopicTail(), tail);
    EXPECT_EQ(tail->GetDestinationTopic(), parent);
    EXPECT_EQ(links(), linked);
    EXPECT_EQ(map->Save(), before);
}

}  // namespace

namespace {

// What a line's record holds, the ends it joins included.
struct TailFacts {
    Pt begin, end, pageBegin, pageEnd, origin;
    Sz size;
    int style = 0;
    GY_COLOR colour;
    CQKDDrawing* source = nullptr;
    CQKDDrawing* destination = nullptr;

    // The doubles are compared exactly, so an undo that came back with nearly equal values would
    // fail. The two joined drawings are compared as pointers.
    bool operator==(TailFacts const& other) const
    {
        auto const own = [](TailFacts const& f) {
            return std::make_tuple(f.begin.x, f.begin.y, f.end.x, f.end.y, f.pageBegin.x, f.pageBegin.y, f.pageEnd.x,
                                   f.pageEnd.y, f.origin.x, f.origin.y, f.size.Width(), f.size.Height(), f.style,
                                   f.source, f.destination);
        };
        return own(*this) == own(other) && colour == other.colour;
    }
};

// The values follow the member order of TailFacts; two points swapped here would still compile and
// be compared under the wrong name.
TailFacts FactsOf(CKQTopicTail const* tail)
{
    return TailFacts{tail->GetBeginPoint(),      tail->GetEndPoint(),    tail->GetPageBeginPoint(),
                     tail->GetPageEndPoint(),    tail->GetOrigin(),      tail->GetSize(),
                     tail->GetConnectionStyle(), tail->TailProps().m_lineColour, tail->GetSource(),
                     tail->GetDestination()};
}

// A layout's move writes a line's end points and bounds but not the drawings
// it joins: the versions before and after a move hold one block of ends, and
// only a change of parent takes a block of its own. Whatever the step, undo
// brings back every field of the line and the page's bytes, and redo the
// step's.
TEST_F(TopicTailTest, EveryFieldOfALineComesBackThroughUndoAndRedoAndAMoveSharesItsEnds)
{
    Restyle(eConnectionElbow);
    CKQTopicDrawing* other = Topic(400, 300);
    // Neither helper opens a step of its own, so a case can combine them with moves and still be a
    // single undo step.
    auto const setColour = [this](std::uint8_t green) {
        GY_COLOR colour;
        colour.SetColorARGB(GY_ARGB{255, 0, green, 255});
        dynamic_cast<CQKDStyleAttribColor*>(child->GetCustomStyle()->GetAttribIn(kQKDAttrLineColor, true, true))
            ->SetValue(colour);
    };
    auto const setStyle = [this](int style) {
        dynamic_cast<CQKDStyleAttribVariant*>(parent->GetCustomStyle()->GetAttribIn(
                                                  static_cast<EQKDStyleAttribID>(286), true, true))
            ->SetValue(style);
    };
    struct Case {
        char const* name;
        std::function<void()> change;
        bool sharesEnds;
    };
    // The cases run one after another on the same line, each starting from what the previous one
    // left, so each has to set values that differ from the current ones.
    Case const cases[] = {
        {"the subtopic moves", [&] { child->SetOrigin(Pt(260, 170)); }, true},
        {"the parent moves", [&] { parent->SetOrigin(Pt(20, 30)); }, true},
        {"the parent's line style", [&] { setStyle(eConnectionCurve); }, true},
        {"the subtopic's line colour", [&] { setColour(200); }, true},
        {"both move and restyle",
         [&] {
             child->SetOrigin(Pt(300, 10));
             setStyle(eConnectionAngle);
             setColour(20);
         },
         true},
        {"a new parent", [&] { child->iSetParent(other); child->iShow(); }, false},
    };
    auto const endsOf = [this](QKLong version) -> TQKDSharedFields<CQKDConnectorFields> const& {
        return static_cast<CQKDConnectorProp const*>(tail->GetRecord(version))->m_ends;
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        TailFacts const before = FactsOf(tail);
        Bytes const bytesBefore = map->Save();
        QKLong const older = tail->GetReferenceRecord()->GetVersion();
        // The change and the line's update share one step, so a single undo takes both back.
        Step([&] {
            each.change();
            tail->UpdateAll(false);
        });
        TailFacts const after = FactsOf(tail);
        Bytes const bytesAfter = map->Save();
        ASSERT_FALSE(after == before);
        QKLong const newer = tail->GetReferenceRecord()->GetVersion();
        ASSERT_NE(newer, older) << "the step is a version of its own";
        EXPECT_EQ(endsOf(newer).SharesWith(endsOf(older)), each.sharesEnds);
        EXPECT_EQ(tail->GetSource(), child);

        ASSERT_TRUE(undo.OnUndo());
        EXPECT_TRUE(FactsOf(tail) == before);
        EXPECT_EQ(map->Save(), bytesBefore);
        ASSERT_TRUE(undo.OnRedo());
        EXPECT_TRUE(FactsOf(tail) == after);
        EXPECT_EQ(map->Save(), bytesAfter);
    }
}

}  // namespace
