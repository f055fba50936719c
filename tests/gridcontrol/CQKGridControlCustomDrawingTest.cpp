#include <gtest/gtest.h>

#include "CGYPen.h"
#include "CQKGridControlCustom.h"
#include "CQKGridNotificationMessage.h"
#include "CQKPrintingProperties.h"
#include "CGYBrush.h"
#include "GridCanvas.h"
#include "GYBMContext.h"
#include "TreeGridFixture.h"

namespace griddrawtest {

using gridcanvas::Canvas;

// Columns 100, 50 and 30 wide under a shown header 20 high, five rows of
// 20, painted into 400 x 300 with a red grid pen two units wide.
class GridDrawingTest : public TreeGridFixture {
protected:
    void SetUp() override
    {
        TreeGridFixture::SetUp();
        AddColumns();
        for (int n = 1; n <= 5; ++n)
            nodes.push_back(Add(Root(), L""));
        Grid()->SetShowHeader(true);
        GY_COLOR red;
        red = 0x0000FFu;
        Grid()->SetGridPen(CGYPen(red, 2.0, lpSolid));
    }
    void Paint(TQKRect<double> clip = TQKRect<double>(0, 0, 400, 300))
    {
        canvas.device->PushTransform();
        canvas.device->Translate(-host.scroll.x, -host.scroll.y);
        Grid()->OnDraw(canvas.device.get(), clip);
        canvas.device->PopTransform();
    }
    void SetText(int node, int column, std::wstring const& text)
    {
        Grid()->BeginUpdate();
        nodes[static_cast<std::size_t>(node)]->GetRow()->GetCell(column)->SetText(text);
        Grid()->EndUpdate();
    }

