/*
 * Checks that topics (CKQBranch) and their appearances on pages (CKQBranchPos) are created,
 * deleted, restored and saved together with the tasks and tree items they belong to. A typical
 * test builds a map through the fixture, changes it inside m_kernel.Edit, and then compares the
 * objects with the events that m_mapEvents logged once the edit closed. The log is cleared after
 * the setup, so that the counts cover only the step under test. Undo and redo are checked by
 * pointer, because the same objects must come back. The last two tests save the map and load the
 * bytes, whole or damaged, into a second ProjectKernel.
 */
#include "KQBranchManager.h"
#include "MindMapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace kernel_test {
namespace {

// The log stores raw event codes, so these values must equal the ones the manager posts or the
// counts below would silently be zero.
constexpr QKLong kBranchAdd = 0x20101;
constexpr QKLong kBranchDel = 0x20102;
constexpr QKLong kPosAdd = 0x20201;
constexpr QKLong kPosDel = 0x20202;

class BranchManager : public MindMap {};

TEST_F(BranchManager, ANewManagerHasItsDefaultModes)
{
    CKQBranchManager* p = Branches();
    // 14 is 2 | 4 | 8, with bit 2 for automatic and bit 1 for manual repositioning. The two
    // exclude each other: switching to manual gives 13, and switching back gives 14 again.
    EXPECT_EQ(p->GetRepositionMode(), 14);
    EXPECT_EQ(p->GetStickyMode(), 0xFFF);
    EXPECT_TRUE(p->IsAutomaticReposition());
    EXPECT_FALSE(p->IsHandleReposition());
    p->SetHandleReposition();
    EXPECT_EQ(p->GetRepositionMode(), 1 | 4 | 8) << "automatic off, manual on, the other bits kept";
    p->SetAutomaticReposition();
    EXPECT_EQ(p->GetRepositionMode(), 2 | 4 | 8);
    EXPECT_TRUE(p->SetAdvancedRepositionMode(false));
    // SetRepositionMode answers the mode it replaces, not the new one. The call before took bit 4
    // out of 14, so the answer is 10 although 1 is being set.
    EXPECT_EQ(p->SetRepositionMode(1), 2 | 8);
}

TEST_F(BranchManager, EveryTaskAndTreeItemOfAPageHasATopicAndAnAppearance)
{
    CKJProject* pPage = nullptr;
    CKJTask* pCentral = NewMap(&pPage);
    // The page's root task is checked beside the central one, since it too owns a topic and an
    // appearance although it is not the main idea.
    for (CKJTask* pTask : {RootTask(pPage), pCentral}) {
        CKQBranch* pBranch = Topic(pTask);
        ASSERT_NE(pBranch, nullptr);
        EXPECT_EQ(pBranch->GetTaskIn(), pTask);
        CKQBranchPos* pPos = Pos(pTask);
        ASSERT_NE(pPos, nullptr);
        EXPECT_EQ(pPos->GetBranchIn(), pBranch);
        EXPECT_EQ(pBranch->FindBranchPosByPage(pPage), pPos);
    }
    EXPECT_EQ(Branches()->FindMainIdea(pPage), Pos(pCentral));
    // Appearances form a tree parallel to the tree items, so the central topic hangs below the
    // appearance of the page's root.
    EXPECT_EQ(Pos(pCentral)->GetParentIn(), Pos(RootTask(pPage)));
}

TEST_F(BranchManager, ASubtaskGetsOneTopicAndOneAppearanceInTheSameFlushAndUndoRestoresThem)
{
    CKJTask* pCentral = NewMap();
    m_mapEvents.Clear();
    CKJTask* pTask = nullptr;
    // Nothing here asks for a topic: adding the task is enough, and both objects must exist by the
    // time Edit returns.
    m_kernel.Edit([&] { pTask = Tasks()->NewTask(pCentral, -1); });
    CKQBranch* pBranch = Topic(pTask);
    CKQBranchPos* pPos = Pos(pTask);
    ASSERT_NE(pBranch, nullptr);
    ASSERT_NE(pPos, nullptr);
    // Exactly two entries, together with the two counts below, rule out a second topic, a second
    // appearance or a stray change event.
    ASSERT_EQ(m_mapEvents.m_entries.size(), 2U);
    for (auto const& entry : m_mapEvents.m_entries)
        EXPECT_EQ(entry.object, entry.code == kBranchAdd ? static_cast<void*>(pBranch) : pPos);
    EXPECT_EQ(m_mapEvents.Count(kBranchAdd), 1);
    EXPECT_EQ(m_mapEvents.Count(kPosAdd), 1);
    // A new appearance stands where the layout will put it, shown and open.
    EXPECT_EQ(pPos->GetModPos(), TQKPoint<double>(0.0, 0.0));
    EXPECT_TRUE(pPos->IsDefaultPos());
    EXPECT_TRUE(pPos->IsVisible());
    EXPECT_TRUE(pPos->IsVisibleSubItems());
    // And a new topic is the record's defaults.
    EXPECT_EQ(pBranch->GetSymbolCount(), 0);
    EXPECT_EQ(pBranch->GetImageID(), -1);
    EXPECT_EQ(pBranch->GetSubtopicSpacingH(), 2.0);
    EXPECT_EQ(pBranch->GetSubtopicSpacingV(), 1.4);
    EXPECT_EQ(pBranch->GetSubtopicOrder(), 0);
    EXPECT_FALSE(pBranch->IsCallout());
    EXPECT_EQ(pBranch->GetTaskFlags(), 0);
    EXPECT_EQ(pBranch->ReadData()->m_strAutoNumber, L"");

    m_mapEvents.Clear();
    // The new task is the central topic's only child, hence index 0. The pointers stay readable
    // after the deletion because deleted objects are only marked and are kept for undo.
    m_kernel.Edit([&] { pCentral->DeleteSubTask(0); });
    EXPECT_EQ(m_mapEvents.Count(kPosDel), 1);
    EXPECT_EQ(m_mapEvents.Count(kBranchDel), 1);
    EXPECT_TRUE(pBranch->IsDelete());
    EXPECT_TRUE(pPos->IsDelete());
    // The lookup by task must forget a deleted topic even though the object itself still exists.
    EXPECT_EQ(Branches()->GetBranch(pTask), nullptr);

    // The first undo takes back the deletion and the second one the creation, so the two edits
    // must have stayed separate steps.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_FALSE(pBranch->IsDelete());
    EXPECT_FALSE(pPos->IsDelete());
    EXPECT_EQ(Topic(pTask), pBranch);
    EXPECT_EQ(Pos(pTask), pPos);
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_TRUE(pBranch->IsDelete()) << "undoing the creation takes the topic away";
    EXPECT_EQ(Branches()->GetBranch(pTask), nullptr);
    // Redoing the creation must revive the old object. A newly built topic would leave pointers
    // held elsewhere, such as pBranch here, referring to a deleted one.
    ASSERT_TRUE(m_kernel.Undo().OnRedo());
    EXPECT_EQ(Topic(pTask), pBranch);
}

TEST_F(BranchManager, ThePrimitivesIgnoreWhatIsAlreadyDone)
{
    CKJTask* pCentral = NewMap();
    std::size_t const nTopics = Branches()->GetBranchCount();
    m_mapEvents.Clear();
    m_kernel.Edit([&] {
        // Asking again for a topic or an appearance that exists answers the existing one, so
        // callers need not look first.
        EXPECT_EQ(Branches()->DoCreateBranch(pCentral), Topic(pCentral));
        EXPECT_EQ(Branches()->DoCreateBranchPos(pCentral->GetTreeItemMasterIn()), Pos(pCentral));
        // A null argument is ignored. The cast is there to choose the overload, which a bare
        // nullptr could not do.
        Branches()->DoDeleteBranch(static_cast<CKJTask*>(nullptr));
        Branches()->DoDeleteBranchPos(static_cast<CKJTreeItem*>(nullptr));
    });
    EXPECT_EQ(Branches()->GetBranchCount(), nTopics);
    EXPECT_TRUE(m_mapEvents.Codes().empty());
}

TEST_F(BranchManager, CreateBranchNamesTheTaskByItsPlace)
{
    // Each place in the tree gets a different name, so the name of a new task shows which rule was
    // applied to it.
    m_kernel.Edit([&] {
        m_kernel.Store()->SetPropertyValue(KQKernelPropertyID::NewCentralTopicName, std::wstring(L"Central Topic"));
        m_kernel.Store()->SetPropertyValue(KQKernelPropertyID::NewFloatingTopicName, std::wstring(L"Floating"));
        m_kernel.Store()->SetPropertyValue(KQKernelPropertyID::NewCalloutName, std::wstring(L"Callout"));
        m_kernel.Store()->SetPropertyValue(KQKernelPropertyID::NewMainTopicName, std::wstring(L"Main Topic"));
        m_kernel.Store()->SetPropertyValue(KQKernelPropertyID::NewSubtopicName, std::wstring(L"Subtopic"));
    });
    CKJProject* pPage = NewPage();
    CKQBranch* pRoot = Topic(RootTask(pPage));
    // The first topic made below the page's root becomes the central one. The first case below
    // uses the same parent again and gets the floating name, because the central place is taken by
    // then.
    CKQBranch* pCentral = Branches()->CreateBranch(pRoot, -1);
    ASSERT_NE(pCentral, nullptr);
    CKQBranch* pMain = Branches()->CreateBranch(pCentral, -1);
    // This adds two levels below the main topic, to show that the subtopic name holds at greater
    // depth too.
    CKQBranch* pDeep = Branches()->CreateBranch(Branches()->CreateBranch(pMain, -1), -1);
    struct NameCase {
        char const* name;
        CKQBranch* parent;
        bool callout;
        wchar_t const* expected;
    };
    NameCase const aCases[] = {
        {"a floating topic", pRoot, false, L"Floating"},
        {"a main topic", pCentral, false, L"Main Topic"},
        {"a subtopic", pMain, false, L"Subtopic"},
        {"a callout", pMain, true, L"Callout"},
        {"a topic four levels down", pDeep, false, L"Subtopic"},
        {"a callout four levels down", pDeep, true, L"Callout"},
    };
    EXPECT_EQ(pCentral->GetTaskIn()->GetName(), L"Central Topic");
    for (NameCase const& c : aCases) {
        SCOPED_TRACE(c.name);
        // The callout flag is state of the manager, not an argument of CreateBranch. It is cleared
        // before the assertions, so that a failing case cannot turn the next one into a callout.
        // While set, it wins over the depth of the parent.
        Branches()->SetCreatingCallout(c.callout);
        CKQBranch* pNew = Branches()->CreateBranch(c.parent, -1);
        Branches()->SetCreatingCallout(false);
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->GetTaskIn()->GetName(), c.expected);
        EXPECT_NE(Branches()->GetBranchPos(pNew->GetTaskIn()->GetTreeItemMasterIn()), nullptr)
            << "the appearance exists when the call returns";
    }
    // Without a parent nothing is created and the answer is null.
    EXPECT_EQ(Branches()->CreateBranch(static_cast<CKQBranch*>(nullptr), -1), nullptr);
    // One creation is one undo step, topic, appearance and name together.
    std::size_t const nTopics = Branches()->GetBranchCount();
    // The undo must reach the last topic of the loop. If the null call above had left an empty
    // step of its own, the count would not drop by one.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Branches()->GetBranchCount(), nTopics - 1);
}

