// The icons palette over a page: a click puts a symbol on the selected
// topics that lack it or takes it off all of them, in one undo step and one
// kernel update; the symbols shown selected are those every topic carries;
// the symbol set follows the application's.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../Controller/PageDocumentFixture.h"
#include "CKQIconViewDlgController.h"
#include "CKQIconViewDlgData.h"
#include "CKQSymbolManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKEventListenerT.h"
#include "CQKEventManagerT.h"
#include "CQKRichTextService.h"
#include "CVJImageList.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KQIconGridFill.h"
#include "KQTempRTS.h"

namespace icon_palette_test {

using page_views_test::PageDocument;

constexpr int kRisk = 15;
// These two exclude each other on a topic: choosing 12 where 10 stands replaces it.
constexpr int kHighPriority = 10;
constexpr int kLowPriority = 12;

// Counts the kernel's event batches.
class BatchCounter : public CQKEventListenerT<CQKEventEnum> {
public:
    // The hook is handed a whole array of events, so its calls count batches, however many events
    // one batch holds.
    QKLong BeforeEventProcess(EventArray&) override
    {
        ++batches;
        return 0;
    }
    int batches = 0;
};

// Topics made with Topic() collect in tasks, so Select(tasks) selects everything the test has made
// so far. Select hands the palette its topics directly instead of going through the page's report.
class IconPaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CQKRichTextService::RegisterFactory();
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        ASSERT_NE(controller, nullptr);
        central = doc.NewTopic(page);
        palette.Init();
    }
    void TearDown() override
    {
        // The pool is emptied while the rich text factory is still set. The factory is global, so
        // it is taken away here to keep it out of the next test.
        CKQTempRTS::ClearPool();
        IQKRichTextService::SetFactory(nullptr);
    }
    // The task is made in an edit of its own, because its branch has to exist before symbols can
    // be put on it. Position -1 appends, so the symbols stand in the order given.
    IKQBranch* Topic(std::vector<int> const& symbols)
    {
        CKJTask* task = nullptr;
        doc.Edit([&] { task = doc.Tasks()->NewTask(central, -1); });
        IKQBranch* topic = Pos(task)->GetBranch();
        doc.Edit([&] {
            for (int symbol : symbols)
                topic->InsertSymbol(symbol, -1);
        });
        tasks.push_back(task);
        return topic;
    }
    IKQBranchPos* Pos(CKJTask* task) { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    // Uses the drawing the page already has for the topic. Otherwise it makes one and attaches it
    // within a single undo group, so a second call finds the same drawing.
    CKQTopicDrawing* Drawing(CKJTask* task)
    {
        IKQBranchPos* position = Pos(task);
        if (auto* existing = dynamic_cast<CKQTopicDrawing*>(controller->GetTopicDrawing(position)))
            return existing;
        doc.Undo().BeginGroup(nullptr);
        IKQTopicDrawing* drawing = controller->GetVozuDevDrawManager()->iCreateTopicDrawing();
        controller->SetTopicDrawing(position, drawing);
        doc.Undo().EndGroup();
        return dynamic_cast<CKQTopicDrawing*>(drawing);
    }
    // Selects the topics in the map and tells the palette.
    void Select(std::vector<CKJTask*> const& selected)
    {
        // The drawings are collected before the undo group below opens, because Drawing() may open
        // a group of its own.
        std::vector<CKQTopicDrawing*> drawings;
        std::vector<IKQBranch*> topics;
        for (CKJTask* task : selected) {
            drawings.push_back(Drawing(task));
            topics.push_back(Pos(task)->GetBranch());
        }
        doc.Undo().BeginGroup(nullptr);
        controller->GetVozuDevDrawManager()->ClearSelection();
        for (CKQTopicDrawing* drawing : drawings)
            controller->GetVozuDevDrawManager()->SelectDrawing(drawing);
        doc.Undo().EndGroup();
        // The palette is told only after the selection's undo group has closed, so nothing it does
        // falls into that group.
        palette.OnChangeTopicSelection(topics, &doc, controller);
    }
    // Keeps the order in which the symbols stand on the topic, so comparing with a list checks
    // their places as well.
    static std::vector<int> Symbols(IKQBranch* topic)
    {
        std::vector<int> symbols;
        for (int i = 0; i < topic->GetSymbolCount(); ++i)
            symbols.push_back(topic->GetSymbol(i));
        return symbols;
    }
    std::vector<int> const& Shown() const { return palette.GetIconData()->GetSelectedIcons(); }

    PageDocument doc;
    CKQSymbolManager symbols;
    // The palette holds the manager's address, so the manager is declared before it: members are
    // destroyed in reverse order, and the palette goes first.
    CKQIconViewDlgController palette{&symbols};
    int page = -1;
    CKQVozuDevViewController* controller = nullptr;
    CKJTask* central = nullptr;
    std::vector<CKJTask*> tasks;
};

