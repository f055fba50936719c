// The page controller: its two routing tables, its deafness while its page
// is deleted, the modified mark after every batch, and what a new page's
// outline and presets look like.

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRoot.h"
#include "CQKGridControlRow.h"
#include "CQKNotificationMessage.h"
#include "CQKRichTextInplaceEdit.h"
#include "CQKStateUndoNotification.h"
#include "CVJMTopicData.h"
#include "FixedMetricRichTextService.h"
#include "IKQTopicDrawing.h"
#include "KQViewCanvas.h"
#include "PageDocumentFixture.h"
#include "SKQStylePreset.h"
#include "SolidBoxDrawing.h"

#include <algorithm>
#include <map>
#include <string>

namespace page_views_test {

// An event of any code.
template <class E>
class CodedEvent : public CQKEventT<E> {
public:
    // Carries nothing but its code, which is enough for routing because the tables are keyed by
    // code. A handler that reads more from its event needs a real one.
    explicit CodedEvent(E code) : m_code(code) {}
    E GetClassID() const override { return m_code; }

private:
    E m_code;
};

// A controller that counts which handlers the routes reach and what else
// reaches it.
class CountingController : public CKQVozuDevViewController {
public:
    using CKQVozuDevViewController::CKQVozuDevViewController;
    using CKQVozuDevViewController::BeforeEventProcess;
    // These three overrides replace the base handlers, so a routed event raises a counter and
    // changes no view. They return the new count, which is positive and cannot be mistaken for the
    // -1 of an unrouted code.
    QKLong OnEventTaskUpdateTaskInfo(KernelEvent*) override { return ++m_taskInfo; }
    QKLong OnEventBranchPosAdd(KernelEvent*) override { return ++m_branchPosAdd; }
    QKLong OnEventDrawKernelChangeSelection(DrawEvent*) override { return ++m_selection; }
    QKLong BeforeEventProcess(CQKEventListenerT<CQKEventEnum>::EventArray& events) override
    {
        // Counts the batch before passing it on. The base call has to stay, since the test of the
        // modified mark relies on the controller's normal batch work.
        ++m_kernelBatches;
        return CKQVozuDevViewController::BeforeEventProcess(events);
    }
    // Undo's reports reach every page; the views' notifications are counted.
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override
    {
        // Undo reports are left out of the count only; they still go to the base class like the
        // others.
        if (QKRttiCast<CQKStateUndoNotification>(n) == nullptr)
            ++m_notifications;
        return CKQVozuDevViewController::OnNotify(source, n);
    }
    int m_taskInfo = 0;
    int m_branchPosAdd = 0;
    int m_selection = 0;
    int m_kernelBatches = 0;
    int m_notifications = 0;
};

// A controller of the fixture's own with a page's two kernels, set up as
// the page view manager sets one up.
class ControllerTest : public ::testing::Test {
protected:
    // The order matters: the kernels are initialized first, then handed to the controller, and
    // Initialize comes last because it sets up the views it was given. The whole setup runs in one
    // undo group, and the draw kernel shares the document's undo manager. False asks for a new
    // page with columns, editors and presets; true is the loading case.
    void SetUp() override
    {
        doc.Undo().BeginGroup(nullptr);
        controller = new CountingController(&doc, &doc.Undo());
        drawKernel = std::make_unique<CKQVozuDevDrawKernel>(&doc.Undo());
        drawKernel->InitDrawKernel();
        gridKernel = std::make_unique<CKQGridKernel>(nullptr);
        gridKernel->InitGridKernel();
        controller->SetInterfaces(drawKernel.get(), gridKernel.get());
        controller->Initialize(false);
        doc.Undo().EndGroup();
    }
    // The controller is a raw pointer so that it can go here, before the fixture's members are
    // destroyed and while both kernels and the document still exist.
    void TearDown() override { delete controller; }

    // Sends the event through the draw manager instead of calling the controller, so a test sees
    // whether the controller is listening as well as where the route leads.
    void PostDraw(CQKDDrawKernelEventEnum code)
    {
        CKQVozuDevDrawManager* manager = drawKernel->GetVozuDevDrawManager();
        manager->AddEvent(new CodedEvent<CQKDDrawKernelEventEnum>(code), true);
    }
    void Notify()
    {
        // The message lives on the stack, so a listener may use it only while NotifyAll runs.
        CQKNotificationMessage message(1, 0, 0);
        static_cast<CQKBroadcaster*>(drawKernel->GetVozuDevDrawManager())->NotifyAll(&message);
    }

