// Inserting topics on a page: the parent and neighbour each command picks,
// the point and default-position flag, callouts without outline numbers,
// one undo step per insertion, and the idea columns of brainstorming.

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "FixedMetricRichTextService.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQTopicDrawing.h"
#include "PageDocumentFixture.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"
#include "QKKernelProperty.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace topic_insert_test {

using page_views_test::PageDocument;
using Controller = CKQVozuDevViewController;

// Each test starts with one page holding a single topic, the central one. Tests set the selection,
// run a command inside Inserted() to get hold of the topic it made, and then compare that topic's
// place, drawing and outline row.
class TopicInsertTest : public ::testing::Test {
protected:
    TopicInsertTest()
    {
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        central = Pos(doc.NewTopic(page));
    }

    IKQBranchPos* Pos(CKJTask* task) const { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    // The position above the central topic. Floating topics are its direct children, which makes
    // them siblings of the central topic.
    IKQBranchPos* Root() const { return central->GetParent(); }
    CKQVozuDevDrawManager* DrawManager() const { return controller->GetVozuDevDrawManager(); }
    // The page's topics, to tell the one an insertion made.
    std::set<IKQBranchPos*> Topics() const
    {
        auto const all = doc.Branches()->GetAllPageBranches(doc.Page(page));
        return {all.begin(), all.end()};
    }
    // Compares the page's topics before and after the command and returns the new one, or null
    // when nothing was added. A second new topic fails the test. The null result is also used on
    // purpose, to show that a command did nothing.
    template <class F>
    IKQBranchPos* Inserted(F&& insert)
    {
        std::set<IKQBranchPos*> const before = Topics();
        insert();
        IKQBranchPos* made = nullptr;
        for (IKQBranchPos* position : Topics())
            if (!before.contains(position)) {
                EXPECT_EQ(made, nullptr) << "one topic per insertion";
                made = position;
            }
        return made;
    }
    // Null just clears the selection. The change runs in an undo group of its own, so tests read
    // the undo count after calling this.
    void Select(IKQBranchPos* position)
    {
        doc.Undo().BeginGroup(nullptr);
        DrawManager()->ClearSelection();
        if (position != nullptr)
            DrawManager()->SelectDrawing(dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(position)));
        doc.Undo().EndGroup();
    }
    IKQBranchPos* SelectedTopic() const { return controller->GetSelectedBranchPos(true); }
    IKQBranchPos* NewFloating()
    {
        // True makes the command use the coordinates passed in; with false it takes the context
        // menu point instead.
        return Inserted([&] { controller->OnInsertFloatingTopic(true, 600.0, 40.0); });
    }
    // Sets the kernel property inside an edit and then tells the page's grid directly, if there is
    // one.
    void SetNumbering(bool on)
    {
        doc.Edit([&] {
            doc.GetKernel()->GetObjectManager()->GetManager<CQKKernelProperty>()->SetPropertyValue(304, on);
        });
        if (CKQGridControl* grid = doc.Views().GetGridKernel(page)->GetGrid())
            grid->SetNumbering(on);
    }
    // Counts from 0 among the parent's children, and gives -1 if the parent does not list the
    // position.
    int IndexAmongSiblings(IKQBranchPos* position) const
    {
        IKQBranchPos* parent = position->GetParent();
        for (int i = 0; i < parent->GetSubBranchPosCount(); ++i)
            if (parent->GetSubBranchPos(i) == position)
                return i;
        return -1;
    }

    PageDocument doc;
    int page = -1;
    Controller* controller = nullptr;
    IKQBranchPos* central = nullptr;
};

