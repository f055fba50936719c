/*
 * Drives the handles of a relation between two topics and checks where the relation ends up, which
 * topics are highlighted and which events are raised. The fixture builds four topics and one
 * selected relation on a page, and the helpers turn a wanted page point into the offset that a
 * handle takes. A preview drag changes only the live look and marks the topic under the end, while
 * an applied drag reconnects the relation and raises events. The tests therefore watch three
 * things together: the relation's own getters, the highlight marks and the event log.
 */
#include <gtest/gtest.h>

#include "CKQRelationActiveZone.h"
#include "CKQRelationDrawing.h"
#include "MapDrawingFixture.h"

using namespace maptest;

namespace {

// Source [100, 200] x [100, 140] above destination [100, 200] x [300, 340],
// a third topic at [400, 500] x [300, 340] and a fourth at [400, 500] x
// [500, 540]; the relation selected, the page's events logged.
class RelationHandlesTest : public MapDrawingFixture {
protected:
    // The topics must exist before Relate connects them. The listener is added last, so the log
    // holds nothing from building the page and tests can expect an empty log before their first
    // applied drag.
    RelationHandlesTest()
    {
        source = Topic(100, 100);
        destination = Topic(100, 300);
        third = Topic(400, 300);
        fourth = Topic(400, 500);
        relation = Relate(source, destination);
        Select(relation);
        Manager()->AddListener(&log);
    }
    ~RelationHandlesTest() override { Manager()->RemoveListener(&log); }

    // Connect is followed by AddTopicRelation on both topics, because the tests read each topic's
    // own relation list as well as the relation's two ends. The default pairs (1, 3) differ from
    // the (0, 2) that one test passes, so a pair taken over from another relation can be told
    // apart.
    CKQRelationDrawing* Relate(CKQTopicDrawing* from, CKQTopicDrawing* to, QKLong sourceH = 1, QKLong sourceV = 3,
                               QKLong destinationH = 1, QKLong destinationV = 3)
    {
        CKQRelationDrawing* made = nullptr;
        Step([&] {
            made = dynamic_cast<CKQRelationDrawing*>(Manager()->CreateDrawing(&class_CKQRelationDrawing));
            made->SetSourceOrientation(sourceH, sourceV);
            made->SetDestinationOrientation(destinationH, destinationV);
            made->Connect(from, to);
            from->AddTopicRelation(made);
            to->AddTopicRelation(made);
        });
        return made;
    }
    // One drag step of a handle; a preview step moves the live look only.
    void Drag(CKQRelationDrawing* of, CKQRelationDrawing::EHandle handle, Pt offset, bool preview)
    {
        // The mode is set and reset within one step, so a later call starts in applied mode
        // whatever this one was.
        Step([&] {
            of->SetWYSIWYGMode(preview);
            of->GetHandle(handle)->mOffset(offset);
            of->SetWYSIWYGMode(false);
        });
    }
    // Drops the end (or begin) handle at a page point.
    void DropEnd(bool begin, Pt at, bool preview = false)
    {
        // The handle wants an offset, so the end's present position is subtracted from the target.
        // Previews start from the real point because several can follow each other with no applied
        // step between them. With the end at (150, 300), a drop at (450, 320) becomes the offset
        // (300, 20).
        Pt const from = preview ? (begin ? relation->GetRealBeginPoint() : relation->GetRealEndPoint())
                                : (begin ? relation->GetBeginPoint() : relation->GetEndPoint());
        Drag(relation, begin ? CKQRelationDrawing::kHandleBegin : CKQRelationDrawing::kHandleEnd,
             Pt(at.x - from.x, at.y - from.y), preview);
    }
    // The result keeps the fixed order source, destination, third, fourth, so it can be compared
    // with a literal vector. Topics that a test adds itself are not looked at, and the four
    // pointers are dereferenced, so the page must still be alive.
    std::vector<CKQTopicDrawing*> Highlighted() const
    {
        std::vector<CKQTopicDrawing*> marked;
        for (CKQTopicDrawing* topic : {source, destination, third, fourth}) {
            if (topic->IsHighlighted())
                marked.push_back(topic);
        }
        return marked;
    }
    // The vector is relative to the begin point, so the two are added to get a page point: a begin
    // at (150, 140) with the vector (0, 50) gives (150, 190).
    static Pt ControlOne(CKQRelationDrawing const* of)
    {
        return Pt(of->GetBeginPoint().x + of->GetBeginVectorPoint().x,
                  of->GetBeginPoint().y + of->GetBeginVectorPoint().y);
    }

