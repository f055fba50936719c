/*
 * Checks the objects attached to a topic and the positions they hold, one for each page the topic
 * appears on. The fixture builds two maps and shows the first page below the central topic of the
 * second, so one topic has an appearance on both. Tests change the model inside an Edit batch and
 * compare the event codes collected in m_mapEvents, which is why the log is cleared between set-up
 * and the change under test. Undo is checked through pointers taken earlier, since a deleted
 * object or position is flagged and later revived, not made anew.
 */
#include "MapModelFixture.h"

namespace kernel_test {
namespace {

// A topic shown on its own page and, through a holder topic, on a second.
class AttachedObjects : public MapModel {
protected:
    AttachedObjects()
    {
        CKJTask* pCentral = NewMap(&m_pPage);
        m_pTopic = NewTask(pCentral, L"T");
        CKJTask* pOtherCentral = NewMap(&m_pOther);
        ShowPageBelow(pOtherCentral, m_pPage);
    }

    // Runs a batch of its own, so the creation's events are already in the log when the pointer
    // comes back; the first test reads them straight afterwards.
    CKQAttachedObject* Attach()
    {
        CKQAttachedObject* pObject = nullptr;
        m_kernel.Edit([&] { pObject = Attached()->NewAttachedObject(Topic(m_pTopic)); });
        return pObject;
    }
    CKQAttachedObjectPos* PlaceOn(CKQAttachedObject* pObject, CKJProject* pPage)
    {
        return Attached()->FindAttachedObjectPosByPage(pObject, pPage);
    }

