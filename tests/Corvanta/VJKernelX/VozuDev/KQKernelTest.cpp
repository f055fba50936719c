/*
 * Builds a small two-page map through a kernel, saves it to bytes, loads those bytes into a fresh
 * kernel and compares what the managers report on both sides. Some tests damage the data first:
 * objects are deleted, topics and appearances are doubled, or counts in the raw bytes are
 * replaced. The tests then check that the load either fails or ends with a topic for each listed
 * task and an appearance for each live tree item. The last two tests follow copy and paste
 * instead, from the list of copied IDs to the positions of the pasted topics.
 */
#include "CQKPreCopyObjectList.h"
#include "CQKVariant.h"
#include "KJClassID.h"
#include "KJTreeItemManager.h"
#include "MapModelFixture.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kernel_test {
namespace {

// Copies out of the archive's memory buffer before the archive goes out of scope, so the result
// owns its bytes. The length comes from the archive, not from the buffer.
Bytes KernelCopyBytes(CQKObjectManager_RTTITyped* pObjects, std::vector<int> const& aIDs)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    pObjects->Copy(&archive, aIDs);
    auto const* data = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
    return Bytes(data, data + archive.GetLength());
}

// Returns the first match in the iterator's order, or null when no task has the name. The tests
// therefore depend on distinct names, and several of them dereference the result without a check,
// so renaming a topic in the fixture has to be matched here.
CKJTask* TaskNamed(CQKObjectManager_RTTITyped* pObjects, std::wstring const& sName)
{
    auto* pTasks = pObjects->GetManager<CKJTaskManager>();
    for (auto it = pTasks->CreateIteratorIn(false); !it.IsEnd(); ++it)
        if ((*it)->GetName() == sName)
            return *it;
    return nullptr;
}

// Every task of the list with a topic, every tree item with an appearance.
void ExpectEveryTaskAndItemMapped(CQKObjectManager_RTTITyped* pObjects)
{
    auto* pBranches = pObjects->GetManager<CKQBranchManager>();
    pObjects->ForEachObject([&](CQKObjectT<vj_ClassID>* pObject) {
        // The walk goes over the kernel's whole object list, so the cast picks out the tree items.
        // Deleted items can still be met there and need no appearance.
        if (auto* pItem = dynamic_cast<CKJTreeItem*>(pObject); pItem != nullptr && !pItem->IsDelete()) {
            EXPECT_NE(pBranches->GetBranchPos(pItem), nullptr) << "tree item " << pItem->GetID();
        }
    });
    auto* pTasks = pObjects->GetManager<CKJTaskManager>();
    for (auto it = pTasks->CreateIteratorIn(false); !it.IsEnd(); ++it)
        EXPECT_NE(pBranches->GetBranch(*it), nullptr) << "task " << (*it)->GetID();
}

// Counts from the object list rather than from a manager's map. An object that no map entry points
// to is still counted here, which is how the tests tell a surplus topic from a mapped one.
template <class T>
std::size_t LiveCount(CQKObjectManager_RTTITyped* pObjects)
{
    std::size_t nCount = 0;
    pObjects->ForEachObject([&](CQKObjectT<vj_ClassID>* pObject) {
        if (auto* p = dynamic_cast<T*>(pObject); p != nullptr && !p->IsDelete())
            ++nCount;
    });
    return nCount;
}

using MapKernel = MapModel;