    // Declared first and so destroyed last: the draw kernel below was given this document's undo
    // manager.
    PageDocument doc;
    CountingController* controller = nullptr;
    std::unique_ptr<CKQVozuDevDrawKernel> drawKernel;
    std::unique_ptr<CKQGridKernel> gridKernel;
};

TEST(ControllerRoutes, EveryCodeHasItsHandlerAndNoOther)
{
    using C = CKQVozuDevViewController;
    // Most handlers have one code of their own, but 0x10411, 0x10412, 0x10413 and 0x10417 share
    // the task information handler. A route added to the controller's table has to be added here
    // too.
    std::map<QKLong, C::KernelHandler> const expectedKernel = {
        {0x20103, &C::OnEventBranchUpdate}, {0x20106, &C::OnEventBranchUpdateSymbols},
        {0x20107, &C::OnEventBranchUpdateEmbImage}, {0x20108, &C::OnEventBranchUpdateInnerSpacing},
        {0x2010a, &C::OnEventBranchUpdateStyle}, {0x2010b, &C::OnEventBranchUpdateGrowingAndArrange},
        {0x20109, &C::OnEventBranchUpdateExternSpacing}, {0x20104, &C::OnEventBranchUpdateTaskFlags},
        {0x20105, &C::OnEventBranchUpdateSize}, {0x20201, &C::OnEventBranchPosAdd},
        {0x20202, &C::OnEventBranchPosDel}, {0x20203, &C::OnEventBranchPosUpdate},
        {0x20204, &C::OnEventBranchPosUpdatePos}, {0x20205, &C::OnEventBranchPosUpdateVisible},
        {0x20206, &C::OnEventBranchPosUpdateVisibleSubBranches}, {0x20207, &C::OnEventBranchPosMirrorAttachedShapes},
        {0x10201, &C::OnEventAssignmentAdd}, {0x10202, &C::OnEventAssignmentDel},
        {0x10408, &C::OnEventTaskUpdate}, {0x10409, &C::OnEventTaskUpdateName},
        {0x10410, &C::OnEventTaskUpdateNote}, {0x10423, &C::OnEventTaskUpdateHyperlink},
        {0x10411, &C::OnEventTaskUpdateTaskInfo}, {0x10412, &C::OnEventTaskUpdateTaskInfo},
        {0x10413, &C::OnEventTaskUpdateTaskInfo}, {0x10417, &C::OnEventTaskUpdateTaskInfo},
        {0x10703, &C::OnEventTreeItemChangeParent}, {0x20303, &C::OnEventRelationUpdate},
        {0x20304, &C::OnEventRelationUpdateBranch}, {0x20401, &C::OnEventRelationPosAdd},
        {0x20402, &C::OnEventRelationPosDel}, {0x20403, &C::OnEventRelationPosUpdate},
        {0x20404, &C::OnEventRelationPosUpdatePos}, {0x20405, &C::OnEventRelationPosUpdateVector},
        {0x20503, &C::OnEventAttachedObjectUpdate}, {0x20504, &C::OnEventAttachedObjectUpdateSize},
        {0x20601, &C::OnEventAttachedObjectPosAdd}, {0x20602, &C::OnEventAttachedObjectPosDel},
        {0x20603, &C::OnEventAttachedObjectPosUpdate}, {0x20604, &C::OnEventAttachedObjectPosUpdatePos},
    };
    std::map<QKLong, C::KernelHandler> kernel;
    // A map alone would hide a code listed twice, since the second entry would simply be dropped.
    // The flag returned by emplace reports it.
    for (C::KernelRoute const& route : C::KernelRoutes())
        EXPECT_TRUE(kernel.emplace(route.code, route.handler).second) << std::hex << route.code << " routed twice";
    // Comparing whole maps finds a missing route, an extra route and a wrong handler alike.
    EXPECT_EQ(kernel, expectedKernel);

    // The draw codes run from 0 to 18 without a gap, each with a handler of its own.
    std::map<int, C::DrawHandler> const expectedDraw = {
        {0, &C::OnEventDrawKernelDrawingResize}, {1, &C::OnEventDrawKernelDrawingMove},
        {2, &C::OnEventDrawKernelBeforeEndMoving}, {3, &C::OnEventDrawKernelDrawingMoving},
        {4, &C::OnEventDrawKernelClickOnFreeSpace}, {5, &C::OnEventDrawKernelChangeSelection},
        {6, &C::OnEventDrawKernelEndUserDrag}, {7, &C::OnEventDrawKernelMouseRightUp},
        {8, &C::OnEventDrawKernelAddRelation}, {9, &C::OnEventDrawKernelDelRelation},
        {10, &C::OnEventDrawKernelUpdateRelationSource}, {11, &C::OnEventDrawKernelUpdateRelationDestination},
        {12, &C::OnEventDrawKernelUpdateRelationPos}, {13, &C::OnEventDrawKernelTopicIconClickEvent},
        {14, &C::OnEventDrawKernelTopicTaskInfoClick}, {15, &C::OnEventDrawKernelTopicTaskNoteClick},
        {16, &C::OnEventDrawKernelTopicHyperlinkClick}, {17, &C::OnEventDrawKernelTopicShowHideClick},
        {18, &C::OnEventDrawKernelTopicUpdateImage},
    };
    std::map<int, C::DrawHandler> draw;
    for (C::DrawRoute const& route : C::DrawRoutes())
        EXPECT_TRUE(draw.emplace(route.code, route.handler).second) << route.code << " routed twice";
    EXPECT_EQ(draw, expectedDraw);
}

TEST_F(ControllerTest, DispatchGoesThroughTheTableToTheObjectsOwnHandler)
{
    for (QKLong code : {0x10411, 0x10412, 0x10413, 0x10417}) {
        CodedEvent<CQKEventEnum> event(static_cast<CQKEventEnum>(code));
        // Called directly, without any kernel batch, so only the table lookup and the virtual call
        // are at work. The counter rising shows that a base class handler in the table still
        // reaches the override.
        controller->OnEventHandler(&event);
    }
    EXPECT_EQ(controller->m_taskInfo, 4) << "four task codes end in one refresh";

    struct Unrouted {
        QKLong code;
        char const* what;
    };
    // These kernel codes are left out of the table on purpose, and the dispatcher answers -1 for a
    // code it does not find.
    for (Unrouted const& unrouted : {Unrouted{0x20101, "topic added"}, Unrouted{0x20102, "topic deleted"},
                                     Unrouted{0x10601, "page added"}, Unrouted{0x10301, "link added"}}) {
        CodedEvent<CQKEventEnum> event(static_cast<CQKEventEnum>(unrouted.code));
        EXPECT_EQ(controller->OnEventHandler(&event), -1) << unrouted.what;
    }
    CodedEvent<CQKDDrawKernelEventEnum> reset(kDKResetState);
    EXPECT_EQ(controller->OnEventHandler(&reset), -1) << "a state reset is not the page's";
    // The sum is still the 4 from the first loop, so none of the unrouted codes slipped into a
    // counted handler.
    EXPECT_EQ(controller->m_taskInfo + controller->m_branchPosAdd + controller->m_selection, 4);

    // Both events travel through the draw manager, but only the selection change has a route, so
    // the counter ends at 1 and not 2.
    PostDraw(kDKChangeSelection);
    PostDraw(kDKResetState);
    EXPECT_EQ(controller->m_selection, 1);
}

TEST_F(ControllerTest, EveryBatchMarksTheDocumentModified)
{
    // Taken after SetUp, so marks made while the fixture was built do not count.
    int const before = doc.m_modifiedMarks;
    int const page = doc.NewPage();
    doc.Edit([&] { doc.Page(page)->SetProjectName(L"Elsewhere"); });
    // Creating the page and renaming it are separate edits, which gives at least two batches.
    EXPECT_GE(controller->m_kernelBatches, 2);
    // A lower bound, because the document may also be marked for other reasons. What must hold is
    // that no batch goes without a mark.
    EXPECT_GE(doc.m_modifiedMarks - before, controller->m_kernelBatches) << "also when no object of this page changed";
}

TEST_F(ControllerTest, DeletedPageHearsNothingUntilRestored)
{
    CKQGridControl* grid = gridKernel->GetGrid();
    // The outline needs a row first, or the check that deletion empties it would pass without
    // showing anything.
    grid->BeginUpdate();
    grid->AddSubItem(grid->GetRoot(), -1);
    grid->EndUpdate();
    ASSERT_EQ(grid->GetRoot()->GetSubItemCount(), 1);

    // Calls the undo callback directly, as if the page's creation had been undone. It clears the
    // outline and switches off listening in the controller, the grid and the draw manager.
    controller->OnUndoRedo(kQKUndoObjectDeleted);
    EXPECT_TRUE(controller->IsUndoRedoDone());
    EXPECT_EQ(grid->GetRoot()->GetSubItemCount(), 0) << "the outline empties";
    EXPECT_FALSE(static_cast<CQKListener*>(grid)->IsEnabled());
    EXPECT_FALSE(static_cast<CQKListener*>(drawKernel->GetVozuDevDrawManager())->IsEnabled());
    // The next three calls try the three ways in: a kernel batch, a draw event and a view
    // notification. Each has its own counter below.
    doc.NewPage();
    PostDraw(kDKChangeSelection);
    Notify();
    // The counters start at construction and are not reset, so this zero also shows that SetUp
    // itself brought no kernel batch.
    EXPECT_EQ(controller->m_kernelBatches, 0);
    EXPECT_EQ(controller->m_selection, 0);
    EXPECT_EQ(controller->m_notifications, 0);

    // Deletion and restoration are the pair that switches hearing; a plain change report in
    // between must leave the page deaf.
    controller->OnUndoRedo(kQKUndoObjectChanged);
    doc.NewPage();
    EXPECT_EQ(controller->m_kernelBatches, 0) << "a change alone does not wake it";

    controller->OnUndoRedo(kQKUndoObjectRestored);
    EXPECT_TRUE(static_cast<CQKListener*>(grid)->IsEnabled());
    doc.NewPage();
    PostDraw(kDKChangeSelection);
    Notify();
    // Each counter is exactly 1, so what happened while the page was deleted is not delivered
    // later.
    EXPECT_EQ(controller->m_kernelBatches, 1);
    EXPECT_EQ(controller->m_selection, 1);
    EXPECT_EQ(controller->m_notifications, 1);
}

TEST_F(ControllerTest, DoDeleteSilencesWithoutEmptyingTheOutline)
{
    CKQGridControl* grid = gridKernel->GetGrid();
    grid->BeginUpdate();
    grid->AddSubItem(grid->GetRoot(), -1);
    grid->EndUpdate();
    // Unlike the undo callback with the deleted state, DoDelete leaves the outline's rows in place
    // and only stops the controller from hearing.
    controller->DoDelete();
    EXPECT_FALSE(controller->IsHearing());
    EXPECT_EQ(grid->GetRoot()->GetSubItemCount(), 1);
    doc.NewPage();
    EXPECT_EQ(controller->m_kernelBatches, 0);
}

TEST_F(ControllerTest, NewPageHasSixOutlineColumnsAndPresetCopies)
{
    CKQGridControl* grid = gridKernel->GetGrid();
    // One expected outline column: its width, its caption and whether it has a place in the view.
    struct Column {
        double width;
        std::wstring caption;
        bool shown;
    };
    Column const expected[] = {{420, L"Topics", true}, {120, L"Symbols", true}, {30, L"", true},
                               {30, L"", true},        {30, L"", true},         {30, L"Num", false}};
    ASSERT_EQ(grid->GetColumnHeaderCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(grid->GetColumnHeader(i)->GetData().width, expected[i].width) << i;
        EXPECT_EQ(grid->GetColumnHeader(i)->GetCaption(), expected[i].caption) << i;
        // A hidden column still exists and keeps its index but has a negative view position. Only
        // column 5, \"Num\", is hidden, which agrees with numbering being off below.
        EXPECT_EQ(grid->GetColumnHeaderViewPosByIndex(i) >= 0, expected[i].shown) << i;
    }
    EXPECT_EQ(grid->GetHeaderRow()->GetData().height, 25.0);
    EXPECT_EQ(grid->m_nLevelIndent, 16);
    EXPECT_EQ(grid->m_nSelectionColor, 0x00FF00u);
    EXPECT_FALSE(grid->IsNumbering());
    EXPECT_EQ(grid->m_pRowsComparator, controller->GetRowsComparator());
    CKQVozuDevDrawManager* drawManager = drawKernel->GetVozuDevDrawManager();
    // The page uses the document's own picture stores, so these are compared by pointer.
    EXPECT_EQ(drawManager->MapProps().m_backgroundImages, doc.GetBackgroundPictures());
    EXPECT_EQ(drawManager->MapProps().m_embeddedImages, doc.GetTopicPictures());
    // The draw manager files each global image under the same key the document uses, so the loop
    // can compare key by key.
    for (int key = 0; key < PageDocument::kGlobalImages; ++key)
        EXPECT_EQ(drawManager->GetSpecialImage(key), doc.GetGlobalImage(key)) << key;
    struct Indicator {
        int column;
        int slot;
        int key;
    };
    // Column order and slot order differ: column 3 uses slot 2 with image 2, while column 4 uses
    // slot 1 with image 1. Swapping the last two entries would exchange the hyperlink and task
    // information pictures.
    for (Indicator const& indicator : {Indicator{2, 0, 0}, Indicator{3, 2, 2}, Indicator{4, 1, 1}})
        EXPECT_EQ(grid->GetHeaderRow()->GetCell(indicator.column)->GetIndicator(indicator.slot),
                  doc.GetGlobalImage(indicator.key))
            << "column " << indicator.column << " shows note, hyperlink and task information";

    SKQStylePreset const* preset = doc.GetStylePresetManager()->GetCurrentPreset();
    ASSERT_NE(preset, nullptr);
    // Equal sizes, together with the lookup by item below, mean that the page has the same items
    // as the preset. The lookup throws for an item the preset lacks, which fails the test.
    EXPECT_EQ(controller->GetPresetStyles().size(), preset->m_styles.size());
    for (auto const& [item, style] : controller->GetPresetStyles())
        EXPECT_NE(style, preset->m_styles.at(item)) << "the page has copies of its own";
    // The styles are copies, but the page still records which preset they came from.
    EXPECT_EQ(controller->Data()->m_nPresetID, doc.GetStylePresetManager()->GetCurrentPresetID());
}

TEST_F(ControllerTest, NewPageEditsTopicTextsInTheMapAndTheOutline)
{
    CKQVozuDevDrawManager* drawManager = drawKernel->GetVozuDevDrawManager();
    CKQGridControl* grid = gridKernel->GetGrid();
    // The controller has two text editors, one for the map and one for the outline. The map's is
    // registered with the draw manager under index 0, the outline's with the topic column.
    auto* mapEditor = controller->GetMapTextEditor();
    ASSERT_NE(mapEditor, nullptr);
    EXPECT_EQ(drawManager->GetInplaceEdit(0), mapEditor);
    EXPECT_EQ(mapEditor->GetHost(), static_cast<CQKSubstrateInplaceEdit*>(drawManager));
    ASSERT_NE(controller->GetGridTextEditor(), nullptr);
    EXPECT_NE(controller->GetGridTextEditor(), mapEditor);
    EXPECT_EQ(grid->GetColumnHeader(0)->GetInplaceEdit(), controller->GetGridTextEditor());
    EXPECT_EQ(grid->GetColumnHeader(0)->GetTextType(), 1) << "the topic column edits rich text";

    // With false the call adds an editor only where none exists, so repeating it does no harm.
    // With true, below, it replaces the present one.
    controller->InitInplaceEditors(false);
    EXPECT_EQ(controller->GetMapTextEditor(), mapEditor) << "adding twice keeps the first";

    // Replacing hands the draw manager the new editor, with a service it
    // hears, and the new editor reads and writes a topic's name.
    FixedMetricServiceFactory services(7.0, 14.0);
    controller->InitInplaceEditors(true);
    // Fetched again after the replacement; the earlier mapEditor pointer must not be used from
    // here on.
    auto* replaced = controller->GetMapTextEditor();
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(drawManager->GetInplaceEdit(0), replaced);
    IQKRichTextService* service = controller->GetTopicsRichTextService();
    ASSERT_NE(service, nullptr);
    // The draw manager has to be registered as a listener of the new service, or it would not hear
    // about text changes during an edit.
    EXPECT_NE(service->HasListener(static_cast<CQKListener*>(drawManager)), 0);

    int const page = doc.NewPage();
    CKJTask* task = doc.NewTopic(page);
    doc.Edit([&] { task->SetName(L"Plan"); });
    // Ties the branch of the task to the undo manager so the editor can read and write the name.
    // It is a local object, so the editor must let go of it before the test ends.
    CVJMTopicData data(&doc.Undo(), doc.Branches()->GetBranch(task));
    replaced->SetData(&data);
    // Data flows from the topic to the editor here and back again in ControlToData. The service in
    // between holds the text being edited.
    replaced->DataToControl();
    EXPECT_EQ(service->GetText(false), L"Plan");
    service->SetText(L"Plan B");
    // Writing back changes the task, so it runs inside an edit like the other changes of the name.
    doc.Edit([&] { replaced->ControlToData(); });
    // Names are stored as RTF: an edit keeps its runs, not only its
    // characters.
    EXPECT_TRUE(task->GetName().starts_with(L"{\\rtf")) << task->GetName();
    // The stored name is RTF and cannot be compared with plain text directly. Feeding it back
    // through the service and reading it as plain text gives \"Plan B\" if the round trip kept the
    // characters.
    service->SetText(task->GetName());
    EXPECT_EQ(service->GetText(false), L"Plan B");
    // Detaches the local data object, which is destroyed before the controller and its editor.
    replaced->SetData(nullptr);

    // A controller that goes before its views takes its editor back.
    doc.Undo().BeginGroup(nullptr);
    auto* brief = new CountingController(&doc, &doc.Undo());
    auto briefDraw = std::make_unique<CKQVozuDevDrawKernel>(&doc.Undo());
    briefDraw->InitDrawKernel();
    // Without a grid kernel the controller still sets up its map side, so a page view may lack an
    // outline.
    brief->SetInterfaces(briefDraw.get(), nullptr);
    brief->Initialize(false);
    doc.Undo().EndGroup();
    // Makes sure there was an editor to take back; otherwise the null check after the delete would
    // prove nothing.
    ASSERT_NE(briefDraw->GetVozuDevDrawManager()->GetInplaceEdit(0), nullptr);
    delete brief;
    // The draw manager outlives the controller here, so its slot must be empty by now instead of
    // pointing to an editor that is gone.
    EXPECT_EQ(briefDraw->GetVozuDevDrawManager()->GetInplaceEdit(0), nullptr);
}

TEST_F(ControllerTest, PageForLoadingHasNoColumnsNorPresetCopies)
{
    doc.Undo().BeginGroup(nullptr);
    // A second controller is needed because the fixture's own was already initialized as a new
    // page.
    auto* loading = new CountingController(&doc, &doc.Undo());
    auto loadingDraw = std::make_unique<CKQVozuDevDrawKernel>(&doc.Undo());
    loadingDraw->InitDrawKernel();
    auto loadingGrid = std::make_unique<CKQGridKernel>(nullptr);
    loadingGrid->InitGridKernel();
    loading->SetInterfaces(loadingDraw.get(), loadingGrid.get());
    // True marks a page whose content is about to be loaded. Columns, preset copies and editors
    // are left out, while general grid settings such as the header height are still applied.
    loading->Initialize(true);
    doc.Undo().EndGroup();
    EXPECT_TRUE(loading->IsLoading());
    EXPECT_EQ(loadingGrid->GetGrid()->GetColumnHeaderCount(), 0);
    EXPECT_TRUE(loading->GetPresetStyles().empty());
    EXPECT_EQ(loading->GetMapTextEditor(), nullptr) << "editors wait for the page data";
    EXPECT_EQ(loading->GetGridTextEditor(), nullptr);
    EXPECT_EQ(loadingDraw->GetVozuDevDrawManager()->GetInplaceEdit(0), nullptr);
    EXPECT_EQ(loadingGrid->GetGrid()->GetHeaderRow()->GetData().height, 25.0) << "the grid settings apply all the same";
    // Deleted by hand while both local kernels are still alive, in the same order as in TearDown.
    delete loading;
}

TEST_F(ControllerTest, ReverseLookupsFollowUndoAndClearMapEmptiesThePage)
{
    int const page = doc.NewPage();
    // Index i means the same topic in positions and drawings throughout this test.
    std::vector<IKQBranchPos*> positions;
    for (int i = 0; i < 3; ++i) {
        CKJTask* task = doc.NewTopic(page);
        positions.push_back(doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()));
        ASSERT_NE(positions.back(), nullptr);
    }
    CKQVozuDevDrawManager* drawManager = drawKernel->GetVozuDevDrawManager();
    CKQGridControl* grid = gridKernel->GetGrid();
    std::vector<IKQTopicDrawing*> drawings;
    // Recorded backwards, so that address order and ID order may differ.
    doc.Undo().BeginGroup(nullptr);
    // Positions 2 and 1 are linked in that order, and each new drawing goes in front. After the
    // loop the list holds the drawings of 1 and 2; inserting the one for position 0 below makes
    // indexes match positions again.
    for (int i = 2; i >= 1; --i) {
        drawings.insert(drawings.begin(), drawManager->iCreateTopicDrawing());
        controller->SetTopicDrawing(positions[i], drawings.front());
        grid->BeginUpdate();
        controller->SetGridNode(positions[i], grid->AddSubItem(grid->GetRoot(), -1));
        grid->EndUpdate();
    }
    doc.Undo().EndGroup();
    // Position 0 gets an undo group of its own, so that a single undo takes back its link and
    // leaves the other two alone.
    doc.Undo().BeginGroup(nullptr);
    drawings.insert(drawings.begin(), drawManager->iCreateTopicDrawing());
    controller->SetTopicDrawing(positions[0], drawings.front());
    doc.Undo().EndGroup();

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(controller->FindBranchPosByDrawing(drawings[i]), positions[i]) << i;
    // Only positions 1 and 2 were given an outline node, so the node lookup is tried on one of
    // those.
    EXPECT_EQ(controller->FindBranchPosByNode(controller->GetGridNode(positions[1])), positions[1]);
    std::vector<IKQBranchPos*> byID = controller->TopicPositionsByID();
    ASSERT_EQ(byID.size(), 3u);
    // The links were recorded for positions 2, 1 and 0, so a list in recording order would fail
    // here if IDs grow with creation.
    EXPECT_TRUE(std::is_sorted(byID.begin(), byID.end(),
                               [](IKQBranchPos* a, IKQBranchPos* b) { return a->GetID() < b->GetID(); }));