    CKJProject* m_pPage = nullptr;
    CKJProject* m_pOther = nullptr;
    CKJTask* m_pTopic = nullptr;
};

TEST_F(AttachedObjects, AnObjectGetsAPositionOnEveryPageOfItsTopic)
{
    ASSERT_NE(PosOn(m_pTopic, m_pOther), nullptr);
    m_mapEvents.Clear();
    CKQAttachedObject* pObject = Attach();
    ASSERT_NE(pObject, nullptr);
    // The positions are announced before the object they belong to. The first code appears twice
    // because the topic has two appearances, the last once for the single object.
    EXPECT_EQ(m_mapEvents.Codes(), (std::vector<QKLong>{0x20601, 0x20601, 0x20501}));
    EXPECT_EQ(pObject->GetBranchIn(), Topic(m_pTopic));
    CKQAttachedObjectPos* pHere = PlaceOn(pObject, m_pPage);
    CKQAttachedObjectPos* pThere = PlaceOn(pObject, m_pOther);
    ASSERT_NE(pHere, nullptr);
    ASSERT_NE(pThere, nullptr);
    EXPECT_NE(pHere, pThere);
    EXPECT_EQ(pThere->GetBranchPosIn(), PosOn(m_pTopic, m_pOther));

    CKQAttachedObject* pPlaced = nullptr;
    m_kernel.Edit([&] { pPlaced = Attached()->NewAttachedObject(PosOn(m_pTopic, m_pOther), 4.0, 5.0); });
    // Coordinates passed with an appearance hold for that page only; the position made for the
    // other page starts at the origin.
    EXPECT_EQ(PlaceOn(pPlaced, m_pOther)->GetPos(), TQKPoint<double>(4.0, 5.0));
    EXPECT_EQ(PlaceOn(pPlaced, m_pPage)->GetPos(), TQKPoint<double>(0.0, 0.0));
    EXPECT_EQ(Attached()->NewAttachedObject(static_cast<CKQBranch*>(nullptr)), nullptr);
}

TEST_F(AttachedObjects, SizeAndPositionChangeOnlyWhenTheyDiffer)
{
    CKQAttachedObject* pObject = Attach();
    m_mapEvents.Clear();
    m_kernel.Edit([&] {
        // A new object has size zero and its position lies at the origin, so the first call of
        // each pair repeats the present value. Four calls therefore leave two events, in the order
        // in which the calls were made.
        pObject->SetSize(TQKSize<double>(0.0, 0.0));
        pObject->SetSize(TQKSize<double>(30.0, 10.0));
        PlaceOn(pObject, m_pPage)->SetPos(TQKPoint<double>(0.0, 0.0));
        PlaceOn(pObject, m_pPage)->SetPos(TQKPoint<double>(1.0, 0.0));
    });
    EXPECT_EQ(m_mapEvents.Codes(), (std::vector<QKLong>{0x20504, 0x20604}));
    EXPECT_EQ(pObject->GetSize(), TQKSize<double>(30.0, 10.0));
}

TEST_F(AttachedObjects, PositionsFollowTheirAppearanceByItsNetMove)
{
    CKQAttachedObject* pObject = Attach();
    CKQBranchPos* pPos = PosOn(m_pTopic, m_pPage);
    Move(pPos, 100.0, 100.0);
    m_kernel.Edit([&] {
        // This puts the object 20 to the right of and 10 above the topic, which stands at (100,
        // 100). The place on the other page is unrelated, so a wrong carry there would show.
        PlaceOn(pObject, m_pPage)->SetPos(TQKPoint<double>(120.0, 90.0));
        PlaceOn(pObject, m_pOther)->SetPos(TQKPoint<double>(7.0, 7.0));
    });
    m_mapEvents.Clear();
    Move(pPos, 105.0, 97.0);
    // The topic went from (100, 100) to (105, 97), a move of (5, -3), which takes (120, 90) to
    // (125, 87).
    EXPECT_EQ(PlaceOn(pObject, m_pPage)->GetPos(), TQKPoint<double>(125.0, 87.0));
    EXPECT_EQ(PlaceOn(pObject, m_pOther)->GetPos(), TQKPoint<double>(7.0, 7.0)) << "another page's appearance";
    EXPECT_EQ(m_mapEvents.Count(0x20604), 1);

    // A drag that mirrors moves the topic twice in one batch: once along.
    m_kernel.Edit([&] {
        // The batch starts with the topic at x 105 and ends at 110, a net move of 5. The object
        // goes from 125 to 130, and the stop at 200 must leave no trace.
        MoveInBatch(pPos, 200.0, 97.0);
        MoveInBatch(pPos, 110.0, 97.0);
    });
    EXPECT_EQ(PlaceOn(pObject, m_pPage)->GetPos(), TQKPoint<double>(130.0, 87.0));
    // One undo takes back both moves and the carried position, so the carry has to belong to the
    // same undo step as the move that caused it.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(pPos->GetPos(), TQKPoint<double>(105.0, 97.0));
    EXPECT_EQ(PlaceOn(pObject, m_pPage)->GetPos(), TQKPoint<double>(125.0, 87.0)) << "undone with the move";
}

// Moves an appearance once more when its first move arrives, as a layout
// that answers a move does: the second move comes in the next round.
class MoveAgain : public CQKEventListenerT<CQKEventEnum> {
public:
    MoveAgain(CKQBranchPos* pPos, CKQEventManager* pEvents) : m_pPos(pPos), m_pEvents(pEvents) {}
    QKLong OnEventHandler(Event* pEvent) override
    {
        // The cast gives null for other kinds of event. The m_bDone test lets the listener answer
        // once; without it, the move it announces below would be answered again without end.
        auto* pMove = dynamic_cast<CKQEventBranchPosUpdatePos*>(pEvent);
        if (pMove == nullptr || pMove->m_pObject != m_pPos || m_bDone)
            return 0;
        m_bDone = true;
        TQKPoint<double> const ptOld = m_pPos->GetPos();
        // Writing to the record directly announces nothing, so the event is added by hand. The old
        // point has to be read before the write, because the event carries it.
        m_pPos->Data()->m_ptPos = TQKPoint<double>(ptOld.x + 10.0, ptOld.y + 1.0);
        m_pEvents->AddEventBranchPosUpdatePos(m_pPos, ptOld);
        return 0;
    }

private:
    CKQBranchPos* m_pPos;
    CKQEventManager* m_pEvents;
    bool m_bDone = false;
};

TEST_F(AttachedObjects, AMoveAnsweredByAnotherMoveCarriesThePositionsOnce)
{
    CKQAttachedObject* pObject = Attach();
    CKQBranchPos* pPos = PosOn(m_pTopic, m_pPage);
    Move(pPos, 0.0, 0.0);
    MoveAgain answer(pPos, MapEvents());
    // The listener is a local object, so it must be removed before the test ends and its storage
    // goes away.
    m_kernel.Kernel()->GetInternalEventManager()->AddListener(&answer);
    Move(pPos, 5.0, 5.0);
    m_kernel.Kernel()->GetInternalEventManager()->RemoveListener(&answer);
    // The topic moves by (5, 5) and the answer adds (10, 1), giving (15, 6). If the object were
    // carried by 15 for the first move and by 10 again for the second, it would end at x 25.
    EXPECT_EQ(pPos->GetPos(), TQKPoint<double>(15.0, 6.0));
    EXPECT_EQ(PlaceOn(pObject, m_pPage)->GetPos(), TQKPoint<double>(15.0, 6.0));
}

TEST_F(AttachedObjects, DeletingOneObjectLeavesTheOther)
{
    CKQAttachedObject* pFirst = Attach();
    CKQAttachedObject* pSecond = Attach();
    m_mapEvents.Clear();
    m_kernel.Edit([&] { Attached()->DeleteAttachedObject(pFirst); });
    // Deletion keeps the order of creation: both positions first, then their object.
    EXPECT_EQ(m_mapEvents.Codes(), (std::vector<QKLong>{0x20602, 0x20602, 0x20502}));
    EXPECT_TRUE(pFirst->IsDelete());
    CKQAttachedObjectManager::ObjectList aObjects;
    ASSERT_TRUE(Attached()->GetAttachedObject(Topic(m_pTopic), aObjects));
    EXPECT_EQ(aObjects, (CKQAttachedObjectManager::ObjectList{pSecond}));
    EXPECT_NE(PlaceOn(pSecond, m_pOther), nullptr);
    EXPECT_EQ(PlaceOn(pFirst, m_pOther), nullptr);
}

TEST_F(AttachedObjects, DeletingTheTopicDeletesObjectsAndPositionsAndUndoRestoresThem)
{
    CKQAttachedObject* pObject = Attach();
    m_kernel.Edit([&] { PlaceOn(pObject, m_pPage)->SetPos(TQKPoint<double>(3.0, 4.0)); });
    CKQAttachedObjectPos* pHere = PlaceOn(pObject, m_pPage);
    m_mapEvents.Clear();
    // Only the appearance on the first page is named here, yet the object and both its positions
    // go, including the one on the other page.
    m_kernel.Edit([&] { Branches()->DeleteBranchPos(PosOn(m_pTopic, m_pPage)); });
    EXPECT_EQ(m_mapEvents.Count(0x20502), 1);
    EXPECT_EQ(m_mapEvents.Count(0x20602), 2);
    EXPECT_TRUE(pObject->IsDelete());
    EXPECT_TRUE(pHere->IsDelete());
    EXPECT_EQ(Attached()->GetAttachedObjectCount(), 0u);
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_FALSE(pObject->IsDelete());
    // The lookup must return the very pointer held from before the deletion, with the coordinates
    // set earlier still in it.
    EXPECT_EQ(PlaceOn(pObject, m_pPage), pHere);
    EXPECT_EQ(pHere->GetPos(), TQKPoint<double>(3.0, 4.0));
}

}  // namespace
}  // namespace kernel_test