    Canvas canvas{400, 300};
    std::vector<CQKGridControlNode*> nodes;
};

TEST_F(GridDrawingTest, HeaderButtonPastTheLastColumnAndLinesOnlyInTheScrollingArea)
{
    Paint();
    // The rest of the header band is a plain face with its blue rule.
    EXPECT_TRUE(canvas.IsWhite(300, 8));
    gridcanvas::Rgb const rule = canvas.At(300, 19);
    EXPECT_GT(rule.blue, 200);
    EXPECT_LT(rule.red, 80);
    // Vertical lines at the columns' right edges, none beyond the last.
    EXPECT_TRUE(canvas.IsRed(100, 70));
    EXPECT_TRUE(canvas.IsRed(180, 70));
    EXPECT_TRUE(canvas.IsWhite(250, 70));
    // Horizontal lines at the rows' bottoms, ending with the last column.
    EXPECT_TRUE(canvas.IsRed(50, 40));
    EXPECT_TRUE(canvas.IsRed(50, 120));
    EXPECT_TRUE(canvas.IsWhite(250, 40));
    EXPECT_TRUE(canvas.IsWhite(50, 160));
    // Never across the header's face.
    EXPECT_FALSE(canvas.IsRed(50, 8));
    EXPECT_FALSE(canvas.IsRed(100, 8));
}

TEST_F(GridDrawingTest, ScrolledLinesStayOutOfThePinnedHeader)
{
    for (int n = 0; n < 20; ++n)
        nodes.push_back(Add(Root(), L""));
    host.scroll = TQKPoint<double>(0.0, 40.0);
    Paint(TQKRect<double>(0, 40, 400, 340));
    // Row 1 ends at 40, under the header pinned at 40 to 60.
    for (int y = 0; y < 19; ++y)
        EXPECT_FALSE(canvas.IsRed(50, y)) << y;
    EXPECT_TRUE(canvas.IsRed(50, 40));  // content 80
}

TEST_F(GridDrawingTest, GridLinesWalkOnlyTheUpdateRectangle)
{
    for (int n = 0; n < 1000; ++n)
        nodes.push_back(Add(Root(), L""));
    Paint(TQKRect<double>(0, 40, 50, 80));
    EXPECT_EQ(Grid()->GetLastGridLineCount(), 3);  // rows ending at 40, 60, 80
    Paint();
    EXPECT_LT(Grid()->GetLastGridLineCount(), 30);
}

TEST_F(GridDrawingTest, SortTrianglesPointUpForAscendingAndDownForDescending)
{
    // R = 100, B = 20: the triangle spans x 88 to 96, y 10 to 16.
    auto wideAtBottom = [&] { return canvas.IsDark(89, 15) && !canvas.IsDark(89, 11); };
    auto wideAtTop = [&] { return canvas.IsDark(89, 10) && !canvas.IsDark(89, 14); };
    Paint();
    EXPECT_FALSE(canvas.AnyInk(86, 9, 98, 18));
    for (int step = 0; step < 3; ++step) {
        Grid()->SetColumnForSort(0);
        Paint();
        int const type = Grid()->GetSortType();
        if (type == 0) {
            EXPECT_TRUE(wideAtBottom());
        } else if (type == 1) {
            EXPECT_TRUE(wideAtTop());
        } else {
            EXPECT_FALSE(canvas.AnyInk(86, 9, 98, 18));
        }
        EXPECT_FALSE(canvas.IsDark(92, 8)) << type;
        EXPECT_FALSE(canvas.IsDark(98, 13)) << type;
    }
}

TEST_F(GridDrawingTest, SelectionStopsAtTheFixedColumnsAndSelectAllReachesTheContentBottom)
{
    Grid()->SetFixedColumnCount(1);
    CQKGridCellRange range{2, 0, 3, 2};
    Grid()->AppendRange(range);
    Paint();
    auto tinted = [&](int x, int y) {
        gridcanvas::Rgb const c = canvas.At(x, y);
        return c.blue > c.red + 5 && c.red < 245;
    };
    EXPECT_TRUE(tinted(120, 50));
    // The fixed column shows its selected face, without the translucent fill.
    gridcanvas::Rgb const face = canvas.At(50, 50);
    EXPECT_EQ(face.red, 150);
    EXPECT_EQ(face.blue, 255);
    EXPECT_FALSE(tinted(120, 90));  // row 4 is not selected
    Grid()->SelectAll();
    Paint();
    EXPECT_TRUE(tinted(165, 110));
    EXPECT_TRUE(tinted(300, 250));  // below the last row, down to the bottom
    EXPECT_FALSE(tinted(50, 250));
}

TEST_F(GridDrawingTest, CheckBoxCellsShowOnlyTheirBox)
{
    SetText(0, 0, L"WWWWWW");
    SetText(1, 0, L"WWWWWW");
    Paint();
    EXPECT_TRUE(canvas.AnyInk(2, 22, 40, 38));
    Grid()->GetColumnHeader(0)->SetCheckBoxMode(true);
    Grid()->BeginUpdate();
    nodes[1]->GetRow()->GetCell(0)->SetParam(CQKGridControlCell::kCheck, true);
    Grid()->EndUpdate();
    Paint();
    EXPECT_FALSE(canvas.AnyInk(2, 22, 40, 38));  // no text
    EXPECT_TRUE(canvas.IsDark(44, 30));          // the box's left side
    EXPECT_FALSE(canvas.AnyInk(47, 27, 53, 33)); // unchecked: empty inside
    EXPECT_TRUE(canvas.AnyInk(47, 47, 53, 53));  // checked: the mark
}

TEST_F(GridDrawingTest, AListenerAnsweringCodeEightSuppressesTheText)
{
    SetText(0, 1, L"WWWW");
    Paint();
    EXPECT_TRUE(canvas.AnyInk(102, 22, 148, 38));
    int taken = 0;
    Grid()->answer = [&](CQKGridNotificationMessage& message) {
        if (message.GetID() == kQKGridCellText) {
            message.SetSecond(0);
            ++taken;
        }
    };
    Paint();
    Grid()->answer = nullptr;
    EXPECT_GT(taken, 0);
    EXPECT_FALSE(canvas.AnyInk(102, 22, 148, 38));
    EXPECT_TRUE(canvas.IsRed(100, 30));  // the cell's lines and faces stay
}
}  // namespace griddrawtest