TEST_F(MapKernel, TheAssemblyRegistersTheMapManagersWithTheMapDefaults)
{
    CQKObjectManager_RTTITyped* pObjects = m_kernel.Objects();
    for (vj_ClassID nID : {KQClassID::EventManager, KQClassID::BranchManager, KQClassID::RelationManager,
                           KQClassID::AttachedObjectManager})
        EXPECT_NE(pObjects->GetManagerT(nID), nullptr) << static_cast<int>(nID);
    EXPECT_EQ(pObjects->GetManagerT(KJClassID::DependencyManager), nullptr);
    EXPECT_EQ(pObjects->GetWriteVersion(), 11);
    EXPECT_EQ(std::wstring(m_kernel.Store()->GetProperty(272)->AsText()), L"Topic");
    EXPECT_EQ(m_kernel.Store()->GetProperty(259)->AsInteger(), 40);
    EXPECT_FALSE(m_kernel.Undo().OnUndo()) << "a new document has nothing to undo";
    EXPECT_NE(Tasks()->GetHyperlinkSaveLoadParser(), nullptr);
    // The whole sequence is compared, so an entry added, removed or moved in the kernel's manager
    // list fails the test, not only a missing one.
    std::vector<vj_ClassID> aOrder;
    for (SKQKernelManagerEntry const& entry : KQKernelManagers())
        aOrder.push_back(entry.m_nClassID);
    EXPECT_EQ(aOrder, (std::vector<vj_ClassID>{KJClassID::EventManager, KJClassID::TaskManager,
                                                KJClassID::LinkManager, KJClassID::ProjectManager,
                                                KJClassID::ResourceManager, KJClassID::AssignmentManager,
                                                KJClassID::CalendarManagerMS, KQClassID::EventManager,
                                                KQClassID::BranchManager, KQClassID::RelationManager,
                                                KQClassID::AttachedObjectManager, KJClassID::KernelProperty}));
}

// Two pages (the second shows the first), a relation drawn on both, an
// attached object, symbols, a callout, notes and hyperlinks.
class RichMap : public MapModel {
protected:
    // The second page already shows the first when the relation and the attached object are
    // created. The last edit depends on that: it looks up the object's place on the second page
    // and uses the result without a check.
    RichMap()
    {
        CKJTask* pCentral = NewMap(&m_pPage);
        m_pA = NewTask(pCentral, L"A");
        m_pB = NewTask(pCentral, L"B");
        CKJTask* pCallout = NewTask(m_pA, L"Callout");
        CKJTask* pOtherCentral = NewMap(&m_pOther);
        ShowPageBelow(pOtherCentral, m_pPage);
        m_kernel.Edit([&] {
            Topic(pCallout)->SetCallout(true);
            // Only A gets symbols and the task flag, while A and B both get a note and a
            // hyperlink. The round trip later expects icons state 7 for A and 6 for B, so the two
            // topics must stay different here.
            Topic(m_pA)->InsertSymbol(5, -1);
            Topic(m_pA)->InsertSymbol(3, -1);
            Topic(m_pA)->SetTaskFlags(2, true);
            for (CKJTask* pTask : {m_pA, m_pB}) {
                pTask->SetNote(L"note");
                pTask->SetHyperlink(L"http://example.org\r1\r0\r\n", -1);
            }
        });
        m_kernel.Edit([&] {
            m_pRelation = Relations()->NewRelation(Topic(m_pA), Topic(m_pB));
            CKQRelationPos* pHere = Relations()->FindRelationPosByPage(m_pRelation, m_pPage);
            // Each coordinate has its own value, so two fields swapped while saving or loading
            // would show up in the comparison.
            pHere->SetPointBegin(TQKPoint<double>(1.0, 2.0));
            pHere->SetPointEnd(TQKPoint<double>(3.0, 4.0));
            pHere->SetVectorBegin(TQKPoint<double>(5.0, -6.0));
            pHere->SetVectorEnd(TQKPoint<double>(-7.0, 8.5));
            // Set so that the round trip can show the flag coming back false; left unset, that
            // check would prove nothing.
            pHere->SetMod(true);
            m_pObject = Attached()->NewAttachedObject(Topic(m_pB));
            m_pObject->SetSize(TQKSize<double>(40.0, 30.0));
            // Only the place on the second page is moved, so a later look-up that confused the two
            // pages would find other coordinates.
            Attached()->FindAttachedObjectPosByPage(m_pObject, m_pOther)->SetPos(TQKPoint<double>(-9.0, 11.0));
        });
    }

    CKJProject* m_pPage = nullptr;
    CKJProject* m_pOther = nullptr;
    CKJTask* m_pA = nullptr;
    CKJTask* m_pB = nullptr;
    CKQRelation* m_pRelation = nullptr;
    CKQAttachedObject* m_pObject = nullptr;
};