TEST_F(IconPaletteTest, RiskOnOneOfTwoGoesOnTheOtherThenOffBothOneUndoStepEach)
{
    IKQBranch* marked = Topic({kRisk});
    IKQBranch* plain = Topic({});
    Select(tasks);
    // Only one of the two topics carries the symbol, so it is not common to both and is not shown.
    EXPECT_TRUE(Shown().empty());

    // On a mixed selection the click only adds, and the topic that already has the symbol does not
    // get it twice.
    ASSERT_TRUE(palette.OnGridClick(kRisk));
    EXPECT_EQ(Symbols(marked), std::vector<int>{kRisk});
    EXPECT_EQ(Symbols(plain), std::vector<int>{kRisk});
    EXPECT_EQ(Shown(), std::vector<int>{kRisk});

    // Now every selected topic has the symbol, so the same click takes it off both.
    ASSERT_TRUE(palette.OnGridClick(kRisk));
    EXPECT_TRUE(Symbols(marked).empty());
    EXPECT_TRUE(Symbols(plain).empty());
    EXPECT_TRUE(Shown().empty());

    // The first undo brings the symbol back on both topics. The second takes back the first click,
    // which had changed only the plain topic, so the marked one keeps its symbol.
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(Symbols(marked), std::vector<int>{kRisk});
    EXPECT_EQ(Symbols(plain), std::vector<int>{kRisk});
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(Symbols(marked), std::vector<int>{kRisk});
    EXPECT_TRUE(Symbols(plain).empty());
}

TEST_F(IconPaletteTest, LowPriorityReplacesHighPriorityInItsPlace)
{
    IKQBranch* topic = Topic({3, kHighPriority, 20});
    Select(tasks);
    // The new symbol takes index 1, where the old one stood, instead of going to the end.
    palette.OnGridClick(kLowPriority);
    EXPECT_EQ(Symbols(topic), (std::vector<int>{3, kLowPriority, 20}));
    EXPECT_EQ(Shown(), (std::vector<int>{3, kLowPriority, 20}));
}

TEST_F(IconPaletteTest, WithNothingSelectedAClickChangesNothingAndShowsNothing)
{
    IKQBranch* topic = Topic({kRisk});
    // There are two ways to be without a target, an empty selection with a page and SetNoTarget(),
    // and a click is tried after each.
    palette.OnChangeTopicSelection({}, &doc, controller);
    palette.OnGridClick(kRisk);
    palette.SetNoTarget();
    palette.OnGridClick(kRisk);
    EXPECT_EQ(Symbols(topic), std::vector<int>{kRisk});
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(palette.OnGridClick(-1)) << "a click beside the items is answered";
}