namespace griddrawtest {

// A square picture of one colour.
class Swatch {
public:
    Swatch(int width, QKULong colour)
    {
        bitmap.Create(width, 10, GYPF_ARGB_PREMULTIPLIED);
        auto device = IGYGraphics::FromBMContext(&bitmap);
        GY_COLOR c;
        c = colour;
        device->BeginPath();
        device->AddRectangle(0.0, 0.0, width, 10.0);
        device->EndPath(true);
        device->FillPath(CGYBrush(CGYBrush::kSolid, c, c));
        bitmap.MarkPixelsChanged();
    }
    GYBMContext bitmap;
};

TEST_F(GridDrawingTest, APictureThatDoesNotFitIsSkippedAndANarrowerOneAfterItDrawn)
{
    Swatch first(10, 0x00FF00u);
    Swatch wide(60, 0xFF0000u);
    Swatch last(10, 0x00FF00u);
    CQKGridControlCell* cell = nodes[0]->GetRow()->GetCell(0);
    cell->AddSymbol(&first.bitmap);
    cell->AddSymbol(&wide.bitmap);
    cell->AddSymbol(&last.bitmap);
    Paint();
    auto green = [&](int x) {
        gridcanvas::Rgb const c = canvas.At(x, 30);
        return c.green > 200 && c.red < 80 && c.blue < 80;
    };
    EXPECT_TRUE(green(8));   // 3 to 13
    EXPECT_TRUE(green(30));  // the third at 2 + 2 x 10 + 3 = 25
    for (int x = 40; x < 98; ++x) {
        gridcanvas::Rgb const c = canvas.At(x, 30);
        EXPECT_FALSE(c.blue > 200 && c.red < 80) << x;  // the wide one left out
    }
}

TEST_F(GridDrawingTest, ANarrowTreeCellShowsNoButtonButKeepsItsIndentation)
{
    Grid()->SetTreeSupport(true);
    Grid()->SetControlCol(2);  // 30 wide: 26 after the insets
    CQKGridControlNode* child = Add(nodes[0], L"");
    Grid()->ShowSubItems(nodes[0], true);
    CQKGridControlNode* grandchild = Add(child, L"");
    (void)grandchild;
    Grid()->ShowSubItems(child, true);
    Paint();
    // Row 2 (level 2) leaves 26 - 15 = 11 units: no button in its band.
    TQKRect<double> rect;
    ASSERT_TRUE(Grid()->GetCellRect(2, 2, rect, false));
    EXPECT_FALSE(canvas.AnyInk(static_cast<int>(rect.left) + 1, static_cast<int>(rect.top) + 2,
                               static_cast<int>(rect.right) - 1, static_cast<int>(rect.bottom) - 2));
    // Row 1 (level 1) has its full 26 units and shows the triangle.
    ASSERT_TRUE(Grid()->GetCellRect(1, 2, rect, false));
    EXPECT_TRUE(canvas.AnyInk(static_cast<int>(rect.left) + 1, static_cast<int>(rect.top) + 2,
                              static_cast<int>(rect.left) + 17, static_cast<int>(rect.bottom) - 2));
}

}  // namespace griddrawtest

namespace griddrawtest {
TEST_F(GridDrawingTest, ASymbolEndingOnTheEdgeIsHit)
{
    Swatch symbol(10, 0x00FF00u);
    CQKGridControlCell* cell = nodes[0]->GetRow()->GetCell(1);
    cell->AddSymbol(&symbol.bitmap);
    cell->AddSymbol(&symbol.bitmap);
    // Two symbols of 10, each after one unit: the second ends at 22.
    for (double right : {22.0, 22.0 + 5e-7}) {
        TQKRect<double> const rect(0.0, 0.0, right, 20.0);
        EXPECT_EQ(cell->GetSymbolByPoint(rect, TQKPoint<double>(17.0, 5.0)), 1) << right;
    }
    EXPECT_EQ(cell->GetSymbolByPoint(TQKRect<double>(0.0, 0.0, 21.9, 20.0), TQKPoint<double>(17.0, 5.0)), -1);
}
}  // namespace griddrawtest