TEST_F(RichMap, TheMapRoundTripsThroughAnArchive)
{
    ProjectKernel copy(&CreateKQKernel);
    auto* pBranches = copy.Objects()->GetManager<CKQBranchManager>();
    // Has to be set on the loading kernel before the load. The next test loads the same map
    // without it and reads icons state 0 for A instead of 7.
    pBranches->SetAdvancedIconsMode(true);
    ASSERT_TRUE(copy.Load(m_kernel.Save()));
    auto* pRelations = copy.Objects()->GetManager<CKQRelationManager>();
    auto* pAttached = copy.Objects()->GetManager<CKQAttachedObjectManager>();
    // The source kernel's counts are the reference, so topics added to the fixture need no change
    // here.
    EXPECT_EQ(pBranches->GetBranchCount(), Branches()->GetBranchCount());
    EXPECT_EQ(pBranches->GetBranchPosCount(), Branches()->GetBranchPosCount());
    ExpectEveryTaskAndItemMapped(copy.Objects());

    CKJTask* pA = TaskNamed(copy.Objects(), L"A");
    CKJTask* pB = TaskNamed(copy.Objects(), L"B");
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(pA->GetHyperlink(), L"http://example.org\r1\r0\r\n");
    CKQBranch* pTopicA = pBranches->GetBranch(pA);
    CKQBranch* pTopicB = pBranches->GetBranch(pB);
    EXPECT_EQ(pTopicA->GetIconsState(), 7);
    EXPECT_EQ(pTopicB->GetIconsState(), 6);
    EXPECT_EQ(pTopicA->GetSymbolCount(), 2);
    EXPECT_TRUE(pBranches->GetBranch(TaskNamed(copy.Objects(), L"Callout"))->IsCallout());

    CKQRelation* pRelation = pRelations->FindRelation(pTopicA, pTopicB);
    ASSERT_NE(pRelation, nullptr);
    EXPECT_EQ(pRelations->GetRelationCount(), 1u);
    // One geometry for each page that draws the relation. The checks below take the front one as
    // the first page's and the back one as the second page's, so they rely on the order in which
    // the manager returns them.
    std::vector<CKQRelationPos*> const aGeometries = pRelations->GetRelationPoses(pRelation);
    ASSERT_EQ(aGeometries.size(), 2u);
    CKQRelationPos* pHere = Relations()->FindRelationPosByPage(m_pRelation, m_pPage);
    CKQRelationPos* pRead = aGeometries.front();
    EXPECT_EQ(pRead->GetPointBegin(), pHere->GetPointBegin());
    EXPECT_EQ(pRead->GetPointEnd(), pHere->GetPointEnd());
    EXPECT_EQ(pRead->GetVectorBegin(), pHere->GetVectorBegin());
    EXPECT_EQ(pRead->GetVectorEnd(), pHere->GetVectorEnd());
    EXPECT_FALSE(pRead->GetMod()) << "the modified flag is not saved";
    EXPECT_NE(pRead->GetPageIn(), aGeometries.back()->GetPageIn());

    CKQAttachedObjectManager::ObjectList aObjects;
    ASSERT_TRUE(pAttached->GetAttachedObject(pTopicB, aObjects));
    ASSERT_EQ(aObjects.size(), 1u);
    EXPECT_EQ(aObjects.front()->GetSize(), TQKSize<double>(40.0, 30.0));
    // The loaded kernel has page objects of its own, so the fixture's page pointer cannot be used
    // for the look-up. The second page is reached through the relation's geometry instead.
    CKJProject* pReadOther = aGeometries.back()->GetPageIn();
    CKQAttachedObjectPos* pPlace = pAttached->FindAttachedObjectPosByPage(aObjects.front(), pReadOther);
    ASSERT_NE(pPlace, nullptr);
    EXPECT_EQ(pPlace->GetPos(), TQKPoint<double>(-9.0, 11.0));
    EXPECT_EQ(pPlace->GetClassID(), KQClassID::AttachedObjectPos);
}

// Saves the same map as the round trip does; the difference is that the loading kernel's advanced
// mode is left as it was created.
TEST_F(RichMap, IconsStatesAreNotSavedOutsideAdvancedMode)
{
    ProjectKernel copy(&CreateKQKernel);
    ASSERT_TRUE(copy.Load(m_kernel.Save()));
    auto* pBranches = copy.Objects()->GetManager<CKQBranchManager>();
    EXPECT_EQ(pBranches->GetBranch(TaskNamed(copy.Objects(), L"A"))->GetIconsState(), 0);
}

