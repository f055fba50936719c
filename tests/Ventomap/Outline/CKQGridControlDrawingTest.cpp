#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CQKCustomInplaceEdit.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlState.h"
#include "CQKInplaceEditBaseData.h"
#include "CQKPrintingProperties.h"
#include "GYBMContext.h"
#include "IQKDStockImageProvider.h"
#include "GridCanvas.h"
#include "OutlinePaneFixture.h"

namespace outlinedrawtest {

using gridcanvas::Canvas;

// Special pictures 5 (collapsed, red) and 6 (expanded, blue), 10 square.
class TestPictures : public IQKDStockImageProvider {
public:
    TestPictures()
    {
        Fill(collapsed, 0x0000FFu);
        Fill(expanded, 0xFF0000u);
    }
    GYBMContext* GetSpecialImage(int id) override
    {
        return id == 5 ? &collapsed : id == 6 ? &expanded : nullptr;
    }
    GYBMContext collapsed;
    GYBMContext expanded;

private:
    static void Fill(GYBMContext& bitmap, QKULong colour)
    {
        bitmap.Create(10, 10, GYPF_ARGB_PREMULTIPLIED);
        auto device = IGYGraphics::FromBMContext(&bitmap);
        GY_COLOR c;
        c = colour;
        device->BeginPath();
        device->AddRectangle(0.0, 0.0, 10.0, 10.0);
        device->EndPath(true);
        device->FillPath(CGYBrush(CGYBrush::kSolid, c, c));
        bitmap.MarkPixelsChanged();
    }
};

// Records the tips the pane registers, updates and takes down.
class TipHost : public viewtest::StandInHost {
public:
    int AddToolTip(TQKRect<double> const& rect, wchar_t const* text) override
    {
        tips[next] = {rect, text};
        return next++;
    }
    void UpdateToolTip(int id, TQKRect<double> const& rect, wchar_t const* text) override { tips[id] = {rect, text}; }
    void RemoveToolTip(int id) override { tips.erase(id); }
    std::map<int, std::pair<TQKRect<double>, std::wstring>> tips;
    int next = 1;
};

// The pane shown, for a scope, in a host that records its tips.
class TipWindow {
public:
    TipWindow(CQKView& home, CKQGridControl* pane) : m_home(home), m_pane(pane)
    {
        host.frame = TQKRect<double>(0, 0, 600, 400);
        m_home.RemoveListener(m_pane);
        m_view.AddListener(m_pane);
    }
    ~TipWindow()
    {
        m_view.RemoveListener(m_pane);
        m_home.AddListener(m_pane);
    }
    TipWindow(TipWindow const&) = delete;
    TipWindow& operator=(TipWindow const&) = delete;

    TipHost host;

private:
    CQKView& m_home;
    CKQGridControl* m_pane;
    CQKView m_view{&host};
};

class OutlineDrawingTest : public OutlinePaneFixture {
protected:
    void SetUp() override
    {
        OutlinePaneFixture::SetUp();
        Pane()->SetSpecialPictures(&pictures);
    }
    void Paint()
    {
        canvas.device->PushTransform();
        canvas.device->Translate(-host.scroll.x, -host.scroll.y);
        Pane()->OnDraw(canvas.device.get(), TQKRect<double>(0, 0, 600, 400));
        canvas.device->PopTransform();
    }
    TQKRect<double> Cell(int viewRow, int column)
    {
        TQKRect<double> rect;
        Pane()->GetCellRect(viewRow, column, rect, false);
        return rect;
    }
    bool Banded(int viewRow)
    {
        TQKRect<double> const r = Cell(viewRow, 2);
        gridcanvas::Rgb const c = canvas.At(static_cast<int>(r.left) + 5, static_cast<int>(r.top) + 3);
        return c.red == 237 && c.green == 243 && c.blue == 254;
    }
    bool White(int viewRow)
    {
        TQKRect<double> const r = Cell(viewRow, 2);
        return canvas.IsWhite(static_cast<int>(r.left) + 5, static_cast<int>(r.top) + 3);
    }

