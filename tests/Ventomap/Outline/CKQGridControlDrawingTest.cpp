#include <gtest/gtest.h>

#include <map>

#include "CQKGridControlNode.h"
#include "GYBMContext.h"
#include "IQKDSpecialImageProvider.h"
#include "GridCanvas.h"
#include "OutlinePaneFixture.h"

namespace outlinedrawtest {

using gridcanvas::Canvas;

// Special pictures 5 (collapsed, red) and 6 (expanded, blue), 10 square.
class TestPictures : public IQKDSpecialImageProvider {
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
        EXPECT_FALSE(narrow.IsRed(x, y) || narrow.At(x, y).blue > 200 && narrow.At(x, y).red < 80) << x;
}

TEST_F(OutlineDrawingTest, TipsFollowTheDrawnCellsAndLeaveWithHiddenRows)
{
    TipHost tipHost;
    tipHost.frame = TQKRect<double>(0, 0, 600, 400);
    CQKView tipParent{&tipHost};
    parent.RemoveListener(Pane());
    tipParent.AddListener(Pane());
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
    tipParent.RemoveListener(Pane());
    parent.AddListener(Pane());
}

}  // namespace outlinedrawtest