// The branch manager's record holds two maps, each a count and its pairs,
// which a load reads past. A negative count is a damaged record: the read
// fails there, rather than going on from inside the record.
TEST_F(RichMap, ANegativeMapCountInTheBranchManagersRecordFailsTheLoad)
{
    // Serializes the branch manager alone to learn the exact bytes of its record, which are then
    // searched for in the full save to find where the record lies.
    CQKArch record(nullptr, 0, CQKArch::smStore);
    Branches()->Serialize(&record);
    auto const* pRecord = static_cast<unsigned char const*>(record.GetMemoryFile()->GetBuffer());
    Bytes const body(pRecord, pRecord + record.GetLength());
    Bytes const saved = m_kernel.Save();
    auto const at = std::search(saved.begin(), saved.end(), body.begin(), body.end());
    ASSERT_NE(at, saved.end());
    // Searching again from one byte further on proves the match unique. With a second match, the
    // bytes replaced below might not be the record at all.
    ASSERT_EQ(std::search(at + 1, saved.end(), body.begin(), body.end()), saved.end()) << "found once";

    struct Case {
        char const* what;
        std::int32_t first;
        std::int32_t second;
    };
    // In the second case the first map is empty, so reading gets as far as the second count. The
    // most negative value is tried as well because its negation does not fit in 32 bits, which a
    // check based on changing the sign would miss.
    for (Case const& c : {Case{"first map", -1, 0}, Case{"second map", 0, -1},
                          Case{"most negative", std::numeric_limits<std::int32_t>::min(), 0}}) {
        // The new stream is everything before the record, the two counts in its place, and
        // everything after it. The rest of the save is unchanged, so a failed load comes from the
        // counts.
        Bytes crafted(saved.begin(), at);
        Bytes const maps = StreamWriter().Int(c.first).Int(c.second).bytes;
        crafted.insert(crafted.end(), maps.begin(), maps.end());
        crafted.insert(crafted.end(), at + static_cast<std::ptrdiff_t>(body.size()), saved.end());
        ProjectKernel copy(&CreateKQKernel);
        EXPECT_FALSE(copy.Load(crafted)) << c.what;
    }
}

// Objects missing from a stream leave no entries behind, and the tasks and
// tree items left without a topic or appearance get new ones.
TEST_F(RichMap, ALoadDropsWhatDidNotBindAndGivesEveryTaskItsTopic)
{
    // B's topic is one end of the relation and the owner of the attached object, so deleting it
    // leaves both without something to bind to. A keeps its topic but loses its appearance on the
    // second page.
    m_kernel.Edit([&] {
        Topic(m_pB)->Delete();
        PosOn(m_pA, m_pOther)->Delete();
    });
    ProjectKernel copy(&CreateKQKernel);
    ASSERT_TRUE(copy.Load(m_kernel.Save()));
    ExpectEveryTaskAndItemMapped(copy.Objects());
    auto* pRelations = copy.Objects()->GetManager<CKQRelationManager>();
    auto* pAttached = copy.Objects()->GetManager<CKQAttachedObjectManager>();
    EXPECT_EQ(pRelations->GetRelationCount(), 0u) << "its end topic is gone";
    EXPECT_TRUE(pRelations->Maps().m_mapRelationRelationPos.empty());
    EXPECT_EQ(pAttached->GetAttachedObjectCount(), 0u);
    EXPECT_TRUE(pAttached->Maps().m_mapBranchPosAttachedObjectPos.empty());

    // What loads saves and loads the same again.
    ProjectKernel again(&CreateKQKernel);
    // The first load has already dropped and added what it had to, so a second one must find
    // nothing to repair: its save has to equal the first one's byte for byte.
    ASSERT_TRUE(again.Load(copy.Save()));
    EXPECT_EQ(again.Save(), copy.Save());
}