// An import makes its topics one by one in one open update: each call
// answers a whole topic (named, its appearance under its parent's), every
// object of a topic comes after those of the topics before it (the IDs a
// saved map keeps in order), and the name a topic took has been measured
// by the time the next topic is made, before anything places that one.
// Undoing the update takes them all away, and redoing brings the same
// objects back.
TEST_F(BranchManager, TopicsMadeInOneOpenUpdateAreWholeAndMeasuredInTurn)
{
    // The names are set in an edit of their own, so the single undo further down takes back the
    // topics and not these properties.
    m_kernel.Edit([&] {
        m_kernel.Store()->SetPropertyValue(KQKernelPropertyID::NewMainTopicName, std::wstring(L"Main Topic"));
        m_kernel.Store()->SetPropertyValue(KQKernelPropertyID::NewSubtopicName, std::wstring(L"Subtopic"));
    });
    CKJTask* pCentralTask = NewMap();
    CKQBranch* pCentral = Topic(pCentralTask);
    std::size_t const nTopicsBefore = Branches()->GetBranchCount();
    struct Step {
        int parent;  // an earlier step, or -1 for the central topic
        wchar_t const* name;
    };
    // The steps build a main topic with two subtopics, the second having a child, and then another
    // main topic with one child. Jumping back to the central topic after a deep step tests that
    // order and measuring do not depend on going ever deeper.
    Step const aSteps[] = {
        {-1, L"Main Topic"}, {0, L"Subtopic"}, {0, L"Subtopic"}, {2, L"Subtopic"}, {-1, L"Main Topic"}, {4, L"Subtopic"},
    };
    std::vector<CKQBranch*> aMade;
    StartMeasuring();
    m_kernel.Edit([&] {
        // Holds the highest ID of the topics made so far. Each of the next topic's four objects
        // has to lie above it.
        QKLong nLastID = 0;
        for (Step const& step : aSteps) {
            SCOPED_TRACE(aMade.size());
            // A step can name only an earlier step as its parent, because aMade is filled in the
            // order of the steps.
            CKQBranch* pParent = step.parent < 0 ? pCentral : aMade[static_cast<std::size_t>(step.parent)];
            CKQBranch* pNew = Branches()->CreateBranch(pParent, -1);
            ASSERT_NE(pNew, nullptr);
            CKJTask* pTask = pNew->GetTaskIn();
            EXPECT_EQ(pTask->GetName(), step.name);
            CKQBranchPos* pPos = Pos(pTask);
            ASSERT_NE(pPos, nullptr) << "the appearance exists when the call returns";
            EXPECT_EQ(pPos->GetBranchIn(), pNew);
            EXPECT_EQ(pPos->GetParentIn(), Pos(pParent->GetTaskIn()));
            QKLong const aIDs[] = {pTask->GetID(), pTask->GetTreeItemMasterIn()->GetID(), pNew->GetID(),
                                   pPos->GetID()};
            for (QKLong nID : aIDs)
                EXPECT_GT(nID, nLastID) << "a topic's objects follow the earlier topics'";
            // The maximum is needed because the four IDs of one topic may come in any order among
            // themselves.
            nLastID = *std::max_element(std::begin(aIDs), std::end(aIDs));
            if (!aMade.empty()) {
                CKQBranch* pPrevious = aMade.back();
                // The fixture's measurer answers 8 per character plus 20: "Main Topic" has 10
                // characters and gives 100, "Subtopic" has 8 and gives 84. The size is read while
                // the update is still open, which is the point of the check.
                double const dWidth = 8.0 * static_cast<double>(pPrevious->GetTaskIn()->GetName().size()) + 20.0;
                EXPECT_EQ(pPrevious->GetModSize(), TQKSize<double>(dWidth, 20.0))
                    << "the topic before took the size of its name";
            }
            aMade.push_back(pNew);
        }
    });
    StopMeasuring();
    // A failed ASSERT inside the lambda leaves only the lambda, so this check stops the test if
    // the loop ended early.
    ASSERT_EQ(aMade.size(), std::size(aSteps));
    EXPECT_EQ(Branches()->GetBranchCount(), nTopicsBefore + aMade.size());

    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Branches()->GetBranchCount(), nTopicsBefore);
    for (CKQBranch* pMade : aMade)
        EXPECT_TRUE(pMade->IsDelete());
    ASSERT_TRUE(m_kernel.Undo().OnRedo());
    EXPECT_EQ(Branches()->GetBranchCount(), nTopicsBefore + aMade.size());
    for (std::size_t n = 0; n < aMade.size(); ++n) {
        CKJTask* pTask = aMade[n]->GetTaskIn();
        EXPECT_EQ(Topic(pTask), aMade[n]);
        EXPECT_EQ(pTask->GetName(), aSteps[n].name);
        EXPECT_EQ(Pos(pTask)->GetBranchIn(), aMade[n]);
    }
}

