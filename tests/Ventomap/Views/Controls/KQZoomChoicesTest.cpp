// The zoom pop-up's items and the slider, as the window's zoom changes.

#include <gtest/gtest.h>

#include "KQZoomChoices.h"

namespace {

// Reads the title through the selected index, so the tests hold whether or not a custom item has
// shifted the presets. The index must be valid, as operator[] does not check it.
std::wstring SelectedTitle(KQZoomChoices const& choices)
{
    return choices.Items()[static_cast<std::size_t>(choices.Selected())].title;
}

}  // namespace

TEST(KQZoomChoicesTest, PresetsFromTheTopThenTheFitCommandsWith100Selected)
{
    KQZoomChoices const choices;
    // Eight presets at 0 to 7, a separator at 8 and two fit commands at 9 and 10 make 11 items.
    // 100% is the preset at index 4.
    ASSERT_EQ(choices.Items().size(), 11u);
    EXPECT_EQ(choices.Items()[0], (KQZoomChoices::SItem{L"400%", 32827}));
    EXPECT_EQ(choices.Items()[7], (KQZoomChoices::SItem{L"25%", 32820}));
    EXPECT_EQ(choices.Items()[8].command, KQZoomChoices::kSeparator);
    EXPECT_EQ(choices.Items()[9].command, KQZoomChoices::kFitToSelection);
    EXPECT_EQ(choices.Items()[10].command, KQZoomChoices::kFitToMap);
    EXPECT_EQ(choices.Selected(), 4);
    EXPECT_EQ(choices.SliderValue(), 100);
}

TEST(KQZoomChoicesTest, SetZoomShowsPresetsCapsAt400AndKeepsOneCustomItemOnTop)
{
    KQZoomChoices choices;
    // Zooms below 1 are ignored, not clamped, so the starting 100% stays selected. Values above
    // 400 are clamped instead: 650 selects the 400% preset.
    choices.SetZoom(0);
    choices.SetZoom(-5);
    EXPECT_EQ(SelectedTitle(choices), L"100%") << "nothing below 1";
    choices.SetZoom(650);
    EXPECT_EQ(SelectedTitle(choices), L"400%");
    EXPECT_EQ(choices.SliderValue(), 400);

    // 110 is no preset, so its own item and a separator go on top: 11 + 2 = 13. This moves each
    // preset down by two places.
    choices.SetZoom(110);
    ASSERT_EQ(choices.Items().size(), 13u);
    EXPECT_EQ(choices.Items()[0].title, L"110%");
    EXPECT_EQ(choices.Items()[1].command, KQZoomChoices::kSeparator);
    EXPECT_EQ(choices.Selected(), 0);
    EXPECT_TRUE(choices.IsCustom());
    // A second custom zoom replaces the first, so the count stays at 13.
    choices.SetZoom(237);
    EXPECT_EQ(choices.Items().size(), 13u) << "one custom item at a time";
    EXPECT_EQ(choices.Items()[0].title, L"237%");

    // A zoom that matches a preset removes the custom item with its separator, which brings the
    // list back to 11.
    choices.SetZoom(150);
    EXPECT_EQ(choices.Items().size(), 11u);
    EXPECT_FALSE(choices.IsCustom());
    EXPECT_EQ(SelectedTitle(choices), L"150%");
    EXPECT_EQ(choices.SliderValue(), 150);
}

TEST(KQZoomChoicesTest, ChoicesAskForTheirZoomOrFitAndAFitShowsItsPercentageUntilTheNextChoice)
{
    KQZoomChoices choices;
    // Choose only returns a request, a percentage or a fit command. The caller applies it and
    // reports the result through SetZoom or ShowFitted.
    EXPECT_EQ(choices.Choose(1).percent, 200);
    EXPECT_EQ(choices.Choose(8).percent + choices.Choose(8).fit, 0) << "the separator asks nothing";
    EXPECT_EQ(choices.Choose(10).fit, KQZoomChoices::kFitToMap);
    // A fitted percentage goes to the end of the list without a separator, hence 12 items and not
    // 13, and the indexes of the others stay as they were.
    choices.ShowFitted(KQZoomChoices::kFitToMap, 87);
    EXPECT_EQ(SelectedTitle(choices), L"87%");
    EXPECT_EQ(choices.Items().size(), 12u) << "the fitted percentage is appended";
    EXPECT_EQ(choices.FitMode(), KQZoomChoices::kFitToMap);
    // The next zoom removes the appended percentage before it selects its own item.
    choices.SetZoom(50);
    EXPECT_EQ(choices.Items().size(), 11u);
    EXPECT_EQ(SelectedTitle(choices), L"50%");
    EXPECT_EQ(choices.Slide(237).percent, 237);
    // The slider's request is capped at 400, like SetZoom, while 237 passes unchanged because no
    // preset is needed.
    EXPECT_EQ(choices.Slide(900).percent, 400);
}
