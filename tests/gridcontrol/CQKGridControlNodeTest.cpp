/*
 * Checks the tree of nodes, rows and cells: how edits and undo keep it consistent, and how it
 * comes through the binary store. BuildTree makes a known tree. The edit tests change it through
 * Step, which forms one undo step, while the store tests save a kernel, in several cases after
 * damaging its tree or before altering the bytes, and load the result into a second kernel. A
 * loaded tree is judged by what the root reaches, since lists and IDs in a store can contradict
 * each other. Objects deleted while undo records stay alive, so pointers to them remain usable.
 */
#include "CQKGridControlNode.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "CQKGridControlCell.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleAttribVariant.h"
#include "CQKGridControlStyleManager.h"
#include "GridStoreEdit.h"
#include "GridTreeFixture.h"

namespace {

// Searches at any offset, so a record can be compared byte for byte without knowing where in the
// store it was written.
bool Contains(std::vector<unsigned char> const& haystack, std::vector<unsigned char> const& needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Collects the live objects of type T or of a class derived from it, so the root counts as a node.
// Objects marked deleted are left out, because they can stay in the manager for a later undo.
template <class T>
std::vector<T*> ObjectsOf(CQKGridKernel& kernel)
{
    std::vector<T*> found;
    kernel.GetObjectManager()->ForEachObject([&](CQKObjectT<ClassID const*>* object) {
        if (auto* typed = dynamic_cast<T*>(object); typed != nullptr && !typed->IsDelete())
            found.push_back(typed);
    });
    return found;
}

class GridNodeTest : public GridTreeFixture {
protected:
    // Root, two top-level nodes, a child under the first and a grandchild
    // under it; rows with texts, a custom style chain and a collapsed node.
    void BuildTree()
    {
        Step([&] {
            a = Root()->AddSubItem(-1);
            b = Root()->AddSubItem(-1);
            a1 = a->AddSubItem(0);
            a11 = a1->AddSubItem(0);
            a->GetRow()->GetCell(0)->SetText(L"A");
            a11->GetRow()->GetCell(2)->SetText(L"deep");
            // This is the flag that IsCheck reports, and it must survive a save and load.
            a11->GetRow()->GetCell(2)->SetParam(0x80, true);
            b->GetRow()->SetHeight(40.0);
            // The item data pointer is not kept by the store, and neither is the numbering flag
            // set on the next line: after a load they are null and false.
            b->GetRow()->SetItemData(this);
            a1->SetDisableAutonumeration(true);
            auto* size = a->GetRow()->GetCustomStyle()->AddAttribIn(static_cast<EQKDStyleAttribID>(14),
                                                                    &class_CQKGridControlStyleAttribVariant);
            dynamic_cast<CQKGridControlStyleAttribVariant*>(size)->SetValue(14);
            // Hangs the cell's style under the style of another row, where the value 14 was just
            // set. Resolving that value through the cell after a load shows that the styles are
            // linked again and not merely read.
            a11->GetRow()->GetCell(1)->GetCustomStyle()->SetMasterStyle(a->GetRow()->GetCustomStyle());
        });
        a->ShowSubItems(false);
    }

    CQKGridControlNode* a = nullptr;
    CQKGridControlNode* b = nullptr;
    CQKGridControlNode* a1 = nullptr;
    CQKGridControlNode* a11 = nullptr;
};

}  // namespace

TEST_F(GridNodeTest, TreeQuestions)
{
    BuildTree();
    EXPECT_EQ(Root()->GetLevel(), 0);
    EXPECT_EQ(Root()->GetIndex(), -1);
    EXPECT_EQ(Root()->GetParent(), nullptr);
    EXPECT_EQ(a11->GetLevel(), 3);
    EXPECT_EQ(b->GetIndex(), 1);
    // IsParent asks for an ancestor at any depth, here two levels up. A node is not its own
    // ancestor, and null is nobody's.
    EXPECT_TRUE(a11->IsParent(a));
    EXPECT_FALSE(a11->IsParent(a11));
    EXPECT_FALSE(a11->IsParent(nullptr));
    EXPECT_FALSE(a->IsParent(a11));
    EXPECT_EQ(Root()->GetSubItem(2), nullptr);
    EXPECT_EQ(Root()->GetSubItem(-1), nullptr);
    // Naming the parent that a1 already has must not cause a layout. The deletion after it uses an
    // index one past the end and must leave both nodes in place.
    int const layouts = Grid()->layouts;
    a1->SetParent(a);
    EXPECT_EQ(Grid()->layouts, layouts);
    Root()->DelSubItem(2);
    EXPECT_EQ(Root()->GetSubItemCount(), 2);
    // A node never moves into its own subtree.
    a->SetTreePos(a11, 0);
    EXPECT_EQ(a->GetParent(), Root());
}

// Each node's place read after each kind of edit, undo included, against
// its place in the parent's list.
TEST_F(GridNodeTest, PlacesFollowInsertsMovesDeletesAndUndo)
{
    BuildTree();
    CQKGridControlNode* c = nullptr;
    // Compares the index each node reports with its place in the root's list. An insertion, move
    // or deletion that failed to renumber the nodes behind it would show up here.
    auto ExpectPlaces = [&] {
        for (int n = 0; n < Root()->GetSubItemCount(); ++n)
            EXPECT_EQ(Root()->GetSubItem(n)->GetIndex(), n) << n;
    };
    ExpectPlaces();
    // The root's list goes from a, b to c, a, b, then to b, c, a, and to b, a once c is deleted.
    // The first Undo gives b, c, a again, and the next two lead back to a, b.
    Step([&] { c = Root()->AddSubItem(0); });
    EXPECT_EQ(Root()->GetSubItem(0), c);
    ExpectPlaces();
    Step([&] { b->SetTreePos(Root(), 0); });
    EXPECT_EQ(Root()->GetSubItem(0), b);
    ExpectPlaces();
    Step([&] { Root()->DelSubItem(1); });
    EXPECT_EQ(Root()->GetSubItemCount(), 2);
    ExpectPlaces();
    EXPECT_EQ(a->GetIndex(), 1);
    ASSERT_TRUE(Undo()->Undo());
    EXPECT_EQ(Root()->GetSubItem(1), c);
    ExpectPlaces();
    ASSERT_TRUE(Undo()->Undo());
    ASSERT_TRUE(Undo()->Undo());
    EXPECT_EQ(Root()->GetSubItem(0), a);
    EXPECT_EQ(b->GetIndex(), 1);
    ExpectPlaces();
}

TEST_F(GridNodeTest, DelAllSubItemsTakesTheWholeSubtree)
{
    BuildTree();
    Step([&] { Root()->DelAllSubItems(); });
    EXPECT_EQ(Root()->GetSubItemCount(), 0);
    // Nested nodes and the rows they hold must be marked too, not just the two nodes the root
    // lists.
    for (CQKGridControlNode* node : {a, b, a1, a11}) {
        EXPECT_TRUE(node->IsDelete());
        EXPECT_TRUE(node->GetRow()->IsDelete());
    }
    EXPECT_EQ(ObjectsOf<CQKGridControlNode>(*kernel).size(), 1u);  // the root
    ASSERT_TRUE(Undo()->Undo());
    EXPECT_EQ(Root()->GetSubItemCount(), 2);
    EXPECT_EQ(a->GetSubItem(0), a1);
    // Read after the Undo, which may lay out the grid itself, so that only the call on the leaf is
    // measured.
    int const before = Grid()->layouts;
    a11->DelAllSubItems();  // a leaf: nothing
    EXPECT_EQ(Grid()->layouts, before);
}

TEST_F(GridNodeTest, RecordsOfNodeRowAndCellAreTheGoldenOnes)
{
    CQKGridControlNode* node = Root()->AddSubItem(-1);
    CQKGridControlRow* row = node->GetRow();
    CQKGridControlCell* cell = row->GetCell(0);
    cell->SetText(L"Hi");
    // Object IDs depend on what the kernel made before, so the expected records take them from the
    // live objects.
    auto const id = [](CQKGridControlObject* object) { return static_cast<std::int32_t>(object->GetID()); };
    auto const stored = SaveKernel(*kernel);
    // The records are spelled out field by field. A writer that reordered or widened a field would
    // fail here, while a save and load by the same changed code could still agree with each other.
    GridStoreBytes nodeRecord;
    nodeRecord.Record("CQKGridControlNode", id(node)).I32(-1).I32(id(row)).Bool(true).I32(id(Root())).I32(0);
    GridStoreBytes rootRecord;
    rootRecord.Record("CQKGridControlRoot", id(Root())).I32(-1).I32(-1).Bool(true).I32(-1).I32(1).I32(id(node));
    GridStoreBytes rowRecord;
    rowRecord.Record("CQKGridControlRow", id(row)).I32(-1).I32(3);
    for (int column = 0; column < 3; ++column)
        rowRecord.I32(id(row->GetCell(column)));
    // The heights are 17 with a minimum of 6, and -1 stands for no maximum.
    rowRecord.Bool(false).F64(17.0).I32(0).Bool(true).F64(6.0).F64(-1.0).I32(-1).I32(-1);
    GridStoreBytes cellRecord;
    cellRecord.Record("CQKGridControlCell", id(cell)).I32(id(row)).I32(0x41).WString(u"Hi").F64(0).F64(0).I32(0).I32(-1).I32(-1);
    EXPECT_TRUE(Contains(stored, nodeRecord.Get()));
    EXPECT_TRUE(Contains(stored, rootRecord.Get()));
    EXPECT_TRUE(Contains(stored, rowRecord.Get()));
    EXPECT_TRUE(Contains(stored, cellRecord.Get()));
}

TEST_F(GridNodeTest, AVersionOneCellDropsItsExtraID)
{
    GridStoreBytes bytes;
    bytes.I32(1).I32(1);
    // The word 77 is the extra ID. If it were not skipped, it would be read as the text type and
    // the fields after it would be one word off; a type of 3 and a style of -1 show that they line
    // up. The stored text size, 21 by 12, is not relied on either, as the cell comes back marked
    // for measuring.
    bytes.Record("CQKGridControlCell", 40).I32(-1).I32(0x45).WString(u"old").F64(21).F64(12).I32(77).I32(3).I32(-1).I32(-1);
    auto loaded = MakeKernel<CQKTestGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, bytes.Get()));
    auto const cells = ObjectsOf<CQKGridControlCell>(*loaded);
    // This store has no row that lists the cell, so it is looked up among all objects by its text.
    auto const old = std::find_if(cells.begin(), cells.end(), [](auto* cell) { return cell->GetData().text == L"old"; });
    ASSERT_NE(old, cells.end());
    EXPECT_EQ((*old)->GetTextType(), 3);
    EXPECT_EQ((*old)->GetStyleID(), -1);
    EXPECT_EQ((*old)->GetData().params, 0x45u);
    EXPECT_TRUE((*old)->IsTextSizeStale());
}

