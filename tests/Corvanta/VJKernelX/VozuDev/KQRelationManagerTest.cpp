/*
 * Checks how relations between topics are made, looked up, re-keyed, deleted and walked, and how
 * the geometry a relation has on a page reacts to changes. The tests change the model inside
 * m_kernel.Edit brackets, often through Relate, then read the outcome from the manager, from the
 * objects or from the event codes gathered in m_mapEvents. Those codes pile up, so a test clears
 * them just before the step it measures; otherwise the setup would be counted too. Undo takes back
 * a whole bracket, so which calls share one matters.
 */
#include "MapModelFixture.h"

#include <cmath>
#include <limits>

namespace kernel_test {
namespace {

// Starts each test with one page whose central topic has two subtopics, A and B, not yet related.
class RelationManager : public MapModel {
protected:
    RelationManager()
    {
        m_pCentral = NewMap(&m_pPage);
        m_pA = NewTask(m_pCentral, L"A");
        m_pB = NewTask(m_pCentral, L"B");
    }

    // Runs in an edit bracket of its own, so making the relation is a separate undo step from what
    // follows. The result is passed on as NewRelation gives it: the existing relation for a
    // repeated pair, null for a refused one.
    CKQRelation* Relate(CKJTask* pFrom, CKJTask* pTo)
    {
        CKQRelation* pRelation = nullptr;
        m_kernel.Edit([&] { pRelation = Relations()->NewRelation(Topic(pFrom), Topic(pTo)); });
        return pRelation;
    }

