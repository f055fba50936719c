// The tool's document, page and scale answers over a read document.

#include <gtest/gtest.h>

#include "CTool.h"
#include "FormulaPage.h"
#include "OpenedDocument.h"

namespace {

TEST(CToolTest, ScaleAndFactorsFromTheDocument)
{
    // A tool without a document still answers: 0.3 pixels per unit, a scale of 1, a size of 0 and
    // no layer hidden or locked.
    CTool alone;
    EXPECT_DOUBLE_EQ(alone.GetPixelsPerUnitX(), 0.3);
    EXPECT_DOUBLE_EQ(alone.GetUnitToScreenX(), 0.3);
    EXPECT_DOUBLE_EQ(alone.GetScreenToUnitX(), 1 / 0.3);
    EXPECT_EQ(alone.GetSizeX(), 0.0);
    EXPECT_EQ(alone.GetScaleValue(), 1.0);
    EXPECT_FALSE(alone.IsVisibleLock(3, 1));

    auto document = legacy_test::Open(legacy_writer::FormulaPageDocument());
    ASSERT_NE(document, nullptr);
    CTool& tool = document->GetTool();
    EXPECT_EQ(tool.GetDocProperties(), &document->GetProperties());
    EXPECT_EQ(tool.GetCompiler(), &document->GetCompiler());
    EXPECT_EQ(tool.GetSizeX(), 2100.0);
    EXPECT_EQ(tool.GetSizeY(), 2970.0);
    // The factors are prepared again after the scale cell changes: 0.3 / 2.0 = 0.15.
    document->GetProperties().GetScaleSheet().SetData(2.0);
    tool.PrepareKoeff();
    EXPECT_DOUBLE_EQ(tool.GetUnitScale(), 2.0);
    EXPECT_DOUBLE_EQ(tool.GetUnitToScreenX(), 0.15);
    // The centre is scaled too: 2100 / 2 x 2.0 = 2100 and 2970 / 2 x 2.0 = 2970, which happen to
    // equal the page size.
    CDPoint centre;
    tool.GetCenter(&centre);
    EXPECT_EQ(centre, (CDPoint{2100.0, 2970.0}));
    EXPECT_EQ(tool.GetPageOffset(), CDPoint{});
}

TEST(CToolTest, PagesLayersAndMaps)
{
    auto document = legacy_test::Open(legacy_writer::FormulaPageDocument());
    ASSERT_NE(document, nullptr);
    CTool& tool = document->GetTool();
    // The document has pages 0 and 1, so index 2 selects nothing and gives null.
    EXPECT_EQ(document->SelectPage(2), nullptr);
    CPageData* second = document->SelectPage(1);
    ASSERT_NE(second, nullptr);
    // Selecting a page makes it the tool's current one, and its root then answers with the
    // document's tool.
    EXPECT_EQ(tool.GetCurrentPage(), second);
    EXPECT_EQ(second->GetRoot()->GetTool(), &tool);
    CPageData* first = document->SelectPage(0);
    first->GetRoot()->ForEachPaint([&tool](CPaint& paint) { EXPECT_EQ(paint.GetTool(), &tool); });

    // The writer hides layer 3 and locks layer 4.
    struct {
        // Kind 1 asks whether the layer is hidden, kind 2 whether it is locked and kind 3 whether
        // it is either. Kind 0 and the unknown layer 42 answer false.
        int layer;
        int kind;
        bool answer;
    } const layers[] = {{3, 1, true}, {3, 2, false}, {3, 3, true}, {4, 1, false}, {4, 2, true},
                        {4, 3, true}, {0, 3, false}, {3, 0, false}, {42, 1, false}};
    for (auto const& row : layers)
        EXPECT_EQ(tool.IsVisibleLock(row.layer, row.kind), row.answer) << row.layer << " " << row.kind;

    tool.SetArrangeMap(3);
    tool.SetOrderingMap(4);
    EXPECT_EQ(document->GetProperties().m_arrangeMap, 3);
    EXPECT_EQ(document->GetProperties().m_orderingMap, 4);
    // The lookup is the reverse of indexing the palette: the colour held in entry 17 gives 17
    // back.
    EXPECT_EQ(tool.GetColorIndex(document->GetProperties().m_palette[17]), 17);
}

}  // namespace