TEST_F(TopicInsertTest, EachCommandPicksItsParentAndNeighbour)
{
    IKQBranchPos* floating = NewFloating();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->GetParent(), Root()) << "outside the central topic's tree";
    EXPECT_EQ(floating->GetPos(), TQKPoint<double>(600.0, 40.0));

    IKQBranchPos* first = nullptr;
    IKQBranchPos* second = nullptr;
    IKQBranchPos* last = nullptr;
    // The fields point at the test's local pointers instead of holding their values, because some
    // topics do not exist yet when the table is built. The first case stores its result in
    // "first", which the third case then selects, so the order of the cases matters.
    struct Case {
        char const* what;
        IKQBranchPos** selected;
        bool subtopic;
        IKQBranchPos** parent;
        IKQBranchPos** after;  // the sibling it follows; null for last
        IKQBranchPos** made;
    };
    // Stays null throughout and has two uses: as the selection it means nothing selected, as the
    // parent it stands for Root().
    IKQBranchPos* none = nullptr;
    // Under the central topic the cases build up like this: the first gives [first], the second
    // [first, last], the third puts "second" at index 1 between them, and the sixth appends at
    // index 3. The fourth and fifth work on the floating topic and leave this list alone.
    Case const cases[] = {
        {"topic with the central topic selected: a main topic", &central, false, &central, nullptr, &first},
        {"sub-topic with the central topic selected", &central, true, &central, nullptr, &last},
        {"topic with a main topic selected: right after it", &first, false, &central, &first, &second},
        {"sub-topic with a floating topic selected: under it", &floating, true, &floating, nullptr, nullptr},
        {"topic with a floating topic selected: another floating topic", &floating, false, &none, &floating, nullptr},
        {"topic with nothing selected: a main topic", &none, false, &central, nullptr, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Select(*c.selected);
        IKQBranchPos* made = Inserted([&] { controller->OnInsertBranch(c.subtopic, false); });
        ASSERT_NE(made, nullptr);
        IKQBranchPos* parent = *c.parent != nullptr ? *c.parent : Root();
        EXPECT_EQ(made->GetParent(), parent);
        // Indexes are read after the insertion. A topic placed right behind its neighbour has that
        // neighbour's index plus one, even when later siblings were pushed back.
        if (c.after != nullptr)
            EXPECT_EQ(IndexAmongSiblings(made), IndexAmongSiblings(*c.after) + 1);
        else
            EXPECT_EQ(IndexAmongSiblings(made), parent->GetSubBranchPosCount() - 1);
        EXPECT_TRUE(made->IsDefaultPos()) << "the layout places it";
        EXPECT_EQ(SelectedTopic(), made) << "the new topic is selected";
        EXPECT_NE(controller->FindDrawingByBranchPos(made), nullptr);
        EXPECT_NE(controller->FindTreeNodeByBranchPos(made), nullptr);
        if (c.made != nullptr)
            *c.made = made;
    }
}

TEST_F(TopicInsertTest, PopupInsertionWithNothingSelectedPutsAMainTopicAtTheRightClick)
{
    Select(nullptr);
    controller->SetContextMenuPoint({420.0, -75.0});
    // The second argument marks the call as coming from the popup. Only then is the stored point
    // used, and the topic keeps it instead of being left to the layout.
    IKQBranchPos* made = Inserted([&] { controller->OnInsertBranch(false, true); });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), central);
    EXPECT_FALSE(made->IsDefaultPos());
    EXPECT_EQ(made->GetPos(), TQKPoint<double>(420.0, -75.0));

    // The floating topic from the popup takes the same point.
    controller->SetContextMenuPoint({-300.0, 260.0});
    // The coordinates 1.0 and 2.0 must be ignored here: the first argument is false, so the
    // context menu point wins.
    IKQBranchPos* floating = Inserted([&] { controller->OnInsertFloatingTopic(false, 1.0, 2.0); });
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->GetParent(), Root());
    EXPECT_EQ(floating->GetPos(), TQKPoint<double>(-300.0, 260.0));
}

