/*
 * Checks how the grid lays itself out on paper: page count, scale, page offsets, clipping of texts
 * and the place where cells and rich text land. SetUpPrintPages comes first, since the scale,
 * offset and count read afterwards depend on it. Cases that paint then set the printing flag on a
 * canvas and call OnBeginPrintPage before OnPrint for the same page. Expected positions are
 * content coordinates times the scale, plus the margin, less the offset of the page.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CQKGridControlCustom.h"
#include "CQKPrintingProperties.h"
#include "FixedMetricRichTextService.h"
#include "GridCanvas.h"
#include "TreeGridFixture.h"

namespace gridprinttest {

// One margin value serves all four sides, so it is taken twice from the paper's width and twice
// from its height.
CQKPrintingProperties Pages(QKLong across, QKLong down, double margin = 0.0)
{
    CQKPrintingProperties properties;
    properties.m_PagesAcross = across;
    properties.m_PagesDown = down;
    properties.m_MarginLeft = properties.m_MarginTop = properties.m_MarginRight = properties.m_MarginBottom = margin;
    return properties;
}

// Columns 100, 50 and 30 wide without a header; rows of 20.
class GridPrintingTest : public TreeGridFixture {
protected:
    void SetUp() override
    {
        TreeGridFixture::SetUp();
        AddColumns();
    }
    // Only columns 0 and 2 get text. Column 1 stays blank, so ink found in the outer columns can
    // be tied to their own cells.
    void AddRows(int count, bool withText)
    {
        Grid()->BeginUpdate();
        for (int n = 0; n < count; ++n) {
            CQKGridControlNode* node = Grid()->AddSubItem(Root(), -1);
            if (withText) {
                node->GetRow()->GetCell(0)->SetText(L"WW");
                node->GetRow()->GetCell(2)->SetText(L"WW");
            }
        }
        Grid()->EndUpdate();
    }
    int PageCount()
    {
        // Starts at -1, so a call that leaves the count untouched cannot pass for an answer of no
        // pages.
        int count = -1;
        Grid()->OnGetMaxPages(count);
        return count;
    }
};

TEST_F(GridPrintingTest, PagesRunAcrossThenDown)
{
    AddRows(5, false);
    ASSERT_TRUE(Grid()->SetUpPrintPages(Pages(2, 3), TQKSize<double>(600.0, 800.0)));
    EXPECT_EQ(PageCount(), 6);
    // Page numbers start at 0. With two pages across, page 3 is column 3 % 2 = 1 and row 3 / 2 =
    // 1, one paper width and height in; page 4 is column 0 of row 2, hence 2 x 800 = 1600.
    Grid()->OnBeginPrintPage(3, nullptr);
    EXPECT_EQ(Grid()->GetPrintOffset(), (TQKPoint<double>(600.0, 800.0)));
    Grid()->OnBeginPrintPage(4, nullptr);
    EXPECT_EQ(Grid()->GetPrintOffset(), (TQKPoint<double>(0.0, 1600.0)));
}

TEST_F(GridPrintingTest, AWideGridTakesEightyPercentOfTheWidth)
{
    Grid()->AppendColumn(60.0, L"D");  // 240 wide
    AddRows(5, false);                 // 120 high with the header row
    ASSERT_EQ(Grid()->GetVirtualWidth(), 240.0);
    ASSERT_EQ(Grid()->GetVirtualHeight(), 120.0);
    ASSERT_TRUE(Grid()->SetUpPrintPages(Pages(1, 1, 20.0), TQKSize<double>(540.0, 800.0)));
    double const scale = Grid()->GetPrintScale().x;
    EXPECT_EQ(Grid()->GetPrintScale().y, scale);
    // The paper leaves 540 - 2 x 20 = 500 units, and 80 percent of that is 400, so the scale is
    // 400 / 240, about 1.667. The height follows from the same scale: 120 becomes 200, which is
    // 0.4 of the 500 wide area and not a share of the paper's height.
    EXPECT_DOUBLE_EQ(240.0 * scale, 0.8 * 500.0);
    EXPECT_DOUBLE_EQ(120.0 * scale, 0.4 * 500.0);
    TQKRect<double> placed;
    // A text is scaled first and moved by the margin afterwards. The point (10,5) lands near
    // (36.67, 28.33), and the width of 30 becomes 50.
    Grid()->ReanimateTextCoordinates(TQKPoint<double>(10.0, 5.0), TQKSize<double>(30.0, 10.0), placed);
    EXPECT_DOUBLE_EQ(placed.left, 20.0 + 10.0 * scale);
    EXPECT_DOUBLE_EQ(placed.top, 20.0 + 5.0 * scale);
    EXPECT_DOUBLE_EQ(placed.Width(), 30.0 * scale);
}

TEST_F(GridPrintingTest, TextsInsideCrossingOrOutsideThePage)
{
    AddRows(5, false);
    ASSERT_TRUE(Grid()->SetUpPrintPages(Pages(1, 1, 10.0), TQKSize<double>(200.0, 300.0)));
    struct Case {
        TQKRect<double> text;
        bool answer;
        TQKRect<double> clip;
    };
    TQKRect<double> const none(0, 0, 0, 0);
    // The printable area runs from 10 to 190 across and 10 to 290 down. A text inside answers true
    // with an empty clip, one crossing the right edge is cut at 190, and one wholly in the margin
    // or off the paper answers false.
    for (Case const& c : {Case{{20, 20, 80, 40}, true, none}, Case{{150, 20, 250, 40}, true, {150, 20, 190, 40}},
                          Case{{195, 20, 250, 40}, false, none}, Case{{-50, -50, 5, 5}, false, none}}) {
        // Starts with a rectangle no case expects, so an empty result shows that the call wrote
        // it.
        TQKRect<double> clip(1, 1, 2, 2);
        EXPECT_EQ(Grid()->DoClipTextRect(c.text, clip), c.answer) << c.text.left;
        EXPECT_EQ(clip, c.clip) << c.text.left;
    }
}

using EmptyGridPrintingTest = TreeGridFixture;

TEST_F(EmptyGridPrintingTest, AGridWithoutColumnsPrintsAtItsOwnSize)
{
    ASSERT_EQ(Grid()->GetVirtualWidth(), 0.0);
    ASSERT_TRUE(Grid()->SetUpPrintPages(Pages(1, 1), TQKSize<double>(600.0, 800.0)));
    // A width of zero offers no ratio to scale by, so the expected scale is 1 and the set-up still
    // succeeds.
    EXPECT_EQ(Grid()->GetPrintScale(), (TQKPoint<double>(1.0, 1.0)));
    gridcanvas::Canvas canvas(50, 50);
    canvas.device->SetPrintingFlag(true);
    Grid()->OnBeginPrintPage(0, canvas.device.get());
    Grid()->OnPrint(0, canvas.device.get());
    EXPECT_FALSE(canvas.AnyInk(0, 0, 50, 50));
}

TEST_F(GridPrintingTest, NoPageLeftGivesNoPagesAndAFiniteTransform)
{
    AddRows(3, true);
    struct Case {
        CQKPrintingProperties properties;
        TQKSize<double> page;
    };
    // The cases are no pages across, a negative count down, margins that use up the paper (600 - 2
    // x 400 is below zero), paper without size, and a NaN width. NaN fails every ordered
    // comparison, so a plain test for too small a width would not catch it.
    for (Case const& c : {Case{Pages(0, 1), {600, 800}}, Case{Pages(2, -1), {600, 800}},
                          Case{Pages(1, 1, 400.0), {600, 800}}, Case{Pages(1, 1), {0, 0}},
                          Case{Pages(1, 1), {NAN, 800}}}) {
        EXPECT_FALSE(Grid()->SetUpPrintPages(c.properties, c.page));
        EXPECT_EQ(PageCount(), 0);
        EXPECT_TRUE(std::isfinite(Grid()->GetPrintScale().x));
        gridcanvas::Canvas canvas(50, 50);
        canvas.device->SetPrintingFlag(true);
        // Printing goes ahead although the set-up was refused: the calls must cope with that state
        // and leave the canvas blank.
        Grid()->OnBeginPrintPage(0, canvas.device.get());
        Grid()->OnPrint(0, canvas.device.get());
        EXPECT_FALSE(canvas.AnyInk(0, 0, 50, 50));
    }
}

// The grid's print set-up from the document and the printer: none here.
TEST_F(GridPrintingTest, WithoutADocumentNothingIsPrinted)
{
    // Rows with text are present, so the count of zero does not come from an empty grid.
    AddRows(3, true);
    Grid()->OnBeginPrintDocument();
    EXPECT_EQ(PageCount(), 0);
}

// 100 rows on two pages across: every row's text lies in its printed cell,
// cells and texts placed by one transform with the margins.
TEST_F(GridPrintingTest, AHundredRowsOnTwoPagesKeepEachTextInItsCell)
{
    AddRows(100, true);
    double const margin = 10.0;
    ASSERT_TRUE(Grid()->SetUpPrintPages(Pages(2, 1, margin), TQKSize<double>(200.0, 4000.0)));
    ASSERT_EQ(PageCount(), 2);
    double const scale = Grid()->GetPrintScale().x;
    // Above 1.4, column 2 starts beyond 150 x 1.4 = 210, past the 180 units the first page holds,
    // so its text is looked for on the second page only.
    ASSERT_GT(scale, 1.4);
    for (int page = 0; page < 2; ++page) {
        // Each page gets a new canvas, so ink from the first cannot satisfy the checks of the
        // second.
        gridcanvas::Canvas canvas(200, 4000);
        canvas.device->SetPrintingFlag(true);
        Grid()->OnBeginPrintPage(page, canvas.device.get());
        Grid()->OnPrint(page, canvas.device.get());
        // Column 0 on the first page, column 2 (150 to 180) on the second.
        double const left = page == 0 ? 0.0 : 150.0;
        double const right = page == 0 ? 100.0 : 180.0;
        double const offset = page == 0 ? 0.0 : 180.0;
        // Turns a content x into a pixel of the current page. At a scale of 1.5, content 150 on
        // the second page lies at 225 - 180 + 10 = 55.
        auto x = [&](double content) { return static_cast<int>(std::lround(content * scale - offset + margin)); };
        for (int row = 0; row < 100; ++row) {
            // Below the header row, 20 high.
            int const top = static_cast<int>(std::lround((row + 1) * 20.0 * scale + margin));
            int const bottom = static_cast<int>(std::lround((row + 2) * 20.0 * scale + margin));
            // The searched area is two pixels smaller on each side, so ink on the cell's borders
            // or a rounding difference does not count as text.
            EXPECT_TRUE(canvas.AnyInk(x(left) + 2, top + 2, x(right) - 2, bottom - 2)) << page << " " << row;
        }
        // Nothing in the margins.
        EXPECT_FALSE(canvas.AnyInk(0, 0, 200, static_cast<int>(margin)));
        // Stops one pixel short of the margin, so ink that touches the left edge of the content is
        // tolerated.
        EXPECT_FALSE(canvas.AnyInk(0, 0, static_cast<int>(margin) - 1, 4000));
    }
}

}  // namespace gridprinttest

namespace gridprinttest {

// Rich-text titles in a tree column, measured and recorded by the
// fixed-metric service (7 a character, 14 a line).
class RichTextPrintingTest : public TreeGridFixture {
protected:
    void SetUp() override
    {
        // Made before the base set-up, so it is in place while the fixture builds its kernel.
        metrics = std::make_unique<FixedMetricServiceFactory>(7.0, 14.0);
        TreeGridFixture::SetUp();
        AddColumns();
        Grid()->BeginUpdate();
        Grid()->GetColumnHeader(0)->SetTextType(1);
        Grid()->SetTreeSupport(true);
        Grid()->SetControlCol(0);
        Grid()->m_nLevelIndent = 16;
        Grid()->EndUpdate();
    }
    void TearDown() override
    {
        TreeGridFixture::TearDown();
        // The kernel goes before the factory, so that nothing it holds outlives the service's
        // maker.
        kernel.reset();
        metrics.reset();
    }
    std::unique_ptr<FixedMetricServiceFactory> metrics;
};

// A printed rich text starts where the tree column's text starts on
// screen (after the inset and the indentation of its level) at the
// cell's top, in the size it measures, whatever the page's scale.
TEST_F(RichTextPrintingTest, APrintedTitleStartsAfterItsIndentation)
{
    CQKGridControlNode* top = Add(Root(), L"Top");
    CQKGridControlNode* child = Add(top, L"Child");
    Grid()->ShowSubItems(top, true);
    ASSERT_TRUE(Grid()->SetUpPrintPages(Pages(1, 1, 15.0), TQKSize<double>(300.0, 400.0)));
    auto* service = dynamic_cast<FixedMetricRichTextService*>(Grid()->GetRichTextService());
    ASSERT_NE(service, nullptr);
    gridcanvas::Canvas paper(300, 400);
    paper.device->SetPrintingFlag(true);
    Grid()->OnBeginPrintPage(0, paper.device.get());
    Grid()->OnPrint(0, paper.device.get());
    ASSERT_EQ(service->drawn.size(), 3u);  // the header row's caption too
    struct Case {
        CQKGridControlNode* node;
        double width;
    };
    // The widths are characters times 7: three in "Top" give 21, five in "Child" give 35.
    for (Case const c : {Case{top, 21.0}, Case{child, 35.0}}) {
        TQKRect<double> cell;
        ASSERT_TRUE(Grid()->GetCellRect(c.node->GetRow()->GetViewIndex(), 0, cell, false));
        // Looks the call up by its text, which keeps the check independent of drawing order but
        // needs titles that differ from each other and from the caption.
        auto const drawn = std::find_if(service->drawn.begin(), service->drawn.end(), [&](auto const& call) {
            return call.text == c.node->GetRow()->GetCell(0)->GetText();
        });
        ASSERT_NE(drawn, service->drawn.end());
        // The inset is 2 and each level adds 16, so the top node starts at 2 and its child at 18
        // from the cell's left. The recorded rectangle is compared in content units, without scale
        // or margin.
        EXPECT_NEAR(drawn->rect.left, cell.left + 2.0 + 16.0 * c.node->GetLevel(), 1e-9);
        EXPECT_NEAR(drawn->rect.top, cell.top, 1e-9);
        EXPECT_NEAR(drawn->rect.Width(), c.width, 1e-9);
        EXPECT_NEAR(drawn->rect.Height(), 14.0, 1e-9);
    }
}

}  // namespace gridprinttest