    // Undoes the last closed group, the link of position 0. The reverse lookup has to change along
    // with the forward one, though nobody called SetTopicDrawing.
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(controller->GetTopicDrawing(positions[0]), nullptr);
    EXPECT_EQ(controller->FindBranchPosByDrawing(drawings[0]), nullptr) << "the lookup follows the snapshot";
    EXPECT_EQ(controller->FindBranchPosByDrawing(drawings[1]), positions[1]);
    ASSERT_TRUE(doc.Undo().OnRedo());
    // Redo brings back the link to the same drawing object, so the pointers kept in the test stay
    // usable.
    EXPECT_EQ(controller->FindBranchPosByDrawing(drawings[0]), positions[0]);

    doc.Undo().BeginGroup(nullptr);
    // Clears links, drawings and outline rows together, inside a group because the drawings take
    // part in undo.
    controller->ClearMap();
    doc.Undo().EndGroup();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(controller->GetTopicDrawing(positions[i]), nullptr) << i;
        EXPECT_EQ(controller->FindBranchPosByDrawing(drawings[i]), nullptr) << i;
        EXPECT_EQ(controller->GetGridNode(positions[i]), nullptr) << i;
        // A removed drawing is marked as deleted but not freed, which is why it can still be asked
        // here. The dynamic_cast goes across from the drawing interface to the undo base class.
        EXPECT_TRUE(dynamic_cast<CQKStateUndoObject*>(drawings[i])->IsDelete()) << i;
    }
    EXPECT_EQ(grid->GetRoot()->GetSubItemCount(), 0);
}

