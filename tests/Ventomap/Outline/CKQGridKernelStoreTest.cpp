/*
 * Builds an outline pane with three topics, saves its kernel and compares the bytes with a store
 * written field by field here. The helpers walk the live pane from nodes to rows to cells, take
 * IDs, links and cell text from it and most other values from constants, and file each record
 * under its object's ID until the records are joined. Further loads check that a reloaded kernel
 * saves the same bytes again and that a version-one store still yields a proper header row.
 */
#include "CKQGridKernel.h"

#include <gtest/gtest.h>

#include "CQKGridControlHeaderRow.h"
#include "GridStoreEdit.h"
#include "GridStyleGolden.h"
#include "OutlinePaneFixture.h"

namespace {

// A new page's outline with three topic rows: a central topic and two main
// topics below it.
class OutlineStoreTest : public OutlinePaneFixture {
protected:
    // The base class makes the kernel and its pane, so it has to run before the first Add. A and B
    // both go under the central topic, which therefore has two sub-items.
    void SetUp() override
    {
        OutlinePaneFixture::SetUp();
        central = Add(Root(), L"Central");
        first = Add(central, L"A");
        second = Add(central, L"B");
    }

    static std::int32_t Id(CQKGridControlObject const* object) { return static_cast<std::int32_t>(object->GetID()); }

    void AddCell(GridRecords& records, CQKGridControlCell* cell)
    {
        GridStoreBytes bytes;
        std::u16string text;
        // The record takes 16-bit units while wchar_t may be wider, so each unit is narrowed by
        // itself. That holds for characters up to U+FFFF, which covers the titles and captions
        // used here.
        for (wchar_t unit : cell->GetData().text)
            text.push_back(static_cast<char16_t>(unit));
        bytes.Record("CQKGridControlCell", Id(cell)).I32(Id(cell->GetRow())).I32(0x41).WString(text).F64(0).F64(0);
        bytes.I32(0).I32(-1).I32(-1);
        records[Id(cell)] = bytes.Get();
    }

    void AddRow(GridRecords& records, char const* className, CQKGridControlRow* row, double height)
    {
        GridStoreBytes bytes;
        bytes.Record(className, Id(row)).I32(-1).I32(row->GetCellCount());
        // The row lists its cells by ID in column order, and each cell gets a record of its own on
        // the way, so one call adds the row and its cells.
        for (int column = 0; column < row->GetCellCount(); ++column) {
            bytes.I32(Id(row->GetCell(column)));
            AddCell(records, row->GetCell(column));
        }
        bytes.Bool(false).F64(height).I32(0).Bool(true).F64(6.0).F64(-1.0).I32(-1).I32(-1);
        records[Id(row)] = bytes.Get();
    }

    void AddNode(GridRecords& records, char const* className, CQKGridControlNode* node)
    {
        GridStoreBytes bytes;
        CQKGridControlRow* row = node->GetRow();
        CQKGridControlNode* parent = node->GetParent();
        // A missing row or parent is written as -1 in place of an ID.
        bytes.Record(className, Id(node)).I32(-1).I32(row != nullptr ? Id(row) : -1).Bool(true);
        bytes.I32(parent != nullptr ? Id(parent) : -1).I32(node->GetSubItemCount());
        for (int n = 0; n < node->GetSubItemCount(); ++n)
            bytes.I32(Id(node->GetSubItem(n)));
        records[Id(node)] = bytes.Get();
        if (row != nullptr)
            AddRow(records, "CQKGridControlRow", row, 20.0);
    }