// A task shown by two topics, or a tree item by two appearances, keeps the
// first and gets no new one; a task left without a topic still gets one.
TEST_F(RichMap, ALoadKeepsTheFirstOfTwoTopicsOrAppearancesAndMakesOnlyWhatIsMissing)
{
    struct Case {
        char const* name;
        bool bSecondTopic;
        bool bSecondAppearance;
        bool bDropTopic;
    };
    for (Case const c : {Case{"second topic", true, false, false}, Case{"second appearance", false, true, false},
                         Case{"both, and a topic missing", true, true, true}}) {
        SCOPED_TRACE(c.name);
        // Each case works on its own loaded copy, so the fixture's map stays whole and its counts
        // can serve as the reference in every case.
        ProjectKernel source(&CreateKQKernel);
        ASSERT_TRUE(source.Load(m_kernel.Save()));
        CQKObjectManager_RTTITyped* pObjects = source.Objects();
        CKJTask* pA = TaskNamed(pObjects, L"A");
        auto* pBranches = pObjects->GetManager<CKQBranchManager>();
        CKJTreeItem* pItemA = pA->GetTreeItemMasterIn();
        // Marks the first appearance, since the surplus one is never given this position. Both
        // fractions are exact in binary, so comparing for equality is sound.
        TQKPoint<double> const ptA(123.5, -45.25);
        source.Edit([&] {
            pBranches->GetBranchPos(pItemA)->SetPos(ptA);
            // The surplus topic is created by class ID and tied to the task by writing its data
            // directly. It has no symbols, so the count of 2 checked after the load identifies the
            // first topic.
            if (c.bSecondTopic)
                dynamic_cast<CKQBranch*>(pObjects->CreateObjectByClassID(KQClassID::Branch))->Data()->m_pTask = pA;
            if (c.bSecondAppearance)
                dynamic_cast<CKQBranchPos*>(pObjects->CreateObjectByClassID(KQClassID::BranchPos))->SetTreeItem(pItemA);
            if (c.bDropTopic)
                pBranches->GetBranch(TaskNamed(pObjects, L"B"))->Delete();
        });
        Bytes const bytes = source.Save();
        ProjectKernel copy(&CreateKQKernel);
        ASSERT_TRUE(copy.Load(bytes));
        auto* pRead = copy.Objects()->GetManager<CKQBranchManager>();
        CKJTask* pReadA = TaskNamed(copy.Objects(), L"A");
        ExpectEveryTaskAndItemMapped(copy.Objects());
        EXPECT_EQ(pRead->GetBranch(pReadA)->GetSymbolCount(), 2) << "the first topic, with its symbols";
        EXPECT_EQ(pRead->GetBranchPos(pReadA->GetTreeItemMasterIn())->GetPos(), ptA) << "the first appearance";
        // The map counts match the untouched fixture in every case: a surplus object is not
        // counted, and a dropped topic has been replaced.
        EXPECT_EQ(pRead->GetBranchCount(), Branches()->GetBranchCount());
        EXPECT_EQ(pRead->GetBranchPosCount(), Branches()->GetBranchPosCount());
        // Surplus topics stay alive in the list, so the source's live count is the base. Only the
        // case that dropped B's topic gains one; if surplus topics caused new ones to be made, the
        // number would be higher.
        EXPECT_EQ(LiveCount<CKQBranch>(copy.Objects()), LiveCount<CKQBranch>(pObjects) + (c.bDropTopic ? 1 : 0))
            << "only the missing topic is made";
        EXPECT_EQ(LiveCount<CKQBranchPos>(copy.Objects()), LiveCount<CKQBranchPos>(pObjects));
    }
}

TEST_F(RichMap, ACopiedTreeItemTakesItsTopicAndAppearanceOnce)
{
    CKJTreeItem* pItem = m_pA->GetTreeItemMasterIn();
    std::vector<int> aIDs{static_cast<int>(pItem->GetID()), static_cast<int>(pItem->GetID())};
    // The list works on the caller's vector through the pointer, so PreCopy's additions appear in
    // aIDs. The item is given twice, yet one topic ID and one appearance ID are expected after the
    // two given IDs.
    CQKPreCopyObjectList<vj_ClassID> list(&aIDs, m_kernel.Objects());
    Branches()->PreCopy(list);
    EXPECT_EQ(aIDs, (std::vector<int>{static_cast<int>(pItem->GetID()), static_cast<int>(pItem->GetID()),
                                      static_cast<int>(Topic(m_pA)->GetID()), static_cast<int>(Pos(m_pA)->GetID())}));
}