// Each step sets one position's drawing (-1: none) and lists which drawing
// every position then shows; both the forward and the reverse lookups must
// agree, and a step on one position must leave its neighbours alone.
TEST_F(ControllerTest, SettingATopicDrawingReplacesOrRemovesOnlyThatPositionsLink)
{
    int const page = doc.NewPage();
    std::vector<IKQBranchPos*> positions;
    std::vector<IKQTopicDrawing*> drawings;
    CKQVozuDevDrawManager* drawManager = drawKernel->GetVozuDevDrawManager();
    // Topics, drawings and all steps share one undo group, so the lookups are checked while
    // changes are still being recorded and not only after a group closes.
    doc.Undo().BeginGroup(nullptr);
    for (int i = 0; i < 3; ++i) {
        CKJTask* task = doc.NewTopic(page);
        positions.push_back(doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()));
        ASSERT_NE(positions.back(), nullptr);
    }
    // One drawing more than there are positions, so that a link can be replaced by a drawing not
    // in use elsewhere.
    for (int i = 0; i < 4; ++i)
        drawings.push_back(drawManager->iCreateTopicDrawing());
    struct Step {
        int position;
        int drawing;
        // Indexed by position; each value is an index into drawings, or -1 for none.
        std::vector<int> shown;
    };
    std::vector<Step> const steps = {
        {1, 0, {-1, 0, -1}},  // a first link between no neighbours
        {0, 1, {1, 0, -1}},   // one below a known position
        {2, 2, {1, 0, 2}},    // one above
        {1, 3, {1, 3, 2}},    // replaced: drawing 0 shows nothing now
        {1, 3, {1, 3, 2}},    // set again to the same drawing
        {0, -1, {-1, 3, 2}},  // removed
        {0, -1, {-1, 3, 2}},  // removing what is not there changes nothing
        {0, 0, {0, 3, 2}},    // a drawing let go of may show another topic
    };
    for (std::size_t s = 0; s < steps.size(); ++s) {
        Step const& step = steps[s];
        // A null drawing removes the link of this position.
        controller->SetTopicDrawing(positions[step.position], step.drawing >= 0 ? drawings[step.drawing] : nullptr);
        for (std::size_t p = 0; p < positions.size(); ++p) {
            IKQTopicDrawing* shown = step.shown[p] >= 0 ? drawings[step.shown[p]] : nullptr;
            EXPECT_EQ(controller->GetTopicDrawing(positions[p]), shown) << "step " << s << ", position " << p;
        }
        for (std::size_t d = 0; d < drawings.size(); ++d) {
            // Works out the reverse answer from the same row. For {1, 0, -1}, drawing 1 is found
            // at index 0 and so belongs to position 0, while drawing 2 is not found and must have
            // no position. This needs each drawing to occur at most once in a row.
            auto const owner = std::find(step.shown.begin(), step.shown.end(), static_cast<int>(d));
            IKQBranchPos* expected = owner != step.shown.end() ? positions[owner - step.shown.begin()] : nullptr;
            EXPECT_EQ(controller->FindBranchPosByDrawing(drawings[d]), expected) << "step " << s << ", drawing " << d;
        }
    }
    doc.Undo().EndGroup();
}