// While the user works in the outline, a new topic's row takes the
// outline's focus and selection, and the map selects the topic too; the
// next insertion goes on from there. A selection the user makes on the map
// hands the work back to the map.
TEST_F(TopicInsertTest, InsertionWhileTheOutlineHasTheFocusSelectsTheNewRow)
{
    CKQGridControl* grid = doc.Views().GetGridKernel(page)->GetGrid();
    ASSERT_NE(grid, nullptr);
    // Gives the row's index in the grid's view, or -1 when the topic has no node or its node has
    // no row.
    auto rowOf = [&](IKQBranchPos* position) {
        CQKGridControlNode* node = controller->FindTreeNodeByBranchPos(position);
        return node != nullptr && node->GetRow() != nullptr ? node->GetRow()->GetViewIndex() : -1;
    };
    auto selectedRows = [&] {
        std::vector<int> rows;
        grid->GetSelectedRows(rows);
        return rows;
    };
    Select(central);
    // This has to come after Select(), since a selection made on the map sets the source back to
    // the map.
    controller->SetSelectionSource(Controller::kSelectionFromOutline);

    IKQBranchPos* first = Inserted([&] { controller->OnInsertBranch(false, false); });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetParent(), central);
    // Checked first, so that the comparisons below cannot pass by matching one "no row" value with
    // another.
    ASSERT_NE(rowOf(first), -1);
    EXPECT_EQ(grid->GetFocusCellID().row, rowOf(first));
    EXPECT_EQ(selectedRows(), std::vector<int>{rowOf(first)});
    EXPECT_EQ(SelectedTopic(), first);
    EXPECT_EQ(controller->GetSelectionSource(), Controller::kSelectionFromOutline);

    // No selection is made in between: this insertion starts from the topic the previous one left
    // selected, a main topic, and so adds another main topic.
    IKQBranchPos* second = Inserted([&] { controller->OnInsertBranch(false, false); });
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetParent(), central);
    EXPECT_EQ(grid->GetFocusCellID().row, rowOf(second));
    EXPECT_EQ(selectedRows(), std::vector<int>{rowOf(second)});
    EXPECT_EQ(SelectedTopic(), second);

    // The map's own selection: the new topic is selected there, and the
    // outline's selection follows the map's.
    Select(central);
    EXPECT_EQ(controller->GetSelectionSource(), Controller::kSelectionFromMap);
    EXPECT_EQ(selectedRows(), std::vector<int>{rowOf(central)});
    IKQBranchPos* third = Inserted([&] { controller->OnInsertBranch(false, false); });
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(SelectedTopic(), third);
    EXPECT_EQ(grid->GetFocusCellID().row, rowOf(third));
    EXPECT_EQ(selectedRows(), std::vector<int>{rowOf(third)});
    // The insertion moved the outline's focus and selection to the new row, but that must not
    // count as the user going back to the outline.
    EXPECT_EQ(controller->GetSelectionSource(), Controller::kSelectionFromMap);
}

TEST_F(TopicInsertTest, CalloutTakesNoOutlineNumber)
{
    // Numbering is switched on before the topics are made, so both rows are created in a numbered
    // outline.
    SetNumbering(true);
    Select(central);
    IKQBranchPos* main = Inserted([&] { controller->OnInsertBranch(false, false); });
    ASSERT_NE(main, nullptr);
    Select(main);
    IKQBranchPos* callout = Inserted([&] { controller->OnInsertCallout(); });
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->GetParent(), main);
    EXPECT_TRUE(callout->GetBranch()->IsCallout());
    ASSERT_NE(controller->FindTreeNodeByBranchPos(callout), nullptr);
    EXPECT_TRUE(controller->FindTreeNodeByBranchPos(callout)->GetDisableAutonumeration());
    EXPECT_FALSE(controller->FindTreeNodeByBranchPos(main)->GetDisableAutonumeration());
    EXPECT_EQ(SelectedTopic(), callout);
    // Undo and redo make the row again: still without a number.
    ASSERT_TRUE(doc.Undo().OnUndo());
    ASSERT_TRUE(doc.Undo().OnRedo());
    // Undo removes the row's node and redo makes it again, so the node is looked up afresh rather
    // than kept from before. The branch position can still be used, because undo only marks it as
    // deleted.
    ASSERT_NE(controller->FindTreeNodeByBranchPos(callout), nullptr);
    EXPECT_TRUE(controller->FindTreeNodeByBranchPos(callout)->GetDisableAutonumeration());

    // Nothing selected: no callout, no undo step.
    Select(nullptr);
    // Read after the selection was cleared, since clearing it runs in an undo group too.
    std::size_t const steps = doc.Undo().GetUndoCount();
    EXPECT_EQ(Inserted([&] { controller->OnInsertCallout(); }), nullptr);
    EXPECT_EQ(doc.Undo().GetUndoCount(), steps);
}