    std::vector<unsigned char> Expected()
    {
        GridRecords records;
        CKQGridControl* pane = Pane();
        // The pane, then the header row and the root it made, then the
        // default style's attributes.
        AddDefaultStyleRecords(records, Id(pane->GetRoot()) + 1);
        GridStoreBytes grid;
        grid.Record("CKQGridControl", Id(pane)).I32(Id(pane->GetHeaderRow())).I32(6);
        for (int column = 0; column < 6; ++column)
            grid.I32(Id(pane->GetColumnHeader(column)));
        // Six columns exist but five are in the view order, 0 to 4, because the fixture gave
        // column 5 the header index -1.
        grid.I32(5).I32(0).I32(1).I32(2).I32(3).I32(4).Bool(true).F64(25.0).I32(1).I32(0);
        // Lines across off, down on, dividers anywhere off, option, rows
        // fixed, the focus row highlighted, default row height, no focus column.
        grid.Bool(false).Bool(true).Bool(false).Bool(true).Bool(false).Bool(true).Bool(false).F64(20.0).I32(0).I32(-1);
        grid.I32(Id(pane->GetRoot())).I32(0).Bool(true);
        records[Id(pane)] = grid.Get();
        AddRow(records, "CQKGridControlHeaderRow", pane->GetHeaderRow(), 25.0);
        struct Column {
            double width;
            char16_t const* caption;
            std::int32_t textType;
        };
        // These repeat what SetUpOutline gives the columns; it sets text type 1 on Topics alone.
        Column const columns[] = {{420, u"Topics", 1}, {120, u"Symbols", 2}, {30, u"", 2},
                                  {30, u"", 2},        {30, u"", 2},         {30, u"Num", 2}};
        for (int index = 0; index < 6; ++index) {
            GridStoreBytes bytes;
            bytes.Record("CQKGridControlColumnHeader", Id(pane->GetColumnHeader(index))).I32(-1).I32(-1);
            bytes.F64(columns[index].width).WString(columns[index].caption).Bool(false).Bool(false);
            bytes.F64(-1.0).F64(-1.0).Bool(true).I32(columns[index].textType).I32(index);
            records[Id(pane->GetColumnHeader(index))] = bytes.Get();
        }
        AddNode(records, "CQKGridControlRoot", pane->GetRoot());
        for (CQKGridControlNode* node : {central, first, second})
            AddNode(records, "CQKGridControlNode", node);
        return JoinGridRecords(records);
    }

    CQKGridControlNode* central = nullptr;
    CQKGridControlNode* first = nullptr;
    CQKGridControlNode* second = nullptr;
};

}  // namespace

// The first save is held against the hand-written bytes. Stability is then judged one step later:
// the save of the loaded kernel goes into a second fresh kernel, which must give the same bytes
// back.
TEST_F(OutlineStoreTest, StoreIsTheGoldenOneAndRoundTripsIdentically)
{
    auto const stored = SaveKernel(*kernel);
    EXPECT_EQ(stored, Expected());
    auto loaded = MakeKernel<CKQGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, stored));
    auto const once = SaveKernel(*loaded);
    auto again = MakeKernel<CKQGridKernel>();
    ASSERT_TRUE(LoadKernel(*again, once));
    EXPECT_EQ(SaveKernel(*again), once);
    CKQGridControl* pane = loaded->GetGrid();
    EXPECT_EQ(pane->GetViewOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(pane->GetShownRowCount(), 4);
    EXPECT_EQ(pane->GetRoot()->GetSubItem(0)->GetRow()->GetCell(0)->GetText(), L"Central");
    EXPECT_EQ(pane->GetHeaderRow()->GetCell(1)->GetText(), L"Symbols");
}

TEST_F(OutlineStoreTest, AVersionOneHeaderRowBecomesAHeaderRowWithItsCells)
{
    auto bytes = SaveKernel(*kernel);
    GridStoreBytes header;
    header.Record("CQKGridControlHeaderRow", 0);
    GridStoreBytes plain;
    plain.Record("CQKGridControlRow", 0);
    // The ID makes up the last four bytes of what Record writes. Cutting them off leaves a pattern
    // that finds the header row's record whatever ID it has.
    ASSERT_TRUE(Patch(bytes, std::vector<unsigned char>(header.Get().begin(), header.Get().end() - 4),
                      std::vector<unsigned char>(plain.Get().begin(), plain.Get().end() - 4)));
    auto loaded = MakeKernel<CKQGridKernel>();
    ASSERT_TRUE(LoadKernel(*loaded, AsVersionOne(bytes)));
    CQKGridControlRow* row = loaded->GetGrid()->GetHeaderRow();
    ASSERT_TRUE(row != nullptr && row->IsKindOf(&class_CQKGridControlHeaderRow));
    ASSERT_EQ(row->GetCellCount(), 6);
    EXPECT_EQ(row->GetCell(5)->GetText(), L"Num");
    EXPECT_EQ(row->GetData().height, 25.0);
    EXPECT_EQ(loaded->GetGrid()->GetShownRowCount(), 4);
}