TEST_F(GridNodeTest, LoadSaveLoadSaveKeepsTheTreeAndBothSavesAreEqual)
{
    BuildTree();
    auto const first = SaveKernel(*kernel);
    auto loaded = MakeKernel<CQKTestGridKernel>();
    // These pointers are taken before the load. Reading has to fill the grid, root and default
    // style the kernel already has, since replacing them would leave earlier pointers dangling.
    CQKTestTreeGrid* grid = loaded->Grid();
    CQKGridControlRoot* root = loaded->Root();
    CQKGridControlStyle* defaultStyle = loaded->GetStyleManager()->GetDefaultStyle();
    ASSERT_TRUE(LoadKernel(*loaded, first));
    EXPECT_EQ(loaded->Grid(), grid);
    EXPECT_EQ(loaded->Root(), root);
    EXPECT_EQ(loaded->GetStyleManager()->GetDefaultStyle(), defaultStyle);
    EXPECT_EQ(grid->afterLoadings, 1);
    ASSERT_EQ(root->GetSubItemCount(), 2);
    CQKGridControlNode* la = root->GetSubItem(0);
    CQKGridControlNode* la11 = la->GetSubItem(0)->GetSubItem(0);
    ASSERT_NE(la11, nullptr);
    EXPECT_EQ(la11->GetLevel(), 3);
    EXPECT_FALSE(la->IsSubItemsShown());
    EXPECT_FALSE(la->GetSubItem(0)->GetDisableAutonumeration());
    EXPECT_EQ(la->GetRow()->GetContainer(), la);
    EXPECT_EQ(la->GetRow()->GetCell(0)->GetText(), L"A");
    EXPECT_TRUE(la11->GetRow()->GetCell(2)->IsCheck());
    EXPECT_EQ(root->GetSubItem(1)->GetRow()->GetData().itemData, nullptr);
    EXPECT_DOUBLE_EQ(root->GetSubItem(1)->GetRow()->GetData().height, 40.0);
    // Custom style chains come back bound, and rows listen to them again.
    CQKGridControlStyle* rowStyle = la->GetRow()->GetStyle();
    ASSERT_TRUE(la->GetRow()->IsCustomStyle());
    EXPECT_EQ(rowStyle->GetMaster(), defaultStyle);
    EXPECT_TRUE(rowStyle->GetListeners().size() >= 1u);
    CQKGridControlStyle* cellStyle = la11->GetRow()->GetCell(1)->GetStyle(true);
    ASSERT_NE(cellStyle, nullptr);
    EXPECT_EQ(cellStyle->GetMaster(), rowStyle);
    EXPECT_EQ(cellStyle->ResolveVariant(14).AsInteger(), 14);
    EXPECT_EQ(la->GetRow()->GetCell(1)->GetColumnIndex(), 1);

    // The comparison starts from what the loaded kernel writes, not from the first save: loading
    // those bytes and saving once more must give exactly the same bytes.
    auto const second = SaveKernel(*loaded);
    auto again = MakeKernel<CQKTestGridKernel>();
    ASSERT_TRUE(LoadKernel(*again, second));
    EXPECT_EQ(SaveKernel(*again), second);
}