    CKQTopicDrawing* source = nullptr;
    CKQTopicDrawing* destination = nullptr;
    CKQTopicDrawing* third = nullptr;
    CKQTopicDrawing* fourth = nullptr;
    CKQRelationDrawing* relation = nullptr;
    EventLog log;
};

}  // namespace

TEST_F(RelationHandlesTest, AControlHandleKeepsItsPointWhereTheMousePutsIt)
{
    for (Pt const offset : {Pt(30, -20), Pt(-250, 40), Pt(0, -200)}) {
        // The rounds build on each other: the relation is not reset, so the starting point is read
        // afresh each time.
        Pt const before = ControlOne(relation);
        Pt const wanted(before.x + offset.x, before.y + offset.y);
        int const events = log.Count(kDKUpdateRelationPos);
        Drag(relation, CKQRelationDrawing::kHandleOne, offset, true);
        EXPECT_EQ(log.Count(kDKUpdateRelationPos), events) << "a preview raises nothing";
        // Back to where it was, then the applied step.
        Drag(relation, CKQRelationDrawing::kHandleOne, Pt(-offset.x, -offset.y), true);
        Drag(relation, CKQRelationDrawing::kHandleOne, offset, false);
        EXPECT_EQ(log.Count(kDKUpdateRelationPos), events + 1);
        EXPECT_NEAR(ControlOne(relation).x, wanted.x, 1e-9);
        EXPECT_NEAR(ControlOne(relation).y, wanted.y, 1e-9);
        // The begin is expected where the line from the source's centre, here (150, 120), towards
        // the control point meets the topic's bound. The begin may thus slide along the topic
        // while the control point stays put, which means the stored vector has to absorb the
        // difference.
        Pt const centre = source->GetBoundRect().Centre();
        Pt arrow;
        Pt const begin = relation->FindBoundPoint(
            source, CKQRelationDrawing::GetAngle(Pt(wanted.x - centre.x, wanted.y - centre.y)), &arrow);
        EXPECT_NEAR(relation->GetBeginPoint().x, begin.x, 1e-9);
        EXPECT_NEAR(relation->GetBeginPoint().y, begin.y, 1e-9);
        EXPECT_NEAR(relation->GetBeginArrowPoint().x, arrow.x, 1e-9);
        EXPECT_FALSE(relation->GetNewConnect());
        EXPECT_NEAR(relation->GetHandle(CKQRelationDrawing::kHandleOne)->GetBoundRect().Centre().x, wanted.x, 1e-9);
    }
    // A later recomputation keeps the shape.
    Pt const shaped = relation->GetBeginVectorPoint();
    // The x values are compared exactly, without a tolerance: recomputing must leave the stored
    // vector alone instead of deriving it again.
    Step([&] { relation->UpdateAll(); });
    EXPECT_EQ(relation->GetBeginVectorPoint().x, shaped.x);
}

TEST_F(RelationHandlesTest, AnEndDroppedOnAThirdTopicMovesTheRelationThere)
{
    // Drops that change nothing: the other end's topic and empty space.
    for (auto [begin, at] : {std::pair{false, Pt(150, 120)}, std::pair{false, Pt(700, 700)},
                             std::pair{true, Pt(150, 320)}, std::pair{true, Pt(-300, 50)}}) {
        // These are applied drops, not previews, so the end has to return to its topic by itself.
        // (150, 120) is the middle of the source and (150, 320) the middle of the destination; the
        // other two points lie on no topic.
        DropEnd(begin, at);
        EXPECT_EQ(relation->GetSource(), source);
        EXPECT_EQ(relation->GetDestination(), destination);
        EXPECT_EQ(log.codes.size(), 0u);
        EXPECT_TRUE(Highlighted().empty());
    }

    // The end on the third topic: one event 11.
    DropEnd(false, Pt(450, 320));
    EXPECT_EQ(log.Count(kDKUpdateRelationDestination), 1);
    EXPECT_EQ(log.Count(kDKUpdateRelationSource), 0);
    EXPECT_EQ(relation->GetDestination(), third);
    // The old topic must let go of the relation, and the new one must have it at the end of its
    // list. The size is asserted first because the index is computed from it.
    EXPECT_EQ(destination->GetNumberOfRelations(), 0);
    ASSERT_GE(third->GetNumberOfRelations(), 1);
    EXPECT_EQ(third->GetRelationDrawing(third->GetNumberOfRelations() - 1), relation);
    EXPECT_EQ(Selected(), relation);
    // Exactly one selected drawing shows that reconnecting neither dropped the selection nor added
    // to it.
    EXPECT_EQ(Manager()->GetSelectionManager()->drSize(), 1u);
    EXPECT_TRUE(Highlighted().empty());
    // The end is back on its new topic's rectangle.
    EXPECT_GE(relation->GetEndPoint().x, 390.0);
    EXPECT_LE(relation->GetEndPoint().x, 510.0);

    // The begin on the fourth topic: one event 10.
    DropEnd(true, Pt(450, 520));
    // The relation now runs from the fourth topic to the third, so the original source has an
    // empty list too.
    EXPECT_EQ(log.Count(kDKUpdateRelationSource), 1);
    EXPECT_EQ(relation->GetSource(), fourth);
    EXPECT_EQ(source->GetNumberOfRelations(), 0);
}