TEST_F(ControllerTest, ThumbnailSwitchAnswersItsEarlierValue)
{
    // The switch starts as false and each call returns the value it replaces, so a caller can set
    // it for a while and then put back what was there.
    EXPECT_FALSE(controller->SetNotUpdateThumbnail(true));
    EXPECT_TRUE(controller->SetNotUpdateThumbnail(false));
    EXPECT_FALSE(controller->IsNotUpdateThumbnail());
}

// The zoom keeps the content at the view's centre where it stands, at the
// zoom the view took: a factor past the view's limits no longer scrolls by
// the factor asked for.
TEST_F(ControllerTest, ZoomKeepsTheCentreAtTheZoomTheViewTook)
{
    CKQVozuDevDrawManager* manager = drawKernel->GetVozuDevDrawManager();
    KQViewCanvas canvas;
    canvas.SetSize(400, 300);
    // The view tool and the scroll position depend on the draw manager being shown in a canvas, so
    // it is added before any zooming.
    canvas.AddContent(manager);
    EXPECT_EQ(controller->GetZoom(), 100);

    // The scroll expected is the centre's content point times the zoom taken, minus half the view.
    // For factor 8 the view stops at 400 percent, so x is 300 * 4 - 200 = 1000 and y is 200 * 4 -
    // 150 = 650. For 0.01 it stops at 5 percent, giving 15 - 200 = -185 and 10 - 150 = -140.
    struct SCase {
        double factor;
        int percent;
        TQKPoint<double> scroll;
    };
    // The view's centre over content point (300, 200).
    SCase const cases[] = {{2.0, 200, {400.0, 250.0}}, {8.0, 400, {1000.0, 650.0}}, {0.01, 5, {-185.0, -140.0}}};
    for (SCase const& c : cases) {
        // Zoom and scroll are put back before each case, so that no case starts from the result of
        // the one before.
        manager->GetViewTool()->SetZoom(1.0, 1.0);
        canvas.ScrollTo(TQKPoint<double>(100.0, 50.0), false, false);
        controller->SetZoom(c.factor);
        EXPECT_EQ(controller->GetZoom(), c.percent) << c.factor;
        EXPECT_EQ(canvas.GetScrollPos(), c.scroll) << c.factor;
    }
    manager->GetViewTool()->SetZoom(1.5, 1.25);
    // With different factors for the two axes, the answer follows the second, which is also the
    // smaller: 1.25 becomes 125.
    EXPECT_EQ(controller->GetZoom(), 125);
    EXPECT_EQ(controller->CalcZoomToRect(false), -1) << "nothing to fit";
    // The canvas is local while the draw manager belongs to the fixture, so the two are parted
    // before the canvas goes.
    canvas.RemoveContent(manager);
}