    TestPictures pictures;
    Canvas canvas{600, 400};
};

TEST_F(OutlineDrawingTest, RowsAlternateByViewIndexAndShiftWhenANodeCollapses)
{
    CQKGridControlNode* a = Add(Root(), L"A");
    Add(a, L"A1");
    Add(Root(), L"B");
    Add(Root(), L"C");
    Pane()->ShowSubItems(a, true);
    Paint();
    EXPECT_TRUE(White(1));
    EXPECT_TRUE(Banded(2));
    EXPECT_TRUE(White(3));  // B
    Pane()->ShowSubItems(a, false);
    Paint();
    EXPECT_TRUE(Banded(2));  // B moved up and took the band
    EXPECT_TRUE(White(3));
}

TEST_F(OutlineDrawingTest, HeaderGradientAndOneClosingLineUnderTheLastRow)
{
    Add(Root(), L"A");
    Add(Root(), L"B");
    Paint();
    TQKRect<double> const header = Cell(0, 2);
    gridcanvas::Rgb const high = canvas.At(static_cast<int>(header.left) + 10, 2);
    gridcanvas::Rgb const low = canvas.At(static_cast<int>(header.left) + 10, 22);
    EXPECT_GT(high.red, low.red + 30);
    EXPECT_GE(high.red, 225);
    EXPECT_LE(low.red, 200);
    // Only the last row's bottom gets the grid pen's grey line.
    TQKRect<double> const last = Cell(2, 2);
    TQKRect<double> const first = Cell(1, 2);
    auto grey = [&](double y) {
        gridcanvas::Rgb const c = canvas.At(static_cast<int>(last.left) + 10, static_cast<int>(y));
        return c.red < 225 && c.red == c.blue;
    };
    EXPECT_TRUE(grey(last.bottom) || grey(last.bottom - 1));
    EXPECT_FALSE(grey(first.bottom) || grey(first.bottom - 1));
}

TEST_F(OutlineDrawingTest, ExpandButtonsFromSpecialPicturesNeverOnNarrowCells)
{
    CQKGridControlNode* a = Add(Root(), L"A");
    Add(a, L"A1");
    Pane()->ShowSubItems(a, false);
    Paint();
    TQKRect<double> const row = Cell(1, 0);
    // Level 1: the button stands at the cell's left edge, mid-row.
    int const y = static_cast<int>(row.top + row.Height() / 2.0);
    EXPECT_TRUE(canvas.IsRed(static_cast<int>(row.left) + 4, y));
    Pane()->ShowSubItems(a, true);
    Paint();
    gridcanvas::Rgb const blue = canvas.At(static_cast<int>(row.left) + 4, y);
    EXPECT_GT(blue.blue, 200);
    EXPECT_LT(blue.red, 80);
    // A title column narrower than 15 after the indentation shows none.
    Pane()->BeginUpdate();
    Pane()->GetColumnHeader(0)->SetColumnWidth(25.0);
    Pane()->EndUpdate();
    Canvas narrow(600, 400);
    narrow.device->PushTransform();
    Pane()->OnDraw(narrow.device.get(), TQKRect<double>(0, 0, 600, 400));
    narrow.device->PopTransform();
    for (int x = 0; x < 25; ++x)
        EXPECT_FALSE(narrow.IsRed(x, y) || (narrow.At(x, y).blue > 200 && narrow.At(x, y).red < 80)) << x;
}

// Symbols stand one unit apart in the first one's width; one ending on the
// cell's edge (within 1e-6) is drawn, the first that passes it is not, nor
// any after it.
TEST_F(OutlineDrawingTest, SymbolsUpToTheCellsEdge)
{
    TestPictures swatches;  // 10 x 10
    CQKGridControlNode* topic = Add(Root(), L"A");
    CQKGridControlCell* cell = topic->GetRow()->GetCell(CKQGridControl::kSymbolsColumn);
    for (int n = 0; n < 12; ++n)
        cell->AddSymbol(n % 2 == 0 ? &swatches.collapsed : &swatches.expanded);
    struct Case {
        double width;
        int drawn;
    };
    // The tenth symbol ends 10 x 11 = 110 units from the cell's left.
    for (Case const c : {Case{110.0, 10}, Case{110.0 - 5e-7, 10}, Case{109.9, 9}, Case{131.0, 11}}) {
        Pane()->BeginUpdate();
        Pane()->GetColumnHeader(CKQGridControl::kSymbolsColumn)->SetColumnWidth(c.width);
        Pane()->EndUpdate();
        Canvas fresh(600, 400);
        Pane()->OnDraw(fresh.device.get(), TQKRect<double>(0, 0, 600, 400));
        TQKRect<double> const rect = Cell(topic->GetRow()->GetViewIndex(), CKQGridControl::kSymbolsColumn);
        int const y = static_cast<int>(rect.top + rect.Height() / 2.0);
        for (int n = 0; n < 12; ++n) {
            int const x = static_cast<int>(rect.left) + n * 11 + 6;
            gridcanvas::Rgb const ink = fresh.At(x, y);
            bool const painted = (ink.red > 200 && ink.blue < 80) || (ink.blue > 200 && ink.red < 80);
            EXPECT_EQ(painted, n < c.drawn) << c.width << " symbol " << n;
        }
    }
}

// A column being resized shows its band and the pointer's line over the
// pane's own cells, until the release.
TEST_F(OutlineDrawingTest, AColumnBeingResizedShowsItsBand)
{
    for (auto const* title : {L"A", L"B", L"C"})
        Add(Root(), title);
    Pane()->BeginUpdate();
    Pane()->GetColumnHeader(CKQGridControl::kSymbolsColumn)->SetAllowResize(true);
    Pane()->EndUpdate();
    auto banded = [&](int x, int y) { return canvas.IsBand(x, y); };
    Pane()->OnMouseMove(TQKPoint<double>(539.0, 10.0), 0, 0);  // the symbols' right border
    Pane()->OnMouseLBDown(TQKPoint<double>(539.0, 10.0), 0, 1);
    Pane()->OnMouseLBDragged(TQKPoint<double>(500.0, 10.0), 0, 1);
    ASSERT_EQ(Pane()->GetState()->GetID(), kGridStateColSizing);
    Paint();
    EXPECT_TRUE(banded(470, 40));   // the column, over a banded row
    EXPECT_TRUE(banded(470, 300));  // and below the rows
    EXPECT_TRUE(banded(501, 40));   // the pointer's line
    EXPECT_FALSE(banded(200, 40));
    EXPECT_FALSE(banded(560, 40));
    Pane()->OnMouseLBUp(TQKPoint<double>(500.0, 10.0), 0, 1);
    Paint();
    EXPECT_FALSE(banded(470, 40));
    EXPECT_FALSE(banded(470, 300));
}

TEST_F(OutlineDrawingTest, TipsFollowTheDrawnCellsAndLeaveWithHiddenRows)
{
    TipWindow window(parent, Pane());
    TipHost& tipHost = window.host;
    CQKGridControlNode* a = Add(Root(), L"A");
    CQKGridControlNode* child = Add(a, L"A1");
    Pane()->ShowSubItems(a, true);
    child->GetRow()->GetCell(2)->SetToolTip(L"note");
    Paint();
    int const id = Pane()->GetToolTipID(child->GetRow()->GetCell(2));
    ASSERT_GT(id, 0);
    ASSERT_EQ(tipHost.tips.count(id), 1u);
    EXPECT_EQ(tipHost.tips[id].second, L"note");
    Pane()->ShowSubItems(a, false);
    Paint();
    EXPECT_EQ(tipHost.tips.count(id), 0u);
    EXPECT_EQ(Pane()->GetToolTipID(child->GetRow()->GetCell(2)), -1);
    // A deleted row's tip goes too, though its cell may be gone.
    CQKGridControlNode* b = Add(Root(), L"B");
    b->GetRow()->GetCell(3)->SetToolTip(L"link");
    Paint();
    int const deletedTip = Pane()->GetToolTipID(b->GetRow()->GetCell(3));
    ASSERT_EQ(tipHost.tips.count(deletedTip), 1u);
    Pane()->BeginUpdate();
    Pane()->DelSubItem(Root(), 1);
    Pane()->EndUpdate();
    Paint();
    EXPECT_EQ(tipHost.tips.count(deletedTip), 0u);
    // So does the tip of a cell whose column is hidden.
    CQKGridControlCell* shownCell = a->GetRow()->GetCell(4);
    shownCell->SetToolTip(L"task");
    Paint();
    int const columnTip = Pane()->GetToolTipID(shownCell);
    ASSERT_EQ(tipHost.tips.count(columnTip), 1u);
    Pane()->BeginUpdate();
    Pane()->SetHeaderIndex(4, -1);
    Pane()->EndUpdate();
    Paint();
    EXPECT_EQ(tipHost.tips.count(columnTip), 0u);
    EXPECT_EQ(Pane()->GetToolTipID(shownCell), -1);
    EXPECT_EQ(tipHost.tips.count(Pane()->GetToolTipID(a->GetRow()->GetCell(2))), 1u);
}

TEST_F(OutlineDrawingTest, OnlyTheCellsOnScreenKeepTheirTipsWhileTheOutlineScrolls)
{
    TipWindow window(parent, Pane());
    TipHost& tipHost = window.host;
    Pane()->BeginUpdate();
    for (int i = 0; i < 5000; ++i)
        Add(Root(), L"Row");
    Pane()->EndUpdate();
    auto paintAt = [&](double y) {
        tipHost.scroll = TQKPoint<double>(0, y);
        canvas.device->PushTransform();
        canvas.device->Translate(0, -y);
        Pane()->OnDraw(canvas.device.get(), TQKRect<double>(0, y, 600, y + 400));
        canvas.device->PopTransform();
    };
    paintAt(0);
    CQKGridControlCell* first = Root()->GetSubItem(0)->GetRow()->GetCell(2);
    EXPECT_GT(Pane()->GetToolTipID(first), 0);
    // Page by page to the end: at most the cells of a screenful (rows of
    // at least 14, five shown columns, the header) hold a tip at a time.
    std::size_t const screenful = (400 / 14 + 2) * 5;
    std::size_t most = 0;
    double const bottom = Pane()->GetVirtualHeight() - 400;
    for (double y = 400; y <= bottom; y = y < bottom ? std::min(y + 400, bottom) : bottom + 1) {
        paintAt(y);
        most = std::max(most, tipHost.tips.size());
    }
    EXPECT_LE(most, screenful);
    EXPECT_EQ(Pane()->GetToolTipID(first), -1);
    CQKGridControlCell* last = Root()->GetSubItem(4999)->GetRow()->GetCell(2);
    EXPECT_GT(Pane()->GetToolTipID(last), 0);
}

}  // namespace outlinedrawtest