TEST_F(BranchManager, DeleteBranchPosRemovesTheTopicWithEveryAppearance)
{
    CKJProject* pP = nullptr;
    CKJTask* pCentral = NewMap(&pP);
    CKJTask* pA = NewTask(pCentral, L"A");
    NewTask(pA, L"A1");
    CKJProject* pQ = nullptr;
    CKJTask* pT = NewMap(&pQ);
    // Inserting page P below T makes P's tasks show on page Q as well, so A now has one topic but
    // two appearances.
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(pT, 0, pP), nullptr); });
    auto* pShown = dynamic_cast<CKJTreeItem*>(pA->FindTreeItemForTaskByProjectIn(pQ));
    ASSERT_NE(pShown, nullptr);
    // The topic is found by task, but an appearance by tree item, so each place where A shows has
    // its own.
    CKQBranchPos* pOnQ = Branches()->GetBranchPos(pShown);
    ASSERT_NE(pOnQ, nullptr);
    EXPECT_EQ(Topic(pA)->FindBranchPosByPage(pQ), pOnQ);
    CKQBranchPos* pOnP = Pos(pA);
    ASSERT_NE(pOnP, pOnQ);
    CKQBranch* pTopic = Topic(pA);
    m_mapEvents.Clear();

    // Deleting one appearance deletes the topic itself, and with it the appearance on the other
    // page and the whole subtree.
    EXPECT_EQ(Branches()->DeleteBranchPos(pOnQ), 1);
    EXPECT_TRUE(pTopic->IsDelete());
    EXPECT_TRUE(pOnP->IsDelete());
    EXPECT_TRUE(pOnQ->IsDelete());
    EXPECT_EQ(m_mapEvents.Count(kPosDel), 4) << "A and A1 on both pages";
    EXPECT_EQ(m_mapEvents.Count(kBranchDel), 2);
    // An index with no subtopic deletes nothing and answers 0. It leaves no undo step either,
    // since the single undo below brings A back.
    EXPECT_EQ(Branches()->DeleteBranch(Topic(pCentral), 5), 0) << "no such subtopic";
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Topic(pA), pTopic);
    EXPECT_EQ(Branches()->GetBranchPos(pShown), pOnQ);
}