// Only the pasted root is placed, as a new topic; its subtopics follow it.
TEST_F(RichMap, PastedTopicsAreAnnouncedOnceAndOnlyTheirRootIsPlaced)
{
    CKJTask* pA1 = NewTask(m_pA, L"A1");
    CKJTask* pA2 = NewTask(m_pA, L"A2");
    // Relative to A at (300, 44), A1 lies at (+17, +16) and A2 at (+37, +46). These offsets must
    // survive the paste, wherever A itself ends up.
    Place(Pos(m_pA), 300.0, 44.0);
    Place(Pos(pA1), 317.0, 60.0);
    Place(Pos(pA2), 337.0, 90.0);
    std::vector<int> aIDs;
    for (CKJTask* pTask : {m_pA, pA1, pA2})
        aIDs.push_back(static_cast<int>(pTask->GetTreeItemMasterIn()->GetID()));
    Bytes bytes = KernelCopyBytes(m_kernel.Objects(), aIDs);

    CKJTask* pCentral = TaskNamed(m_kernel.Objects(), L"Central");
    CKJTask* pTarget = NewTask(pCentral, L"Target");
    Place(Pos(pCentral), 0.0, 0.0);
    m_kernel.Edit([&] {
        // These values fix where the pasted root must land: x is 200 + 60 + 20 = 280, from
        // position, width and horizontal spacing, and y stays at 100.
        Pos(pTarget)->Data()->m_ptPos = TQKPoint<double>(200.0, 100.0);
        Topic(pTarget)->Data()->m_szSize = TQKSize<double>(60.0, 20.0);
        Topic(pTarget)->Data()->m_dSubtopicSpacingH = 20.0;
    });
    // Taken after the target topic has been made and before the paste, so the difference of 3
    // checked later is due to A, A1 and A2 alone.
    std::size_t const nTopics = Branches()->GetBranchCount();
    // Drops the events caused by building the map and the target, so the counts below belong to
    // the paste.
    m_mapEvents.Clear();
    QKPastedIDs pairs;
    bool bPasted = false;
    CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    m_kernel.Edit([&] {
        bPasted = m_kernel.Objects()->Paste(
            &archive, {{0, static_cast<int>(pTarget->GetTreeItemMasterIn()->GetID())}, {1, -1}}, pairs);
    });
    // Called once the edit has ended and before the results are read; the event counts and pasted
    // roots below are those seen after this step.
    m_kernel.Objects()->AfterSerialize(&archive);
    ASSERT_TRUE(bPasted);
    EXPECT_EQ(m_mapEvents.Count(0x20101), 3);
    EXPECT_EQ(m_mapEvents.Count(0x20201), 3);
    EXPECT_EQ(Branches()->GetBranchCount(), nTopics + 3);
    CKQBranchManager::BranchPosList const aRoots = Branches()->GetPastedRoots();
    // Three topics were pasted but only A has its parent outside the pasted set, so it is the
    // single root.
    ASSERT_EQ(aRoots.size(), 1u);
    CKQBranchPos* pRoot = aRoots.front();
    EXPECT_EQ(pRoot->GetParentIn(), Pos(pTarget));
    EXPECT_EQ(pRoot->GetBranchIn()->GetTaskIn()->GetName(), L"A");
    EXPECT_EQ(pRoot->GetPos(), TQKPoint<double>(200.0 + 60.0 + 20.0, 100.0)) << "beside its new parent";
    EXPECT_TRUE(pRoot->IsInReposition());
    // The callout was not copied: A1 comes first, both where they were
    // beside A.
    ASSERT_EQ(pRoot->GetSubBranchPosCount(), 2);
    // The root moved from (300, 44) to (280, 100), and its subtopics moved by the same amount: A1
    // is expected at (297, 116) and A2 at (317, 146).
    EXPECT_EQ(pRoot->GetSubBranchPosIn(0)->GetPos(), TQKPoint<double>(280.0 + 17.0, 100.0 + 16.0));
    EXPECT_EQ(pRoot->GetSubBranchPosIn(1)->GetPos(), TQKPoint<double>(280.0 + 37.0, 100.0 + 46.0));
    ExpectEveryTaskAndItemMapped(m_kernel.Objects());
}

}  // namespace
}  // namespace kernel_test