// A cell's style after a read is its own, the shared one its ID names, its
// row's or the default; a change of that style must reach the cell.
TEST_F(GridNodeTest, AfterLoadingEachCellListensToTheStyleItShows)
{
    BuildTree();
    Step([&] {
        CQKGridControlStyle* shared = kernel->GetStyleManager()->CreateNewStyle(true, false);
        // The same shared style is named by a cell under a row with a custom style and by one
        // under a plain row. In both places it has to win over what the row offers.
        a->GetRow()->GetCell(2)->SetStyleID(static_cast<int>(shared->GetID()));
        a1->GetRow()->GetCell(1)->SetStyleID(static_cast<int>(shared->GetID()));
        b->GetRow()->SetStyleID(4000);  // names no style: cells take the default
    });
    auto loaded = MakeKernel<CQKTestGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, SaveKernel(*kernel)));
    CQKGridControlRoot* root = loaded->Root();
    CQKGridControlNode* la = root->GetSubItem(0);
    CQKGridControlNode* lb = root->GetSubItem(1);
    CQKGridControlNode* la1 = la->GetSubItem(0);
    CQKGridControlNode* la11 = la1->GetSubItem(0);
    CQKGridControlStyle* defaultStyle = loaded->GetStyleManager()->GetDefaultStyle();
    CQKGridControlStyle* rowStyle = la->GetRow()->GetStyle();
    CQKGridControlStyle* shared = la->GetRow()->GetCell(2)->GetStyle();
    ASSERT_NE(shared, nullptr);
    // The three styles have to differ, or a cell showing the wrong one could still pass.
    ASSERT_NE(shared, rowStyle);
    ASSERT_NE(shared, defaultStyle);
    struct Case {
        char const* name;
        CQKGridControlNode* node;
        int column;
        CQKGridControlStyle* shown;
    };
    Case const cases[] = {
        {"row's custom style", la, 0, rowStyle},
        {"shared style under a custom row", la, 2, shared},
        {"shared style under a plain row", la1, 1, shared},
        {"own custom style", la11, 1, la11->GetRow()->GetCell(1)->GetStyle(true)},
        {"default under a plain row", la1, 0, defaultStyle},
        {"default under a row naming no style", lb, 0, defaultStyle},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CQKGridControlCell* cell = c.node->GetRow()->GetCell(c.column);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(c.shown, nullptr);
        EXPECT_EQ(cell->GetStyle(), c.shown);
        // Showing the right style is not enough: a cell missing from the style's listeners would
        // not hear of later changes to it.
        EXPECT_TRUE(CQKBroadcaster::HasListener(c.shown->GetListeners(), cell));
    }
}