TEST_F(TopicInsertTest, EveryInsertionIsOneUndoStep)
{
    // The floating topic is made ahead of the table, so its insertion is not part of any count
    // below.
    IKQBranchPos* floating = NewFloating();
    ASSERT_NE(floating, nullptr);
    // Here the selected topic can be held by value, because both topics the table names exist
    // before it is built.
    struct Command {
        char const* what;
        IKQBranchPos* selected;
        std::function<void()> run;
    };
    Command const commands[] = {
        {"topic", central, [&] { controller->OnInsertBranch(false, false); }},
        {"sub-topic", floating, [&] { controller->OnInsertBranch(true, false); }},
        {"topic at the right click", nullptr, [&] { controller->OnInsertBranch(false, true); }},
        {"callout", central, [&] { controller->OnInsertCallout(); }},
        {"floating topic", nullptr, [&] { controller->OnInsertFloatingTopic(true, 50.0, 400.0); }},
    };
    for (Command const& command : commands) {
        SCOPED_TRACE(command.what);
        Select(command.selected);
        // Each round ends with a redo, so topics pile up from case to case; the counts are
        // therefore taken anew for every command.
        std::size_t const steps = doc.Undo().GetUndoCount();
        std::size_t const drawings = controller->Data()->m_topicDrawings.size();
        IKQBranchPos* made = Inserted(command.run);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(doc.Undo().GetUndoCount(), steps + 1);
        EXPECT_EQ(controller->Data()->m_topicDrawings.size(), drawings + 1);

        // One undo must take back all three parts of the insertion: the topic, its drawing and its
        // outline row. If the command had split them over several steps, one of the checks below
        // would fail.
        ASSERT_TRUE(doc.Undo().OnUndo());
        EXPECT_TRUE(made->IsDelete());
        EXPECT_EQ(controller->Data()->m_topicDrawings.size(), drawings);
        EXPECT_EQ(controller->FindTreeNodeByBranchPos(made), nullptr);
        ASSERT_TRUE(doc.Undo().OnRedo());
        EXPECT_FALSE(made->IsDelete());
        EXPECT_NE(controller->FindTreeNodeByBranchPos(made), nullptr);
    }
}

TEST_F(TopicInsertTest, InsertionsAskForANewThumbnailUnlessSwitchedOff)
{
    Select(central);
    ASSERT_NE(controller->GetThumbnail(), nullptr);
    // The thumbnail has to be up to date at the start, or the check after the first insertion
    // would prove nothing.
    ASSERT_FALSE(controller->IsThumbnailStale());
    // With the switch on, an insertion leaves the thumbnail's state alone, and it must not turn
    // the switch off on its way out.
    controller->SetNotUpdateThumbnail(true);
    ASSERT_NE(Inserted([&] { controller->OnInsertBranch(false, false); }), nullptr);
    EXPECT_FALSE(controller->IsThumbnailStale()) << "the caller refreshes once at its end";
    EXPECT_TRUE(controller->IsNotUpdateThumbnail()) << "the switch as it was";

    controller->SetNotUpdateThumbnail(false);
    // The first insertion left its new topic selected, so the central topic is selected again to
    // give the callout a known parent.
    Select(central);
    ASSERT_NE(Inserted([&] { controller->OnInsertCallout(); }), nullptr);
    EXPECT_TRUE(controller->IsThumbnailStale());
    EXPECT_FALSE(controller->IsNotUpdateThumbnail());
}

// Paste and import make many topics in one kernel bracket and name them
// there, before the page has drawn any of them. They must end where the
// same topics lie when the user enters them one by one (the name typed into
// the drawn topic): apart, the kernel's box of each the size of its drawing.
class TopicsMadeTogetherTest : public ::testing::Test {
protected:
    // One topic to make. The parent is an index into the topics made so far, so an entry may only
    // refer to one that stands before it in the list.
    struct Entry {
        int parent;  // an earlier entry, -1 for the main topic
        wchar_t const* name;
    };
    // The same topic measured twice: the drawing's bounding rectangle, and the rectangle given by
    // the kernel's position and branch size. They agree only when the layout worked with the size
    // that was drawn.
    struct Frame {
        TQKRect<double> drawn;
        TQKRect<double> laidOut;
    };