// Fitting a map or selection with an empty side (a line along one axis)
// fits it by the other side instead of dividing by zero; with nothing to
// fit there is no zoom.
TEST_F(ControllerTest, FittingAnAreaWithAnEmptySideFitsItByTheOther)
{
    CKQVozuDevDrawManager* manager = drawKernel->GetVozuDevDrawManager();
    KQViewCanvas canvas;
    canvas.SetSize(400, 300);
    canvas.AddContent(manager);
    doc.Undo().BeginGroup(nullptr);
    // The only drawing in the map, so its size alone decides the area to fit.
    auto* box = new SolidBoxDrawing(drawKernel->GetContext());
    manager->drAdd(box);
    doc.Undo().EndGroup();
    struct SCase {
        TQKSize<double> size;
        int zoom;
    };
    // The zoom is the view's side divided by the area's, in percent, and the smaller one wins. For
    // 200 x 100 in a 400 x 300 view the sides give 200 and 300, so the answer is 200. With an
    // empty height, 800 x 0 goes by width alone, 400 / 800 = 50 percent; 0 x 100 goes by height,
    // 300 percent. Two empty sides give -1.
    SCase const cases[] = {{{200.0, 0.0}, 200}, {{800.0, 0.0}, 50}, {{0.0, 100.0}, 300}, {{0.0, 0.0}, -1}, {{200.0, 100.0}, 200}};
    for (SCase const& c : cases) {
        doc.Undo().BeginGroup(nullptr);
        // The same box is resized for each case, each time in an undo group of its own that is
        // closed before the zoom is calculated.
        box->SetSize(c.size);
        doc.Undo().EndGroup();
        EXPECT_EQ(controller->CalcZoomToRect(false), c.zoom) << c.size.Width() << " x " << c.size.Height();
    }
    canvas.RemoveContent(manager);
}

}  // namespace page_views_test