TEST_F(RelationHandlesTest, TheEventsNameTheOldAndNewTopicsInTheirOrder)
{
    // The two slots follow the order the test's name speaks of: new then old for a destination
    // change, but old then new for a source change. Each event overwrites both slots, so they must
    // be read before the next drop.
    struct Heard : CQKEventListenerT<CQKDDrawKernelEventEnum> {
        QKLong OnEventHandler(Event* event) override
        {
            if (auto* d = dynamic_cast<CQKDDrawKernelEventUpdateRelationDestination*>(event)) {
                first = d->m_newDestination;
                second = d->m_oldDestination;
            }
            if (auto* s = dynamic_cast<CQKDDrawKernelEventUpdateRelationSource*>(event)) {
                first = s->m_oldSource;
                second = s->m_newSource;
            }
            return 0;
        }
        IQKDDrawing* first = nullptr;
        IQKDDrawing* second = nullptr;
    } heard;
    // The listener is a local object and has to be removed before the test ends. The checks in
    // between are all EXPECTs, which do not return early, so the removal below is reached.
    Manager()->AddListener(&heard);
    DropEnd(false, Pt(450, 320));
    EXPECT_EQ(CQKDDrawing::FromInterface(heard.first), third);
    EXPECT_EQ(CQKDDrawing::FromInterface(heard.second), destination);
    DropEnd(true, Pt(450, 520));
    EXPECT_EQ(CQKDDrawing::FromInterface(heard.first), source);
    EXPECT_EQ(CQKDDrawing::FromInterface(heard.second), fourth);
    // Back on its own destination: named as both, and last in its list.
    CKQRelationDrawing* other = Relate(third, destination);
    Select(relation);
    // The new relation was added to the third topic's list after this one, so finding this one
    // last again shows that it was taken out and appended. The vector is kept to check that such a
    // drop leaves the shape alone.
    Pt const vector = relation->GetEndVectorPoint();
    DropEnd(false, Pt(450, 320));
    EXPECT_EQ(CQKDDrawing::FromInterface(heard.first), third);
    EXPECT_EQ(CQKDDrawing::FromInterface(heard.second), third);
    EXPECT_EQ(third->GetRelationDrawing(third->GetNumberOfRelations() - 1), relation);
    EXPECT_EQ(relation->GetEndVectorPoint().x, vector.x);
    EXPECT_NE(other, nullptr);
    Manager()->RemoveListener(&heard);
}

TEST_F(RelationHandlesTest, ARelationTakesThePairOfTheEndAtWhichTheNewTopicSits)
{
    // The third topic is the source of its last relation: left and above.
    Relate(third, fourth, 0, 2, 1, 3);
    Select(relation);
    // In the relation just made, the third topic is the source, so its source pair (0, 2) is taken
    // although it is our destination end that lands there. Taking the pair of the matching end
    // would give (1, 3).
    DropEnd(false, Pt(450, 320));
    QKLong h = -1, v = -1;
    relation->GetDestinationOrientation(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 2);
    // A topic without relations leaves the pair as it was.
    CKQTopicDrawing* bare = Topic(700, 100);
    // The new topic spans [700, 800] x [100, 140], so this is its middle.
    DropEnd(true, Pt(750, 120));
    relation->GetSourceOrientation(h, v);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(relation->GetSource(), bare);
}