    // A page with a central and a main topic, then the entries.
    std::vector<Frame> Build(std::vector<Entry> const& entries, bool oneBracket)
    {
        // Each run gets a page of its own, so two runs start from the same state and their
        // coordinates can be compared directly.
        int const id = doc.NewPage();
        Controller* controller = doc.Views().GetController(id);
        IKQBranchPos* centre = doc.Branches()->GetBranchPos(doc.NewTopic(id)->GetTreeItemMasterIn());
        IKQBranchPos* main = nullptr;
        // The main topic is made in a separate edit in both modes, so the runs differ only in how
        // the entries are made.
        doc.Edit([&] { main = doc.Branches()->CreateBranchPos(centre, 0.0, 0.0, true, nullptr); });
        std::vector<IKQBranchPos*> made;
        auto create = [&](Entry const& entry) {
            IKQBranchPos* parent = entry.parent < 0 ? main : made[static_cast<std::size_t>(entry.parent)];
            made.push_back(doc.Branches()->CreateBranchPos(parent, 0.0, 0.0, true, nullptr));
        };
        auto name = [&](std::size_t n) { made[n]->GetBranch()->GetTask()->SetName(entries[n].name); };
        // In one bracket all creating and naming falls into a single edit. Otherwise each entry
        // takes two, one to create it and one to name it, so seven entries make fourteen edits.
        if (oneBracket) {
            doc.Edit([&] {
                for (std::size_t n = 0; n < entries.size(); ++n) {
                    create(entries[n]);
                    name(n);
                }
            });
        } else {
            for (std::size_t n = 0; n < entries.size(); ++n) {
                doc.Edit([&] { create(entries[n]); });
                doc.Edit([&] { name(n); });
            }
        }
        std::vector<Frame> frames;
        for (IKQBranchPos* position : made) {
            auto* drawing = dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(position));
            EXPECT_NE(drawing, nullptr);
            // A topic without a drawing is reported and left out, which makes the result shorter
            // than the list; callers check the size before they use an index.
            if (drawing == nullptr)
                continue;
            TQKPoint<double> const at = position->GetPos();
            TQKSize<double> const size = position->GetBranch()->GetSize();
            // The position is the top left corner, so the size is added to it to get the right and
            // bottom edges.
            TQKRect<double> const laidOut(at.x, at.y, at.x + size.Width(), at.y + size.Height());
            frames.push_back({drawing->GetBoundRect(), laidOut});
        }
        return frames;
    }

    // One free direction is enough. Touching edges count as apart: a right edge at 100 and a left
    // edge at 100 do not overlap.
    static bool Apart(TQKRect<double> const& a, TQKRect<double> const& b)
    {
        return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    }

    // Members are constructed in the order they are declared and destroyed in reverse, so the
    // factory is in place before the document exists and outlives it.
    FixedMetricServiceFactory metrics{7.0, 14.0};
    PageDocument doc;
};

TEST_F(TopicsMadeTogetherTest, LieApartWhereTopicsEnteredOneByOneLie)
{
    // Short and long names are mixed so that the boxes differ in size. Entries 3 and 4 go under
    // entry 0 and entry 5 under entry 1, while the last returns to the main topic after those
    // deeper ones.
    std::vector<Entry> const entries = {
        {-1, L"Sift compost"}, {-1, L"Spread compost over every bed of the garden before the first frost"},
        {-1, L"Water"}, {0, L"Fine mesh"}, {0, L"Coarse mesh for the big lumps that will not go through"},
        {1, L"Rake"}, {-1, L"Mulch the beds"},
    };
    std::vector<Frame> const oneByOne = Build(entries, false);
    std::vector<Frame> const together = Build(entries, true);
    ASSERT_EQ(oneByOne.size(), entries.size());
    ASSERT_EQ(together.size(), entries.size());
    for (std::size_t n = 0; n < entries.size(); ++n) {
        // Compared exactly, without a tolerance. As both runs must agree here, the overlap check
        // below is needed for one of them only.
        EXPECT_EQ(together[n].drawn, oneByOne[n].drawn) << entries[n].name;
        EXPECT_EQ(together[n].laidOut, together[n].drawn) << entries[n].name << ": the kernel's box is the drawing's";
    }
    // Compares each pair once; seven topics make 21 pairs.
    for (std::size_t a = 0; a < together.size(); ++a)
        for (std::size_t b = a + 1; b < together.size(); ++b)
            EXPECT_TRUE(Apart(together[a].drawn, together[b].drawn)) << entries[a].name << " and " << entries[b].name;
}

class BrainStormTest : public TopicInsertTest {
protected:
    // The text is handed to the controller before the command runs, because the command takes the
    // idea from there. Returns null when no topic was made.
    IKQBranchPos* Idea(std::wstring text)
    {
        controller->SetBrainStormIdea(std::move(text));
        return Inserted([&] { controller->OnInsertBrainStormFloat(); });
    }
};