namespace outlinedrawtest {

using viewtest::SilentEditor;

// A title in large type of one colour, so it tells itself from the
// pane's black 10-point numbers.
std::wstring ColouredTitle(std::wstring const& text, int red, int green, int blue, int halfPoints)
{
    return L"{\\rtf1\\ansi{\\fonttbl\\f0 DejaVu Sans;}{\\colortbl;\\red" + std::to_wstring(red) + L"\\green" +
           std::to_wstring(green) + L"\\blue" + std::to_wstring(blue) + L";}\\f0\\fs" + std::to_wstring(halfPoints) +
           L"\\cf1 " + text + L"}";
}

// The extent of the pixels a test picks out inside a box.
struct InkBox {
    int left = 1 << 20;
    int right = -1;
    int top = 1 << 20;
    int bottom = -1;
    bool Empty() const { return right < left; }
    int Height() const { return Empty() ? 0 : bottom - top + 1; }
};

InkBox FindInk(Canvas const& canvas, TQKRect<double> const& box, std::function<bool(gridcanvas::Rgb)> const& pick)
{
    InkBox ink;
    for (int y = static_cast<int>(box.top); y < static_cast<int>(box.bottom); ++y)
        for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right); ++x)
            if (pick(canvas.At(x, y))) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

bool Black(gridcanvas::Rgb c) { return c.red < 110 && c.green < 110 && c.blue < 110; }
bool Reddish(gridcanvas::Rgb c) { return c.red > 150 && c.green < 110 && c.blue < 110; }
bool Greenish(gridcanvas::Rgb c) { return c.green > 80 && c.red < 60 && c.blue < 60; }
bool Bluish(gridcanvas::Rgb c) { return c.blue > 150 && c.red < 110 && c.green < 110; }