TEST_F(RelationHandlesTest, ADraggedEndMarksOneTopicAtATime)
{
    // The preview drops follow each other without an applied step, as mouse moves do within a
    // drag. Each must take the mark off the previous topic.
    DropEnd(false, Pt(450, 320), true);
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{third});
    EXPECT_EQ(relation->GetDestination(), third) << "the preview bends to the topic";
    DropEnd(false, Pt(450, 520), true);
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{fourth});
    // Over its own source only the mark.
    DropEnd(false, Pt(150, 120), true);
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{source});
    EXPECT_TRUE(relation->IsVisible());
    // Empty space after a topic hides the preview.
    DropEnd(false, Pt(900, 900), true);
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_FALSE(relation->IsVisible());
    // None of the previews above raised an event, even those that changed what GetDestination
    // returns.
    EXPECT_EQ(log.codes.size(), 0u);

    // A second relation's drag on the same page takes the mark over.
    CKQRelationDrawing* second = Relate(third, fourth);
    DropEnd(false, Pt(450, 320), true);
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{third});
    // DropEnd only drives the fixture's relation, so the same preview step is spelled out for the
    // second one. Its target (150, 320) is the middle of the destination.
    Step([&] {
        second->SetWYSIWYGMode(true);
        Pt const from = second->GetRealEndPoint();
        second->GetHandle(CKQRelationDrawing::kHandleEnd)->mOffset(Pt(150 - from.x, 320 - from.y));
        second->SetWYSIWYGMode(false);
    });
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{destination});
    // Deleting the preview at the end of the drag removes the mark.
    Step([&] {
        // The mode stays set here because the drawing deleted is the preview itself.
        second->SetWYSIWYGMode(true);
        second->Delete();
    });
    EXPECT_TRUE(Highlighted().empty());
}

TEST_F(RelationHandlesTest, MarksBelongToTheirPageAndForgetFreedTopics)
{
    // A second document with its own relation, dragged between this one's
    // steps; the first page then goes with its marked topic.
    MapKernel other;
    CKQTopicDrawing* a = nullptr;
    CKQTopicDrawing* b = nullptr;
    CKQRelationDrawing* far = nullptr;
    other.Step([&] {
        a = other.Manager()->CreateTopicDrawing();
        a->InitTopicDrawing(&calculator);
        a->SetOrigin(Pt(0, 0));
        a->SetSize(Sz(100, 40));
        b = other.Manager()->CreateTopicDrawing();
        b->InitTopicDrawing(&calculator);
        b->SetOrigin(Pt(0, 200));
        b->SetSize(Sz(100, 40));
        CKQTopicDrawing* c = other.Manager()->CreateTopicDrawing();
        c->InitTopicDrawing(&calculator);
        c->SetOrigin(Pt(300, 200));
        c->SetSize(Sz(100, 40));
        far = dynamic_cast<CKQRelationDrawing*>(other.Manager()->CreateDrawing(&class_CKQRelationDrawing));
        far->Connect(a, b);
    });
    DropEnd(false, Pt(450, 320), true);
    auto farStep = [&](Pt at) {
        other.Step([&] {
            far->SetWYSIWYGMode(true);
            Pt const from = far->GetRealEndPoint();
            far->GetHandle(CKQRelationDrawing::kHandleEnd)->mOffset(Pt(at.x - from.x, at.y - from.y));
            far->SetWYSIWYGMode(false);
        });
    };
    farStep(Pt(350, 220));
    EXPECT_EQ(Highlighted(), std::vector<CKQTopicDrawing*>{third}) << "the other page keeps its own mark";
    // This page's marked topic is deleted and the page freed.
    Step([&] { third->Delete(); });
    // The log must leave the manager before the map is freed, since the manager goes with it.
    Manager()->RemoveListener(&log);
    map.reset();
    // Moving to empty space makes the other page clear its own mark, and the next step sets one
    // again. Both run after the first page is gone, so neither may touch the topic that was marked
    // there.
    farStep(Pt(700, 700));
    farStep(Pt(350, 220));
    EXPECT_EQ(far->GetDropTarget() != nullptr, true);
    // The fixture's destructor removes the log through Manager(), so a map with the log attached
    // has to be in place again.
    map = std::make_unique<MapKernel>(&undo);
    Manager()->AddListener(&log);
}