TEST_F(BrainStormTest, IdeasFillColumnsOfTenBelowTheMap)
{
    // Measured before brainstorming starts, as the ideas themselves would enlarge the bounds.
    TQKRect<double> const map = DrawManager()->GetAllDrawingsBoundRect(false);
    controller->OnStartBrainStorming();
    EXPECT_TRUE(doc.Branches()->IsBrainStormingMode());
    EXPECT_EQ(controller->GetBrainStormOrigin(), TQKPoint<double>(map.left + 30.0, map.bottom + 30.0));

    // Ideas of different lengths, so one is the widest of the column.
    std::wstring const texts[] = {L"a", L"bb", L"a much longer idea than the others", L"d", L"e",
                                  L"f", L"g", L"h", L"i", L"j", L"second column"};
    std::vector<IKQBranchPos*> ideas;
    for (std::wstring const& text : texts) {
        ideas.push_back(Idea(text));
        ASSERT_NE(ideas.back(), nullptr);
        EXPECT_EQ(ideas.back()->GetParent(), Root()) << "ideas are floating topics";
        EXPECT_EQ(ideas.back()->GetBranch()->GetTask()->GetName(), text);
    }
    EXPECT_EQ(controller->GetBrainStormCount(), 11);

    // Positions are whole numbers. trunc cuts towards zero, so -20.5 becomes -20, not -21.
    double const x0 = std::trunc(map.left + 30.0);
    double const y0 = std::trunc(map.bottom + 30.0);
    double widest = 0.0;
    double y = y0;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        TQKSize<double> const size = ideas[i]->GetBranch()->GetSize();
        // The running y keeps its fraction and is cut only for the comparison. With heights of
        // 20.4 the offsets grow by 35.4, to 35.4, 70.8 and 106.2, and the ideas lie at 35, 70 and
        // 106; cutting each step would give 105 for the last.
        EXPECT_EQ(ideas[i]->GetPos(), TQKPoint<double>(x0, std::trunc(y))) << "top to bottom, left-aligned";
        y += size.Height() + 15.0;
        widest = std::max(widest, size.Width());
    }
    // The eleventh idea starts the second column. Its x comes from the widest of the ten ideas
    // before it plus a gap of 20, whichever row that idea is in.
    EXPECT_EQ(ideas[10]->GetPos(), TQKPoint<double>(std::trunc(x0 + widest + 20.0), y0))
        << "the next column starts beside the widest idea, at the top again";
    // The cursor's width belongs to the current column, so after the change of column it is the
    // single new idea's width plus 20, not the first column's.
    EXPECT_EQ(controller->GetBrainStormCursor().Width(),
              ideas[10]->GetBranch()->GetSize().Width() + 20.0);

    controller->OnEndBrainStorming();
    EXPECT_FALSE(doc.Branches()->IsBrainStormingMode());
    EXPECT_EQ(controller->GetBrainStormArea(), TQKRect<double>(0.0, 0.0, 0.0, 0.0));
}

TEST_F(BrainStormTest, EachIdeaIsOneUndoStepAndAnEmptyIdeaNone)
{
    controller->OnStartBrainStorming();
    EXPECT_TRUE(controller->GetBrainStormIdea().empty()) << "starting empties the idea";
    // Read once brainstorming has started, so the comparison is with the mode in force just before
    // the idea is inserted.
    int const mode = doc.Branches()->GetRepositionMode();

    std::size_t const steps = doc.Undo().GetUndoCount();
    // An empty idea is turned away before anything changes: no topic, no undo step, and the count
    // of ideas stays at 0.
    EXPECT_EQ(Idea(L""), nullptr);
    EXPECT_EQ(doc.Undo().GetUndoCount(), steps) << "no undo group";
    EXPECT_EQ(controller->GetBrainStormCount(), 0);

    IKQBranchPos* idea = Idea(L"idea");
    ASSERT_NE(idea, nullptr);
    EXPECT_EQ(doc.Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(doc.Branches()->GetRepositionMode(), mode) << "the reposition mode comes back";
    // The thumbnail switch must be off once the insertion is done, or later changes would no
    // longer ask for a new thumbnail.
    EXPECT_FALSE(controller->IsNotUpdateThumbnail());
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_TRUE(idea->IsDelete()) << "topic and name go together";
}

}  // namespace topic_insert_test