// The pane drawn with the real fonts: a central topic, three main topics
// (numbered 1 to 3 when numbering is on), the last with a sub-topic.
class OutlineFontDrawingTest : public OutlineDrawingTest {
protected:
    void SetUp() override
    {
        OpenWithFonts();
        Pane()->SetSpecialPictures(&pictures);
        central = Add(Root(), L"Central");
        for (auto const* title : {L"WWWW", L"WWWW", L"WWWW"})
            mains.push_back(Add(central, title));
        sub = Add(mains[2], L"WWWW");
        Pane()->ShowSubItems(central, true);
        Pane()->ShowSubItems(mains[2], true);
    }
    void Retitle(std::wstring const& title)
    {
        Pane()->BeginUpdate();
        for (CQKGridControlNode* node : {central, mains[0], mains[1], mains[2], sub})
            node->GetRow()->GetCell(0)->SetText(title);
        Pane()->EndUpdate();
        Pane()->UpdateGridCellsWidth();
    }
    // Where the title of a row starts: its indentation and the gap after it.
    double TextLeft(CQKGridControlNode* node)
    {
        return Cell(node->GetRow()->GetViewIndex(), 0).left + Pane()->GetTextOffsetByLevel(node->GetLevel()) + 3.0;
    }
    void Repaint()
    {
        canvas.device->BeginPath();
        canvas.device->AddRectangle(0.0, 0.0, 600.0, 400.0);
        canvas.device->EndPath(true);
        GY_COLOR white;
        white = 0xFFFFFFu;
        canvas.device->FillPath(CGYBrush(CGYBrush::kSolid, white, white));
        Paint();
    }