    CKJProject* m_pPage = nullptr;
    CKJTask* m_pCentral = nullptr;
    CKJTask* m_pA = nullptr;
    CKJTask* m_pB = nullptr;
};

TEST_F(RelationManager, ARelationIsMadeOncePerDirectionAndRefusesOneTopic)
{
    m_mapEvents.Clear();
    CKQRelation* pAB = Relate(m_pA, m_pB);
    ASSERT_NE(pAB, nullptr);
    EXPECT_EQ(m_mapEvents.Codes(), (std::vector<QKLong>{0x20301, 0x20401}));
    CKQRelationPos* pGeometry = Relations()->FindRelationPosByPage(pAB, m_pPage);
    ASSERT_NE(pGeometry, nullptr);
    EXPECT_EQ(pGeometry->GetPointBegin(), TQKPoint<double>(0.0, 0.0));
    EXPECT_FALSE(pGeometry->GetMod());
    EXPECT_FALSE(pGeometry->IsKindOf(KQClassID::Relation));

    m_mapEvents.Clear();
    // A repeat in the same direction answers with the relation already there and raises no event,
    // while the swapped pair below makes a second one.
    EXPECT_EQ(Relate(m_pA, m_pB), pAB);
    EXPECT_TRUE(m_mapEvents.Codes().empty());
    CKQRelation* pBA = Relate(m_pB, m_pA);
    EXPECT_NE(pBA, nullptr);
    EXPECT_NE(pBA, pAB);
    EXPECT_EQ(Relations()->FindRelation(Topic(m_pB), Topic(m_pA)), pBA);
    EXPECT_EQ(Relate(m_pA, m_pA), nullptr);
    EXPECT_EQ(Relations()->NewRelation(Topic(m_pA), nullptr), nullptr);
    // A to B and B to A are the two; the repeat and the refused calls added nothing.
    EXPECT_EQ(Relations()->GetRelationCount(), 2u);
}

// b stands on pages 1, 2 and 3, a on pages 1 and 2 only.
TEST_F(RelationManager, ARelationHasAGeometryOnEveryPageShowingBothTopics)
{
    CKJProject* pThird = nullptr;
    CKJTask* pThirdCentral = NewMap(&pThird);
    CKJTask* pB = NewTask(pThirdCentral, L"b");
    // Showing page 3 below page 1 brings b onto page 1. Showing page 1 below page 2 then carries
    // both a and b onto page 2, so two pages are shared.
    ShowPageBelow(m_pCentral, pThird);
    CKJProject* pSecond = nullptr;
    CKJTask* pSecondCentral = NewMap(&pSecond);
    ShowPageBelow(pSecondCentral, m_pPage);
    std::vector<CKJProject*> aShared;
    ASSERT_TRUE(Tasks()->GetSharedProjects(m_pA, pB, aShared));
    ASSERT_EQ(aShared.size(), 2u);

    m_mapEvents.Clear();
    CKQRelation* pRelation = Relate(m_pA, pB);
    ASSERT_NE(pRelation, nullptr);
    // 0x20401 comes once for each shared page, here twice, while 0x20301 comes once for the
    // relation itself.
    EXPECT_EQ(m_mapEvents.Codes(), (std::vector<QKLong>{0x20301, 0x20401, 0x20401}));
    EXPECT_NE(pRelation->FindRelationPosByPage(m_pPage), nullptr);
    EXPECT_NE(pRelation->FindRelationPosByPage(pSecond), nullptr);
    EXPECT_EQ(pRelation->FindRelationPosByPage(pThird), nullptr);
}

TEST_F(RelationManager, TopicsOnNoCommonPageGetNoRelation)
{
    // This central topic stands on a page of its own, so it shares none with A.
    CKJTask* pElsewhere = NewMap();
    EXPECT_EQ(Relate(m_pA, pElsewhere), nullptr);
    EXPECT_EQ(Relations()->GetRelationCount(), 0u);
}

TEST_F(RelationManager, DeletingAPairEitherWayDeletesTheFirstRelationFromBothIndexes)
{
    // The reversed round names the pair as B, A, which is the direction of pSecond, yet pFirst
    // must still be the one deleted: the pair form takes the first relation between the two
    // topics, whichever way it runs.
    for (bool bReversed : {false, true}) {
        SCOPED_TRACE(bReversed);
        CKQRelation* pFirst = Relate(m_pA, m_pB);
        CKQRelation* pSecond = Relate(m_pB, m_pA);
        m_mapEvents.Clear();
        m_kernel.Edit([&] {
            if (bReversed)
                Relations()->DeleteRelation(Topic(m_pB), Topic(m_pA));
            else
                Relations()->DeleteRelation(static_cast<IKQRelation*>(pFirst));
        });
        EXPECT_EQ(m_mapEvents.Codes(), (std::vector<QKLong>{0x20402, 0x20302}));
        EXPECT_TRUE(pFirst->IsDelete());
        EXPECT_FALSE(pSecond->IsDelete());
        EXPECT_EQ(Relations()->GetRelations(Topic(m_pA)), (std::vector<CKQRelation*>{pSecond}));
        EXPECT_EQ(Relations()->GetRelations(Topic(m_pB)), (std::vector<CKQRelation*>{pSecond}));
        // Deleting by a single topic clears the remaining relation, so the next round starts from
        // none.
        m_kernel.Edit([&] { Relations()->DeleteRelation(Topic(m_pA)); });
        EXPECT_EQ(Relations()->GetRelationCount(), 0u);
    }
}

// After an end moved to another topic and back, the entries under the two
// topics stand in different orders; one relation still goes from both.
TEST_F(RelationManager, DeletingAfterReKeyingRemovesOneAndTheSameRelation)
{
    CKJTask* pC = NewTask(m_pCentral, L"C");
    CKQRelation* pFirst = Relate(m_pA, m_pB);
    CKQRelation* pSecond = Relate(m_pB, m_pA);
    // Setting the end changes the relation's record and ChangeRelationBranch moves its index entry
    // from the old topic to the new one, so the two calls belong together.
    m_kernel.Edit([&] {
        pFirst->SetBranchEnd(Topic(pC));
        Relations()->ChangeRelationBranch(pFirst, Topic(pC), Topic(m_pB));
    });
    m_kernel.Edit([&] {
        pFirst->SetBranchEnd(Topic(m_pB));
        Relations()->ChangeRelationBranch(pFirst, Topic(m_pB), Topic(pC));
    });
    // Under B the returning pFirst was added at the back, while under A it still stands first. If
    // each index dropped its own first match, A would lose pFirst and B would lose pSecond,
    // leaving both half indexed.
    ASSERT_EQ(Relations()->GetRelations(Topic(m_pB)), (std::vector<CKQRelation*>{pSecond, pFirst}));
    m_kernel.Edit([&] { Relations()->DeleteRelation(Topic(m_pA), Topic(m_pB)); });
    EXPECT_TRUE(pFirst->IsDelete());
    EXPECT_EQ(Relations()->GetRelations(Topic(m_pA)), (std::vector<CKQRelation*>{pSecond}));
    EXPECT_EQ(Relations()->GetRelations(Topic(m_pB)), (std::vector<CKQRelation*>{pSecond}));
}

TEST_F(RelationManager, ReKeyingAloneTouchesNoRecordAndAnEndRefusesTheOtherEndsTopic)
{
    CKJTask* pC = NewTask(m_pCentral, L"C");
    CKQRelation* pRelation = Relate(m_pA, m_pB);
    m_mapEvents.Clear();
    // Only the index changes here: the relation is now listed under C although its record still
    // ends at B.
    m_kernel.Edit([&] { Relations()->ChangeRelationBranch(pRelation, Topic(pC), Topic(m_pB)); });
    EXPECT_EQ(pRelation->GetBranchEndIn(), Topic(m_pB));
    EXPECT_TRUE(m_mapEvents.Codes().empty());
    EXPECT_EQ(Relations()->GetRelations(Topic(pC)), (std::vector<CKQRelation*>{pRelation}));

    // All three calls are refused: B is already the end, A is already the beginning, and null is
    // no topic. The relation stays A to B with no event.
    m_kernel.Edit([&] {
        pRelation->SetBranchBegin(Topic(m_pB));
        pRelation->SetBranchEnd(Topic(m_pA));
        pRelation->SetBranchEnd(nullptr);
    });
    EXPECT_EQ(pRelation->GetBranchBeginIn(), Topic(m_pA));
    EXPECT_EQ(pRelation->GetBranchEndIn(), Topic(m_pB));
    EXPECT_TRUE(m_mapEvents.Codes().empty());
    m_kernel.Edit([&] { pRelation->SetBranchBegin(Topic(pC)); });
    EXPECT_EQ(m_mapEvents.Codes(), (std::vector<QKLong>{0x20304}));
}

TEST_F(RelationManager, GeometrySettersCompareAndModOnlyOpensAnUpdate)
{
    // The relation is made in an earlier bracket, so the undo below takes back only the setters
    // and the geometry itself survives.
    CKQRelationPos* pGeometry = Relations()->FindRelationPosByPage(Relate(m_pA, m_pB), m_pPage);
    m_mapEvents.Clear();
    m_kernel.Edit([&] {
        pGeometry->SetVectorBegin(TQKPoint<double>(1.0, 2.0));
        // Passing the value already held must not count as a change.
        pGeometry->SetVectorBegin(TQKPoint<double>(1.0, 2.0));
        pGeometry->SetPointEnd(TQKPoint<double>(3.0, 4.0));
        pGeometry->SetMod(true);
    });
    EXPECT_EQ(m_mapEvents.Codes(), (std::vector<QKLong>{0x20405, 0x20404}));
    EXPECT_TRUE(pGeometry->GetMod());
    EXPECT_EQ(pGeometry->GetVectorBegin(), TQKPoint<double>(1.0, 2.0));
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(pGeometry->GetPointEnd(), TQKPoint<double>(0.0, 0.0));
    EXPECT_FALSE(pGeometry->GetMod());
}

TEST_F(RelationManager, AMovedTopicsEndPointStaysOnItsOutline)
{
    CKQRelationPos* pGeometry = Relations()->FindRelationPosByPage(Relate(m_pA, m_pB), m_pPage);
    m_kernel.Edit([&] { Topic(m_pB)->Data()->m_szSize = TQKSize<double>(100.0, 20.0); });
    struct Case {
        TQKPoint<double> vector;
        TQKPoint<double> expected;
    };
    // The box is 100 by 20 with its centre at (50, 10). Vector (10, -1) meets the right edge at
    // factor 50 / 10 = 5, before the top edge at 10 / 1 = 10, giving (50 + 50, 10 - 5) = (100, 5).
    // A zero vector has no direction, so the centre is expected.
    for (Case const& c : {Case{{10.0, -1.0}, {100.0, 5.0}}, Case{{-1.0, 0.0}, {0.0, 10.0}},
                          Case{{0.0, 1.0}, {50.0, 20.0}}, Case{{0.0, 0.0}, {50.0, 10.0}}}) {
        m_kernel.Edit([&] { pGeometry->SetVectorEnd(c.vector); });
        // Going away and back gives a real move in each round and ends at the origin, where the
        // expected points hold. A does not move, so its end must keep its point.
        Move(Pos(m_pB), 7.0, 7.0);
        Move(Pos(m_pB), 0.0, 0.0);
        EXPECT_EQ(pGeometry->GetPointEnd(), c.expected) << c.vector.x << "," << c.vector.y;
        EXPECT_EQ(pGeometry->GetPointBegin(), TQKPoint<double>(0.0, 0.0)) << "the other end stays";
    }
}

TEST_F(RelationManager, TheIntersectionIsAlwaysAFinitePoint)
{
    double const kInf = std::numeric_limits<double>::infinity();
    double const kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        TQKSize<double> size;
        TQKPoint<double> vector;
        TQKPoint<double> expected;
    };
    // Each case expects the centre of the box, whose top left corner is (10, 10): a 40 by 20 box
    // gives (10 + 20, 10 + 10) = (30, 20). A box without width or height falls back to it even
    // when the vector is usable, as do infinite, NaN and zero vectors.
    for (Case const& c : {Case{{0.0, 0.0}, {1.0, 1.0}, {10.0, 10.0}}, Case{{0.0, 20.0}, {0.0, 1.0}, {10.0, 20.0}},
                          Case{{40.0, 0.0}, {1.0, 0.0}, {30.0, 10.0}}, Case{{40.0, 20.0}, {kInf, 1.0}, {30.0, 20.0}},
                          Case{{40.0, 20.0}, {kNaN, 1.0}, {30.0, 20.0}}, Case{{40.0, 20.0}, {0.0, 0.0}, {30.0, 20.0}}}) {
        TQKPoint<double> const pt =
            CKQRelationManager::GetPointOfIntersection(TQKPoint<double>(10.0, 10.0), c.size, c.vector);
        EXPECT_TRUE(std::isfinite(pt.x) && std::isfinite(pt.y));
        EXPECT_EQ(pt, c.expected) << c.size.Width() << "x" << c.size.Height();
    }
}

TEST_F(RelationManager, DeletingATopicDeletesItsRelationsAndUndoBringsThemBack)
{
    CKQRelation* pRelation = Relate(m_pA, m_pB);
    CKQRelationPos* pGeometry = Relations()->FindRelationPosByPage(pRelation, m_pPage);
    ASSERT_NE(pGeometry, nullptr);
    m_mapEvents.Clear();
    m_kernel.Edit([&] { Branches()->DeleteBranchPos(Pos(m_pB)); });
    EXPECT_EQ(m_mapEvents.Count(0x20402), 1);
    EXPECT_EQ(m_mapEvents.Count(0x20302), 1);
    EXPECT_TRUE(pRelation->IsDelete());
    EXPECT_TRUE(Relations()->GetRelations(Topic(m_pA)).empty());
    // Deleted objects are only marked, so the pointers taken before the deletion stay usable, and
    // undo must revive these same objects and their index entries.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_FALSE(pRelation->IsDelete());
    EXPECT_FALSE(pGeometry->IsDelete());
    EXPECT_EQ(Relations()->GetRelations(Topic(m_pA)), (std::vector<CKQRelation*>{pRelation}));
    EXPECT_EQ(Relations()->FindRelation(Topic(m_pA), Topic(m_pB)), pRelation);
}

TEST_F(RelationManager, IteratorsMeetEachRelationUnderBothTopicsBothWays)
{
    CKJTask* pC = NewTask(m_pCentral, L"C");
    CKQRelation* pAB = Relate(m_pA, m_pB);
    CKQRelation* pBC = Relate(m_pB, pC);
    std::vector<IKQRelation*> aForward;
    for (auto it = Relations()->CreateIterator(); !it.IsEnd(); ++it)
        aForward.push_back(*it);
    std::vector<IKQRelation*> aBackward;
    for (auto it = Relations()->CreateRIterator(); !it.IsEnd(); ++it)
        aBackward.push_back(*it);
    // The walk goes topic by topic: AB under A, AB and BC under B, BC under C. Code that needs
    // each relation once must skip the repeats.
    EXPECT_EQ(aForward, (std::vector<IKQRelation*>{pAB, pAB, pBC, pBC}));
    EXPECT_EQ(aBackward, (std::vector<IKQRelation*>(aForward.rbegin(), aForward.rend())));
    int nGeometries = 0;
    for (auto it = Relations()->CreateIteratorPos(); !it.IsEnd(); ++it)
        nGeometries += (*it)->GetRelation() != nullptr ? 1 : 0;
    // Two relations with one geometry each on the single page, each met under both of its topics:
    // 2 * 2 = 4.
    EXPECT_EQ(nGeometries, 4);
}

}  // namespace
}  // namespace kernel_test
