// The picture export options page as values: the size presets, width and
// height through a locked ratio, the enabling by size mode, and the
// current-page check box by the objects choice and the page count.

#include <gtest/gtest.h>

#include "CKQImExportDlgData.h"
#include "KQImExportPresenter.h"

namespace {

// Rows in the list of size presets. As the tests below show, row 5 stands for 1024 by 768 and row
// 3 for 640 by 480.
constexpr int kPreset1024 = 5;
constexpr int kPreset640 = 3;

}  // namespace

TEST(ImExportPresenter, ALockedSizeFollowsTheRatioCutTowardZero)
{
    CKQImExportDlgData data;
    // The page starts with the given 1440 by 900, not with the 1024 by 768 that the data holds by
    // default. The last argument is the number of pages.
    KQImExportPresenter page(&data, 1440, 900, 1);
    EXPECT_EQ(page.GetControls().width, 1440);
    EXPECT_EQ(page.GetControls().height, 900);
    // The preset sets the ratio of height to width to 768 / 1024 = 0.75, which the locked edits
    // below use.
    page.PresetChosen(kPreset1024);
    page.LockSizeClicked(true);
    // A width is multiplied by the ratio, 1000 * 0.75 = 750, and a height is divided by it, 600 /
    // 0.75 = 800.
    page.WidthEdited(1000);
    EXPECT_EQ(page.GetControls().height, 750);
    EXPECT_EQ(page.GetControls().preset, KQImExportPresenter::kCustomPreset);
    page.HeightEdited(600);
    EXPECT_EQ(page.GetControls().width, 800);
    // 1001 * 0.75 is 750.75, and the fraction is dropped rather than rounded up to 751.
    page.WidthEdited(1001);
    EXPECT_EQ(page.GetControls().height, 750);
    page.HeightStepped(300);
    EXPECT_EQ(page.GetControls().width, 400);
    page.WidthStepped(200);
    EXPECT_EQ(page.GetControls().height, 150);
}

TEST(ImExportPresenter, AHugeSideIsCutToTheLargestPictureAndTheRatioStays)
{
    CKQImExportDlgData data;
    KQImExportPresenter page(&data, 1440, 900, 1);
    page.PresetChosen(kPreset1024);
    page.LockSizeClicked(true);
    page.WidthEdited(1e12);
    EXPECT_EQ(page.GetControls().width, KQImExportPresenter::kMaxSide);
    // This pins the largest side to 32767, since 32767 * 0.75 = 24575.25 is cut to 24575.
    EXPECT_EQ(page.GetControls().height, 24575);
    EXPECT_DOUBLE_EQ(page.AspectRatio(), 0.75);
    // A height whose width would pass the largest side: the width is cut.
    page.PresetChosen(kPreset1024);
    // The lock is still on, so the width would be 30000 / 0.75 = 40000. It is cut to the largest
    // side while the typed height stays, and the two sides then no longer match the ratio.
    page.HeightEdited(30000);
    EXPECT_EQ(page.GetControls().width, KQImExportPresenter::kMaxSide);
    EXPECT_EQ(page.GetControls().height, 30000);
    page.LockSizeClicked(false);
    // The limit holds for a step without the lock too, not just for a typed or a derived side.
    page.HeightStepped(2000000000);
    EXPECT_EQ(page.GetControls().height, KQImExportPresenter::kMaxSide);
}

TEST(ImExportPresenter, UnlockedEditsKeepTheRatioAndCustomMakesItOne)
{
    CKQImExportDlgData data;
    KQImExportPresenter page(&data, 1440, 900, 1);
    page.PresetChosen(kPreset1024);
    page.WidthEdited(500);
    EXPECT_EQ(page.GetControls().width, 500);
    EXPECT_EQ(page.GetControls().height, 768);
    EXPECT_DOUBLE_EQ(page.AspectRatio(), 0.75);
    // Locking takes up the preset's 0.75 again and not 768 / 500 from the fields as they stand, so
    // a width of 400 gives a height of 300.
    page.LockSizeClicked(true);
    page.WidthEdited(400);
    EXPECT_EQ(page.GetControls().height, 300);

    // The custom preset resets the ratio to 1 and leaves the lock on, so the height then equals
    // the width.
    page.PresetChosen(KQImExportPresenter::kCustomPreset);
    EXPECT_DOUBLE_EQ(page.AspectRatio(), 1.0);
    page.WidthEdited(321);
    EXPECT_EQ(page.GetControls().height, 321);
}