    CQKGridControlNode* central = nullptr;
    std::vector<CQKGridControlNode*> mains;
    CQKGridControlNode* sub = nullptr;
};

// The pane's selection: green at alpha 30 over the row, with a frame one
// unit wide (half on each side of the row's edge) and a second fill inside.
TEST_F(OutlineFontDrawingTest, TheSelectionIsGreenAtAlphaThirtyWithAOneUnitFrame)
{
    int const viewRow = mains[0]->GetRow()->GetViewIndex();
    Pane()->SetFocus(viewRow, 0, true);
    Paint();
    TQKRect<double> const cell = Cell(viewRow, 2);
    ASSERT_EQ(cell.top, std::trunc(cell.top));
    int const x = static_cast<int>(cell.left + cell.Width() / 2.0);
    int const top = static_cast<int>(cell.top);
    auto const background = viewRow % 2 == 0 ? 237 : 255;
    // Inside: the fill twice (the region and the hidden focus's frame).
    double const twice = background * (225.0 / 255.0) * (225.0 / 255.0);
    gridcanvas::Rgb const inside = canvas.At(x, top + 4);
    EXPECT_NEAR(inside.red, twice, 3.0);
    EXPECT_GE(inside.green, 240);
    EXPECT_NEAR(inside.blue, inside.red, 20.0);
    // The frame: the two pixel rows it straddles are half green.
    for (int y : {top - 1, top}) {
        gridcanvas::Rgb const c = canvas.At(x, y);
        EXPECT_GT(c.red, 40) << y;
        EXPECT_LT(c.red, 170) << y;
        EXPECT_GT(c.green, 200) << y;
    }
    // The row above is not selected.
    EXPECT_GE(canvas.At(x, top - 3).red, 235);
}