TEST_F(GridNodeTest, ATreeReadWithLoopsAndRepeatsKeepsWhatTheRootReaches)
{
    BuildTree();
    // Damage the tree the way a bad store would: a node listed twice, a
    // node that lists its own ancestor, and a row held by two nodes.
    Step([&] {
        // InsertSubItem lists the node it is given, even an ancestor, where SetTreePos refuses
        // such a move. That is what lets the damage into the saved tree.
        b->InsertSubItem(a1, -1);
        a11->InsertSubItem(a, -1);
        a11->InsertSubItem(Root(), -1);
        b->SetRow(a->GetRow());
    });
    auto loaded = MakeKernel<CQKTestGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, SaveKernel(*kernel)));
    CQKGridControlRoot* root = loaded->Root();
    ASSERT_EQ(root->GetSubItemCount(), 2);
    // The lists are followed from the root in order, so a and its subtree are placed first. By the
    // time b is reached, a1 and the shared row are taken, which leaves b without a child or a row.
    CQKGridControlNode* la = root->GetSubItem(0);
    CQKGridControlNode* lb = root->GetSubItem(1);
    CQKGridControlNode* la1 = la->GetSubItem(0);
    EXPECT_EQ(lb->GetSubItemCount(), 0);  // a1's first place wins
    EXPECT_EQ(la1->GetParent(), la);
    EXPECT_EQ(la1->GetSubItem(0)->GetSubItemCount(), 0);  // no way back up
    EXPECT_EQ(la->GetRow()->GetContainer(), la);
    EXPECT_EQ(lb->GetRow(), nullptr);
    // Walks end.
    EXPECT_EQ(la1->GetSubItem(0)->GetLevel(), 3);
    // Deletion walks the whole tree, so a loop left by the load would show here as well.
    Step([&] { root->DelAllSubItems(); });
    EXPECT_EQ(root->GetSubItemCount(), 0);
}