TEST_F(BranchManager, ASavedMapReadsBackItsTopicsAndAppearances)
{
    CKJTask* pCentral = NewMap();
    CKJTask* pA = NewTask(pCentral, L"A");
    // The fields get values other than their defaults, so one lost in saving would not go
    // unnoticed.
    m_kernel.Edit([&] {
        CKQBranch* p = Topic(pA);
        p->SetSize(TQKSize<double>(120.0, 33.0));
        p->SetCallout(true);
        p->SetPadding(4.5);
        p->SetSubtopicAlignment(2);
        p->SetSubtopicSpacingH(3.0);
        p->SetSubtopicSpacingV(0.5);
        p->SetGrowthDirection(3);
        p->SetSubtopicOrder(7);
        // -1 appends. The symbols go in as 5, 3, unsorted, so the comparison below also proves
        // that their order is kept.
        p->InsertSymbol(5, -1);
        p->InsertSymbol(3, -1);
        p->SetImageID(42, false);
        p->SetImageSize(TQKSize<double>(16.0, 8.0), false);
        p->SetDataContain(9, true);
        p->SetDataContain(2, true);
        p->SetTaskFlags(4, true);
        p->SetIconsState(7);
        Pos(pA)->Data()->m_ptPos = TQKPoint<double>(-30.0, 12.25);
        Pos(pA)->Data()->m_bDefaultPos = false;
        Pos(pA)->Data()->m_bVisibleSubItems = false;
        Pos(pA)->Data()->m_bVisible = false;
    });
    // Both records are copied by value, so the comparison holds what was written and not a live
    // object.
    CKQBranchProp written = *Topic(pA)->ReadData();
    CKQBranchPosProp const writtenPos = *Pos(pA)->ReadData();

    ProjectKernel copy(&CreateKQKernel);
    ASSERT_TRUE(copy.Load(m_kernel.Save()));
    auto* pTasks = copy.Objects()->GetManager<CKJTaskManager>();
    auto* pBranches = copy.Objects()->GetManager<CKQBranchManager>();
    // The lookup is by position, and the name check that follows makes sure it is A before its
    // topic is compared.
    CKJTask* pReadA = pTasks->GetTaskAt(2);
    ASSERT_EQ(pReadA->GetName(), L"A");
    CKQBranch* pRead = pBranches->GetBranch(pReadA);
    ASSERT_NE(pRead, nullptr);
    CKQBranchProp const& read = *pRead->ReadData();
    EXPECT_EQ(read.m_strAutoNumber, L"") << "a callout is stored without its number";
    EXPECT_TRUE(read.equal(&written)) << "every field but the icons state";
    EXPECT_EQ(read.m_setDataContain, written.m_setDataContain);
    EXPECT_EQ(read.m_vecSymbols, (std::vector<int>{5, 3}));
    // The icons state was 7 when saved and is 0 after loading: it is not stored, and equal() does
    // not look at it.
    EXPECT_EQ(read.m_nIconsState, 0);
    CKQBranchPos* pReadPos = pBranches->GetBranchPos(pReadA->GetTreeItemMasterIn());
    ASSERT_NE(pReadPos, nullptr);
    EXPECT_TRUE(pReadPos->ReadData()->equal(&writtenPos));
    EXPECT_EQ(pBranches->GetBranchCount(), Branches()->GetBranchCount());
    EXPECT_EQ(pBranches->GetBranchPosCount(), Branches()->GetBranchPosCount());
}