TEST_F(OutlineFontDrawingTest, NoTextUnderAnOpenEditor)
{
    SilentEditor editor;
    CQKInplaceEditBaseData data;
    Pane()->BeginUpdate();
    for (CQKGridControlNode* node : mains) {
        node->GetRow()->SetItemData(static_cast<CQKInplaceEditBaseData*>(&data));
        node->GetRow()->GetCell(0)->SetParam(CQKGridControlCell::kReadOnly, false);
    }
    Pane()->GetColumnHeader(0)->SetInplaceEdit(&editor);
    Pane()->EndUpdate();
    auto titleInk = [&](CQKGridControlNode* node) {
        TQKRect<double> box = Cell(node->GetRow()->GetViewIndex(), 0);
        box.left = TextLeft(node);
        return FindInk(canvas, box, Black);
    };
    Paint();
    ASSERT_FALSE(titleInk(mains[0]).Empty());
    ASSERT_FALSE(titleInk(mains[1]).Empty());
    int const edited = mains[0]->GetRow()->GetViewIndex();
    Pane()->DoEditCell(edited, 0, 0, TQKPoint<double>(-1, -1), true);
    ASSERT_EQ(Pane()->GetActiveInplaceEdit(), &editor);
    Repaint();
    EXPECT_TRUE(titleInk(mains[0]).Empty());
    EXPECT_FALSE(titleInk(mains[1]).Empty());
    Pane()->CancelEdit();
    Repaint();
    EXPECT_FALSE(titleInk(mains[0]).Empty());
}

// Numbers stand in plain black 10-point Arial (Liberation Sans here) before
// the title, which moves right by the number's width.
TEST_F(OutlineFontDrawingTest, NumbersInTenPointArialBeforeTheTitle)
{
    Retitle(ColouredTitle(L"Wide", 255, 0, 0, 48));
    CQKGridControlNode* topic = mains[1];
    TQKRect<double> box = Cell(topic->GetRow()->GetViewIndex(), 0);
    double const left = TextLeft(topic);
    box.left = left;
    Paint();
    InkBox const plainTitle = FindInk(canvas, box, Reddish);
    ASSERT_FALSE(plainTitle.Empty());
    EXPECT_TRUE(FindInk(canvas, box, Black).Empty());
    EXPECT_LT(plainTitle.left, left + 4.0);

    Pane()->SetNumbering(true);
    Repaint();
    std::wstring number;
    int const numberWidth = Pane()->GetNumerationText(topic, number);
    ASSERT_EQ(number, L"2  ");
    InkBox const digits = FindInk(canvas, box, Black);
    InkBox const title = FindInk(canvas, box, Reddish);
    ASSERT_FALSE(digits.Empty());
    ASSERT_FALSE(title.Empty());
    EXPECT_LT(digits.right, title.left);
    EXPECT_GE(digits.left, left);
    EXPECT_LT(digits.left, left + 4.0);
    // A 10-point digit stands about 7 units; the 24-point title far higher.
    EXPECT_GE(digits.Height(), 6);
    EXPECT_LE(digits.Height(), 9);
    EXPECT_GT(title.Height(), 2 * digits.Height());
    EXPECT_NEAR(title.left - plainTitle.left, numberWidth, 2.0);
    // The central topic has no number.
    TQKRect<double> centralBox = Cell(central->GetRow()->GetViewIndex(), 0);
    centralBox.left = TextLeft(central);
    EXPECT_TRUE(FindInk(canvas, centralBox, Black).Empty());
}