// A row read keeps the cells it lists that were read and that no other row
// holds, in the order listed and numbered so; a cell naming no owner joins it.
TEST_F(GridNodeTest, ARowReadKeepsOnlyTheCellsItMayHoldInTheirOrder)
{
    CQKGridControlRow* rowA = nullptr;
    CQKGridControlRow* rowB = nullptr;
    Step([&] {
        rowA = Root()->AddSubItem(-1)->GetRow();
        rowB = Root()->AddSubItem(-1)->GetRow();
        for (int column = 0; column < 3; ++column) {
            // The text records the row and column a cell came from, so it can be recognised
            // wherever the load puts it.
            rowA->GetCell(column)->SetText(L"a" + std::to_wstring(column));
            rowB->GetCell(column)->SetText(L"b" + std::to_wstring(column));
        }
    });
    auto const id = [](CQKGridControlRow* row, int column) { return static_cast<std::int32_t>(row->GetCell(column)->GetID()); };
    auto bytes = SaveKernel(*kernel);
    // The second row lists a cell of the first, its own first cell, a cell
    // never written, then its last and middle cells; its last names no owner.
    ASSERT_TRUE(Patch(bytes, Words({3, id(rowB, 0), id(rowB, 1), id(rowB, 2)}),
                      Words({5, id(rowA, 1), id(rowB, 0), 9999, id(rowB, 2), id(rowB, 1)})));
    // The class name, ID and owner together single out this cell's record, so the patch changes
    // its owner from the second row to none and touches nothing else.
    GridStoreBytes owned;
    owned.Record("CQKGridControlCell", id(rowB, 2)).I32(static_cast<std::int32_t>(rowB->GetID()));
    GridStoreBytes ownerless;
    ownerless.Record("CQKGridControlCell", id(rowB, 2)).I32(-1);
    ASSERT_TRUE(Patch(bytes, owned.Get(), ownerless.Get()));
    auto loaded = MakeKernel<CQKTestGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, bytes));
    struct Case {
        int row;
        std::vector<std::wstring> texts;
    };
    // The second row's five entries are a1, b0, 9999, b2, b1. The load drops a1, which the first
    // row holds, and 9999, which names nothing. The rest keep the listed order, so b2 becomes
    // column 1 although it was column 2 before the save.
    Case const cases[] = {{0, {L"a0", L"a1", L"a2"}}, {1, {L"b0", L"b2", L"b1"}}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.row);
        CQKGridControlRow* row = loaded->Root()->GetSubItem(c.row)->GetRow();
        ASSERT_EQ(row->GetCellCount(), static_cast<int>(c.texts.size()));
        for (int column = 0; column < row->GetCellCount(); ++column) {
            CQKGridControlCell* cell = row->GetCell(column);
            EXPECT_EQ(cell->GetText(), c.texts[static_cast<std::size_t>(column)]);
            EXPECT_EQ(cell->GetOwner(), row);
            EXPECT_EQ(cell->GetColumnIndex(), column);
        }
    }
}