TEST(ImExportPresenter, ANonPositiveSizeFallsBackToTheLastTakenOne)
{
    CKQImExportDlgData data;
    KQImExportPresenter page(&data, 1440, 900, 1);
    page.PresetChosen(kPreset640);
    // 0 and -5 are refused, and each field returns to the last accepted value, here the preset's
    // 640 and 480.
    page.WidthEdited(0);
    EXPECT_EQ(page.GetControls().width, 640);
    page.HeightEdited(-5);
    EXPECT_EQ(page.GetControls().height, 480);
    // A taken width becomes the new value to fall back on, and the preset row changes to the
    // screen entry.
    page.WidthTaken(700);
    EXPECT_EQ(page.GetControls().preset, KQImExportPresenter::kScreenPreset);
    page.WidthEdited(0);
    EXPECT_EQ(page.GetControls().width, 700);
    // A locked step to 0 leaves the ratio a number.
    page.LockSizeClicked(true);
    // A ratio worked out again from sides of 0 would be 0 / 0. The ratio stays 0.75, so the step
    // to 100 gives a height of 75.
    page.WidthStepped(0);
    page.WidthStepped(100);
    EXPECT_EQ(page.GetControls().height, 75);
}

TEST(ImExportPresenter, SizeModeAndZoomField)
{
    // Without data the page still runs its controls, and just the write back at the end is
    // refused.
    KQImExportPresenter page(nullptr, 800, 600, 1);
    EXPECT_TRUE(page.GetControls().sizeEnabled);
    EXPECT_FALSE(page.GetControls().zoomEnabled);
    page.SizeModeClicked(1);
    EXPECT_FALSE(page.GetControls().sizeEnabled);
    EXPECT_TRUE(page.GetControls().zoomEnabled);
    // A mode outside the known rows is ignored, and row 1 stays chosen.
    page.SizeModeClicked(5);
    EXPECT_EQ(page.GetControls().sizeRow, 1);
    page.ZoomTyped(L"250");
    EXPECT_EQ(page.GetControls().zoomStep, 250);
    page.ZoomTyped(L"0");
    EXPECT_EQ(page.GetControls().zoom, L"");
    page.ZoomStepped(120);
    EXPECT_EQ(page.GetControls().zoom, L"120");
    EXPECT_FALSE(page.Controls2DlgData());
}

TEST(ImExportPresenter, TheCurrentPageCheckBoxByObjectsAndPages)
{
    CKQImExportDlgData one;
    KQImExportPresenter single(&one, 800, 600, 1);
    // With a single page the box stays checked and disabled for each choice. Row 1 comes twice, so
    // it is entered both from the start and from row 0.
    for (int row : {1, 2, 0, 1}) {
        single.ObjectsClicked(row);
        EXPECT_TRUE(single.GetControls().currentPage) << row;
        EXPECT_FALSE(single.GetControls().currentPageEnabled) << row;
    }
    EXPECT_TRUE(one.m_CurrentPageOnly.GetValue());

    CKQImExportDlgData three;
    KQImExportPresenter several(&three, 800, 600, 3);
    EXPECT_TRUE(several.GetControls().currentPage);
    // With three pages, row 1 clears the box and enables it, and the data follows at once without
    // a call to Controls2DlgData.
    several.ObjectsClicked(1);
    EXPECT_FALSE(several.GetControls().currentPage);
    EXPECT_TRUE(several.GetControls().currentPageEnabled);
    EXPECT_EQ(several.GetControls().showTitle, L"Open folder with images");
    EXPECT_FALSE(three.m_CurrentPageOnly.GetValue());
    several.CurrentPageClicked(true);
    EXPECT_EQ(several.GetControls().showTitle, L"Show image after export");
    EXPECT_TRUE(three.m_CurrentPageOnly.GetValue());
    // The wizard's own refresh keeps what it set.
    several.ObjectsClicked(1, false);
    EXPECT_TRUE(several.GetControls().currentPage);
    // Row 0 disables the box. It was already checked, so its value does not change here.
    several.ObjectsClicked(0);
    EXPECT_FALSE(several.GetControls().currentPageEnabled);
    EXPECT_TRUE(several.GetControls().currentPage);
    several.ObjectsClicked(2);
    EXPECT_EQ(several.GetControls().showTitle, L"Open folder with images");
    // Under row 2 the title keeps naming the folder even with the current page checked, unlike
    // under row 1, where the same click changed it.
    several.CurrentPageClicked(true);
    EXPECT_EQ(several.GetControls().showTitle, L"Open folder with images");
}