namespace griddrawtest {

// How much of the system selection colour (10, 36, 106) covers a pixel, by
// its red: 0 for white paper, 1 for the opaque frame.
double FrameCover(gridcanvas::Rgb c) { return (255.0 - c.red) / (255.0 - 10.0); }

// Cell (view row 2, position 1) spans x 100 to 150, y 40 to 60: its frame
// straddles x = 100, half its width on either side.
TEST_F(GridDrawingTest, TheFocusFrameTakesTheSelectionFrameWidth)
{
    struct Case {
        double width;
        int solidFrom;  // pixels fully under the frame, inclusive
        int solidTo;
    };
    for (Case const c : {Case{2.0, 99, 100}, Case{4.0, 98, 101}, Case{1.0, 0, -1}}) {
        Grid()->m_dSelectionFrameWidth = c.width;
        Grid()->SetFocus(2, 1, true);
        Canvas fresh(400, 300);
        fresh.device->PushTransform();
        Grid()->OnDraw(fresh.device.get(), TQKRect<double>(0, 0, 400, 300));
        fresh.device->PopTransform();
        for (int x = c.solidFrom; x <= c.solidTo; ++x)
            EXPECT_GT(FrameCover(fresh.At(x, 50)), 0.95) << c.width << " at " << x;
        // The focus row is selected: one translucent fill outside the
        // frame, the frame's second fill inside it.
        int const outside = c.solidTo >= c.solidFrom ? c.solidFrom - 1 : 98;
        int const inside = c.solidTo >= c.solidFrom ? c.solidTo + 1 : 101;
        EXPECT_GT(FrameCover(fresh.At(outside, 50)), 0.08) << c.width;
        EXPECT_LT(FrameCover(fresh.At(outside, 50)), 0.17) << c.width;
        EXPECT_GT(FrameCover(fresh.At(inside, 50)), 0.17) << c.width;
        EXPECT_LT(FrameCover(fresh.At(inside, 50)), 0.3) << c.width;
        if (c.width == 1.0) {
            // One unit over the pixel edge: two half-covered columns.
            EXPECT_NEAR(FrameCover(fresh.At(99, 50)), 0.5, 0.15);
            EXPECT_GT(FrameCover(fresh.At(100, 50)), 0.5);
            EXPECT_LT(FrameCover(fresh.At(100, 50)), 0.85);
        }
    }
}

// With focus rows highlighted, selected rows are bands across the whole
// update rectangle, past the last column; a hidden focus frames the last
// band instead of the focus cell.
TEST_F(GridDrawingTest, HighlightedRowsSpanTheUpdateRectangleAndAHiddenFocusFramesTheLastBand)
{
    Grid()->SetHighlightFocusRow(true);
    Grid()->SetFocus(2, 1, true);
    Grid()->SelectRow(3);
    auto cover = [&](int x, int y) { return FrameCover(canvas.At(x, y)); };
    Paint();
    for (int y : {45, 65}) {
        EXPECT_GT(cover(300, y), 0.08) << y;  // beyond the last column (180)
        EXPECT_LT(cover(300, y), 0.2) << y;
        EXPECT_GT(cover(50, y), 0.08) << y;
    }
    EXPECT_TRUE(canvas.IsWhite(300, 90));  // row 4
    EXPECT_GT(cover(100, 50), 0.95);       // the focus cell's frame
    EXPECT_LT(cover(300, 80), 0.2);        // no frame around the band

    Grid()->m_bHideFocus = true;
    Paint();
    EXPECT_LT(cover(100, 50), 0.3);  // the focus cell has no frame now
    EXPECT_GT(cover(300, 80), 0.95);  // the band of row 3 (60 to 80) has
    EXPECT_GT(cover(300, 60), 0.95);
    EXPECT_GT(cover(300, 70), cover(300, 50) + 0.05);  // and its second fill
}

}  // namespace griddrawtest

namespace griddrawtest {

// Stale caches paint nothing at all and ask for the area again.
TEST_F(GridDrawingTest, StaleCachesPaintNothingAndAskForARedraw)
{
    SetText(0, 0, L"WWWW");
    for (auto const stale : {&CQKGDynamicFlags::rowsStale, &CQKGDynamicFlags::columnsStale}) {
        Canvas fresh(400, 300);
        host.invalidated.clear();
        kernel->GetContext()->GetFlags().*stale = 1;
        fresh.device->PushTransform();
        Grid()->OnDraw(fresh.device.get(), TQKRect<double>(0, 0, 400, 300));
        fresh.device->PopTransform();
        kernel->GetContext()->GetFlags().*stale = 0;
        ASSERT_EQ(host.invalidated.size(), 1u);
        EXPECT_EQ(host.invalidated.front(), (TQKRect<double>(0, 0, 400, 300)));
        for (int y = 0; y < 300; y += 3)
            for (int x = 0; x < 400; x += 3)
                ASSERT_TRUE(fresh.IsWhite(x, y)) << x << "," << y;
    }
    Paint();
    EXPECT_TRUE(canvas.IsRed(100, 70));
    EXPECT_TRUE(canvas.AnyInk(2, 22, 40, 38));
}

}  // namespace griddrawtest