// A node's stored parent is only a record: after a read the node's parent
// is the node whose list placed it, whatever the record named.
TEST_F(GridNodeTest, ANodeReadTakesTheNodeThatListsItAsItsParent)
{
    BuildTree();
    auto const id = [](CQKGridControlObject* object) { return static_cast<std::int32_t>(object->GetID()); };
    auto const stored = SaveKernel(*kernel);
    struct Case {
        char const* name;
        std::int32_t parent;
    };
    Case const cases[] = {
        {"as written", id(a)}, {"another node", id(b)}, {"none", -1}, {"itself", id(a1)}, {"an ID never written", 9999},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case patches its own copy, because the bytes searched for are gone once a patch has
        // replaced them.
        auto bytes = stored;
        GridStoreBytes written;
        // Both versions end at the parent's ID and differ only there, so the length stays the same
        // and the child list that follows is untouched.
        written.Record("CQKGridControlNode", id(a1)).I32(-1).I32(id(a1->GetRow())).Bool(true).I32(id(a));
        GridStoreBytes patched;
        patched.Record("CQKGridControlNode", id(a1)).I32(-1).I32(id(a1->GetRow())).Bool(true).I32(c.parent);
        ASSERT_TRUE(Patch(bytes, written.Get(), patched.Get()));
        auto loaded = MakeKernel<CQKTestGridKernel>();
        ASSERT_TRUE(LoadKernel(*loaded, bytes));
        CQKGridControlNode* la = loaded->Root()->GetSubItem(0);
        ASSERT_EQ(la->GetSubItemCount(), 1);
        CQKGridControlNode* la1 = la->GetSubItem(0);
        // The list of a decides in each case. If the stored parent were believed, the case that
        // names a1 itself would send GetLevel from a1 to a1 without end.
        EXPECT_EQ(la1->GetParent(), la);
        EXPECT_EQ(la1->GetLevel(), 2);
        EXPECT_EQ(la1->GetSubItem(0)->GetParent(), la1);
    }
}

TEST_F(GridNodeTest, DeletedObjectsAreNotWrittenAndUndoneTheyAre)
{
    BuildTree();
    auto const all = SaveKernel(*kernel);
    auto const name = std::string("CQKGridControlNode");
    // Counts node records by their class name. The root is stored under its own class name and
    // does not match, so the full tree gives 4. Each search resumes one byte after the last hit,
    // or it would find the same one forever.
    auto const count = [&](std::vector<unsigned char> const& bytes) {
        int found = 0;
        for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), name.begin(), name.end())) != bytes.end(); ++at)
            ++found;
        return found;
    };
    EXPECT_EQ(count(all), 4);
    Step([&] { Root()->DelSubItem(1); });
    EXPECT_EQ(count(SaveKernel(*kernel)), 3);
    ASSERT_TRUE(Undo()->Undo());
    // The undo has to bring back the same IDs, contents and order, since the whole store is
    // compared byte for byte.
    EXPECT_EQ(SaveKernel(*kernel), all);
}