TEST_F(IconPaletteTest, TopicsSharingNoSymbolShowNoneSelected)
{
    // Each topic has one symbol and none is shared, so the common set must come out empty rather
    // than as the union 5, 6, 7.
    Topic({5});
    Topic({6});
    Topic({7});
    Select(tasks);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(IconPaletteTest, ASymbolOnManyTopicsIsOneKernelBatch)
{
    for (int i = 0; i < 12; ++i)
        Topic({});
    Select(tasks);
    // The counter is attached after the topics are made and selected, so only the click's batches
    // are counted. Updating twelve topics one by one would give at least twelve.
    BatchCounter counter;
    doc.GetKernel()->GetExternalEventManager()->AddListener(&counter);
    palette.OnGridClick(kRisk);
    EXPECT_GE(counter.batches, 1);
    EXPECT_LE(counter.batches, 3) << "one update's rounds, not one per topic";
    // The counter is a local, so it has to leave the event manager before it goes out of scope.
    doc.GetKernel()->GetExternalEventManager()->RemoveListener(&counter);
}

TEST_F(IconPaletteTest, TheSetChosenHereIsTheApplicationsAndASetChosenElsewhereIsShown)
{
    Select({});
    // The manager starts on the other set, so the check below can only hold if the palette's
    // choice was passed on to it.
    symbols.SetSymbolSetStyle(eSymbolSetClassic);
    palette.GetIconData()->SetIconStyle(eSymbolSetModern, eValueStateKeep);
    EXPECT_EQ(symbols.GetSymbolSetStyle(), eSymbolSetModern);

    // Now the change runs the other way, from the manager to the palette's data, and must not echo
    // back as a new choice.
    symbols.SetSymbolSetStyle(eSymbolSetClassic);
    EXPECT_EQ(palette.GetIconData()->GetIconStyle(), eSymbolSetClassic);
    EXPECT_EQ(symbols.GetSymbolSetStyle(), eSymbolSetClassic) << "following does not set it back";
}

TEST_F(IconPaletteTest, EachSetsPicturesAreTheManagersByNumberAndNamesAreTheSymbolTexts)
{
    symbols.Initialize();
    palette.GetIconData()->SetIconStyle(eSymbolSetModern, eValueStateKeep);
    palette.LoadIconData(&doc);
    CVJImageList* modern = palette.GetImageList();
    ASSERT_NE(modern, nullptr);
    // The list is searched by symbol number, not by position.
    EXPECT_EQ(modern->GetImageByID(kRisk), symbols.GetSymbolImage(eSymbolSetModern, kRisk));
    palette.GetIconData()->SetIconStyle(eSymbolSetClassic, eValueStateKeep);
    palette.LoadIconData(&doc);
    // Each set has an image list of its own. The earlier pointer is only compared here, not
    // followed.
    EXPECT_NE(palette.GetImageList(), modern);
    EXPECT_EQ(palette.GetImageList()->GetImageByID(kRisk), symbols.GetSymbolImage(eSymbolSetClassic, kRisk));
    ASSERT_EQ(palette.GetIconData()->GetIconsTextNotes().size(), 100u);
}

TEST(IconGridFill, ASecondRefreshWithTheSameSetRebuildsNothing)
{
    // Fill takes the set and whether the grid already has items, and returns whether the grid has
    // to be rebuilt.
    KQIconGridFill fill;
    EXPECT_TRUE(fill.Fill(1, false)) << "the first fill";
    EXPECT_FALSE(fill.Fill(1, true));
    EXPECT_TRUE(fill.Fill(0, true)) << "another set";
    EXPECT_FALSE(fill.Fill(0, true));
    // Choosing a set does not count as filling the grid with it: the next Fill(1, true) still
    // rebuilds, and the one after that does not.
    fill.UserChose(1);
    EXPECT_TRUE(fill.Fill(1, true));
    EXPECT_FALSE(fill.Fill(1, true));
    EXPECT_TRUE(fill.Fill(1, false)) << "an empty grid is filled";
}

// The page reports its selected drawings as it reports them to the other
// palettes: their topics become the targets, and a page that goes takes
// them, its document and itself out of the palette.
TEST_F(IconPaletteTest, TheSelectedDrawingsTopicsAreTheTargetsUntilTheirPageGoes)
{
    // The page and the palette each have a constant for this dialog's number; if they drift apart,
    // the build stops here.
    static_assert(CKQVozuDevViewController::kIconsDialog == CKQIconViewDlgController::kDialogID);
    IKQBranch* marked = Topic({kRisk});
    Topic({kRisk, kHighPriority});
    std::vector<CQKDDrawing*> drawings{Drawing(tasks[0]), Drawing(tasks[1])};
    // Called through the base type, whose version takes drawings and a page. The palette's own
    // version, used by Select(), takes topics, the document and the page.
    IKQSelectionPalette& selection = palette;
    selection.OnChangeTopicSelection(drawings, controller);
    ASSERT_EQ(palette.GetTargets().size(), 2u);
    EXPECT_EQ(palette.GetTargets().front(), marked);
    EXPECT_EQ(palette.GetPageController(), controller);
    EXPECT_EQ(Shown(), std::vector<int>{kRisk});

    // The call names only the page, not the palette, so the palette has to be reached through the
    // base class's own bookkeeping.
    IKQSelectionPalette::PageGone(controller);
    EXPECT_TRUE(palette.GetTargets().empty());
    EXPECT_EQ(palette.GetPageController(), nullptr);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace icon_palette_test