// A topic record from outside: its counts must fit the bytes that follow.
TEST_F(BranchManager, ATopicRecordWithACountBeyondItsBytesFailsTheRead)
{
    CKJTask* pCentral = NewMap();
    // Exactly one code and one symbol are stored, because the offsets computed below rely on it.
    m_kernel.Edit([&] {
        Topic(pCentral)->SetDataContain(7, true);
        Topic(pCentral)->InsertSymbol(11, -1);
    });
    Bytes const bytes = m_kernel.Save();
    StreamWriter header;
    // The record is found by its first eight bytes, 0x2001 and the topic's ID, each a 32-bit
    // integer.
    header.Int(0x2001).Int(static_cast<std::int32_t>(Topic(pCentral)->GetID()));
    auto const found = std::search(bytes.begin(), bytes.end(), header.bytes.begin(), header.bytes.end());
    ASSERT_NE(found, bytes.end());
    // Header, two sizes, the task, the flags: then the data-contain count,
    // one code, the symbol count.
    std::size_t const nSetCount = static_cast<std::size_t>(found - bytes.begin()) + 8 + 32 + 4 + 4;
    // The 8 covers the first count and its single code, four bytes each. For a record starting at
    // byte 1000, the counts lie at 1048 and 1056.
    std::size_t const nSymbolCount = nSetCount + 8;
    struct DamageCase {
        char const* name;
        std::size_t offset;
        std::int32_t value;
    };
    for (DamageCase const& c : {DamageCase{"data-contain count", nSetCount, 0x7fffffff},
                                DamageCase{"symbol count", nSymbolCount, 0x10000000},
                                DamageCase{"negative symbol count", nSymbolCount, -3}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from the intact bytes and a fresh kernel, so exactly one count is wrong
        // at a time.
        Bytes damaged = bytes;
        // The offset need not be aligned for an integer, so the value is copied in bytewise.
        std::memcpy(&damaged[c.offset], &c.value, 4);
        ProjectKernel copy(&CreateKQKernel);
        EXPECT_FALSE(copy.Load(damaged));
    }
    // The topic is the last record: cut anywhere in it, the read fails.
    ASSERT_EQ(Topic(pCentral)->GetID() + 1, m_kernel.Objects()->GetNextID());
    // From the record's start the first cut is at byte 38, inside the second size. The next splits
    // the symbol count, the third falls four bytes after the single symbol, and the last drops
    // only the final byte.
    for (std::size_t nCut : {nSetCount - 10, nSymbolCount + 2, nSymbolCount + 12, bytes.size() - 1}) {
        SCOPED_TRACE(nCut);
        Bytes truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nCut));
        ProjectKernel copy(&CreateKQKernel);
        EXPECT_FALSE(copy.Load(truncated));
    }
}

}  // namespace
}  // namespace kernel_test