TEST_F(GridNodeTest, WithRecordingOffDeletedRowsAreFreed)
{
    // Without undo records nothing can bring a deleted object back, so it has to be freed and not
    // just marked.
    Undo()->Disable();
    std::size_t const objects = kernel->GetObjectManager()->GetObjectCount();
    for (int n = 0; n < 10000; ++n) {
        CQKGridControlNode* node = Root()->AddSubItem(-1);
        // Asking for the custom style creates one, so each round also leaves a style to be freed
        // along with the node, its row and the cells. A single object left behind per round would
        // raise the count by 10000.
        node->GetRow()->GetCustomStyle();
        Root()->DelSubItem(0);
    }
    EXPECT_EQ(kernel->GetObjectManager()->GetObjectCount(), objects);
    EXPECT_EQ(Root()->GetSubItemCount(), 0);
    EXPECT_TRUE(kernel->GetStyleManager()->GetStyles().empty());
}

TEST_F(GridNodeTest, HeightsAndLimitsReadAreFiniteAndNotNegative)
{
    CQKGridControlRow* row = Root()->AddSubItem(-1)->GetRow();
    // Sets this row's bytes apart from those of a row that still has the default maximum of -1, so
    // the search below stops at the right place.
    row->SetMaxHeight(50.0);
    auto stored = SaveKernel(*kernel);
    // The row's heights as written: height 17, minimum 6, maximum 50.
    GridStoreBytes written;
    written.Bool(false).F64(17.0).I32(0).Bool(true).F64(6.0).F64(50.0);
    auto at = std::search(stored.begin(), stored.end(), written.Get().begin(), written.Get().end());
    ASSERT_NE(at, stored.end());
    GridStoreBytes damaged;
    damaged.Bool(false).F64(std::numeric_limits<double>::quiet_NaN()).I32(0).Bool(true).F64(-4.0).F64(
        std::numeric_limits<double>::infinity());
    // The damaged values take up as many bytes as the good ones, so they can be copied over the
    // match without moving what follows.
    std::copy(damaged.Get().begin(), damaged.Get().end(), at);
    auto loaded = MakeKernel<CQKTestGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, stored));
    CQKGridControlRow const* read = loaded->Root()->GetSubItem(0)->GetRow();
    // Each bad value falls back to its own default: the NaN height to 17, the minimum of -4 to 6,
    // and the infinite maximum to -1.
    EXPECT_DOUBLE_EQ(read->GetData().height, 17.0);  // the grid's default row height
    EXPECT_DOUBLE_EQ(read->GetData().minHeight, 6.0);
    EXPECT_DOUBLE_EQ(read->GetData().maxHeight, -1.0);
}

TEST(GridClassRecordTest, EveryClassIsKindOfItsAncestors)
{
    struct Case {
        ClassID const* record;
        ClassID const* ancestor;
    };
    // The class records answer these questions without any object. A record with a wrong base
    // would make IsKindOf and QKRttiCast turn down a valid object, which the checks after the loop
    // try on a real root.
    Case const cases[] = {
        {&class_CQKGridControlRoot, &class_CQKGridControlNode},
        {&class_CQKGridControlRoot, &class_CQKGridControlRowContainer},
        {&class_CQKGridControlHeaderRow, &class_CQKGridControlRow},
        {&class_CQKGridControl, &class_CQKGridControlHeaderManager},
        {&class_CQKGridControl, &class_CQKGridControlRowContainer},
        {&class_CQKGridControlDefaultStyle, &class_CQKGridControlObject},
        {&class_CQKGridControlStyleAttribRect, &class_CQKGridControlStyleAttrib},
        {&class_CQKGridControlStyleManager, &class_CQKGridControlManager},
    };
    for (Case const& c : cases)
        EXPECT_TRUE(c.record->IsDerivedFrom(c.ancestor)) << c.record->GetName() << " " << c.ancestor->GetName();
    auto kernel = MakeKernel<CQKTestGridKernel>();
    EXPECT_TRUE(kernel->Root()->IsKindOf(&class_CQKGridControlNode));
    EXPECT_NE(QKRttiCast<CQKGridControlRowContainer>(kernel->Root()), nullptr);
    EXPECT_EQ(kernel->GetContext()->GetGridControl(), kernel->GetGrid());
}