// Header captions stand on one line in the caption font, centred and
// moved 5 to the right where the column has room, whole in a column
// fitted to its caption.
TEST_F(OutlineFontDrawingTest, HeaderCaptionsStayWholeOnOneLine)
{
    Pane()->UpdateGridCellsWidth();
    Paint();
    struct Case {
        int column;
        wchar_t const* caption;
        double shift;
    };
    for (Case const c : {Case{0, L"Topics", 5.0}, Case{1, L"Symbols", 0.0}}) {
        TQKRect<double> const cell = Cell(0, c.column);
        double const width = Pane()->MeasureCaption(c.caption).Width();
        InkBox const ink = FindInk(canvas, cell, Black);
        ASSERT_FALSE(ink.Empty()) << c.column;
        EXPECT_LE(ink.Height(), 13) << c.column;
        EXPECT_GE(ink.right - ink.left + 1, width - 3.0) << c.column;
        EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, cell.left + cell.Width() / 2.0 + c.shift, 2.0) << c.column;
    }
    EXPECT_EQ(Cell(0, 1).Width(), Pane()->MeasureCaption(L"Symbols").Width());
}

CQKPrintingProperties OnePage(double margin)
{
    CQKPrintingProperties properties;
    properties.m_PagesAcross = 1;
    properties.m_PagesDown = 1;
    properties.m_MarginLeft = properties.m_MarginTop = properties.m_MarginRight = properties.m_MarginBottom = margin;
    return properties;
}

// Printed into a bitmap: every title inside its printed cell, and no
// expand buttons or numbers on the paper, though the screen shows both.
TEST_F(OutlineFontDrawingTest, PrintedPagesShowTitlesWithoutButtonsOrNumbers)
{
    Retitle(ColouredTitle(L"Title", 0, 140, 0, 24));
    Pane()->SetNumbering(true);
    Paint();
    TQKRect<double> const screenRows(0.0, 25.0, 600.0, 400.0);
    ASSERT_FALSE(FindInk(canvas, screenRows, Black).Empty());    // numbers
    ASSERT_FALSE(FindInk(canvas, screenRows, Bluish).Empty());   // expanded buttons

    double const margin = 20.0;
    ASSERT_TRUE(Pane()->SetUpPrintPages(OnePage(margin), TQKSize<double>(600.0, 800.0)));
    double const scale = Pane()->GetPrintScale().x;
    ASSERT_GT(scale, 0.5);
    Canvas paper(600, 800);
    paper.device->SetPrintingFlag(true);
    Pane()->OnBeginPrintPage(0, paper.device.get());
    Pane()->OnPrint(0, paper.device.get());
    auto onPaper = [&](TQKRect<double> const& r) {
        return TQKRect<double>(r.left * scale + margin, r.top * scale + margin, r.right * scale + margin,
                               r.bottom * scale + margin);
    };
    TQKRect<double> const header = onPaper(Cell(0, 0));
    TQKRect<double> const below(0.0, header.bottom + 1.0, 600.0, 800.0);
    EXPECT_TRUE(FindInk(paper, below, Black).Empty());
    EXPECT_TRUE(FindInk(paper, TQKRect<double>(0, 0, 600, 800), Reddish).Empty());
    EXPECT_TRUE(FindInk(paper, TQKRect<double>(0, 0, 600, 800), Bluish).Empty());
    for (CQKGridControlNode* node : {central, mains[0], mains[1], mains[2], sub}) {
        TQKRect<double> const cell = onPaper(Cell(node->GetRow()->GetViewIndex(), 0));
        InkBox const ink = FindInk(paper, cell, Greenish);
        ASSERT_FALSE(ink.Empty()) << node->GetLevel();
        // From the indentation on, not moved by a number.
        double const textLeft = cell.left + (Pane()->GetTextOffsetByLevel(node->GetLevel()) + 3.0) * scale;
        EXPECT_GE(ink.left, static_cast<int>(textLeft) - 1);
        EXPECT_LT(ink.left, textLeft + 4.0);
    }
    EXPECT_TRUE(FindInk(paper, TQKRect<double>(0, 0, 600, margin - 1.0), Greenish).Empty());
}

}  // namespace outlinedrawtest
