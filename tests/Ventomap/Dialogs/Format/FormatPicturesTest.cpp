// The pop-up lists' pictures, the generator of our own pictures, the Format
// Topic window's choices, the inspector's stored pane and the custom list
// box, all without a display.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "GYBMContext.h"
#include "IQKAppProperty.h"
#include "KQCustomListBox.h"
#include "KQFormatWindowState.h"
#include "KQFormatTopicChoices.h"
#include "KQStyleLists.h"
#include "KQStylePictures.h"

namespace format_pictures_test {

// Opaque ink in the picture, and the colour of a pixel as 0x00RRGGBB.
int InkPixels(GYBMContext const& bitmap)
{
    // The alpha byte is the fourth of each pixel, and only values above 128 count, so faint
    // smoothed edges are left out. Rows are stepped by GetBytesPerRow(), which need not equal
    // width * 4.
    int ink = 0;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            ink += bitmap.GetImagePixels()[y * bitmap.GetBytesPerRow() + x * 4 + 3] > 128 ? 1 : 0;
    return ink;
}

// Halving is whole-number: a width of 53 gives columns 0 to 25, so the middle column of an odd
// width counts as right of the middle.
int InkLeftOfMiddle(GYBMContext const& bitmap)
{
    int ink = 0;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth() / 2; ++x)
            ink += bitmap.GetImagePixels()[y * bitmap.GetBytesPerRow() + x * 4 + 3] > 128 ? 1 : 0;
    return ink;
}

// Bytes lie blue, green, red, alpha in memory, so p[2] goes to the top: the bytes 00 00 FF give
// 0xFF0000. The alpha is dropped, and the caller must keep x and y inside the bitmap, as nothing
// here checks them.
unsigned PixelRGB(GYBMContext const& bitmap, int x, int y)
{
    unsigned char const* p = bitmap.GetImagePixels() + y * bitmap.GetBytesPerRow() + x * 4;
    return static_cast<unsigned>(p[2]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[0];
}

TEST(FormatPictures, EveryNamedPictureHasInkAndUnknownNamesNone)
{
    std::vector<std::string> const names = kq_style_pictures::Names();
    // The search is by exact spelling, so the small c of "callout7" matters beside the capital of
    // "Callout6".
    for (std::string const expected : {"LineL_Arrow", "LineR_PointyArrow", "Shape0", "Shape9", "Callout1", "Callout6",
                                       "callout7", "LineStyle7", "FI_Format", "FI_Symbols"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (std::string const& name : names) {
        auto picture = kq_style_pictures::Picture(name);
        // Stops the test on a null picture, because the ink count below dereferences it.
        ASSERT_NE(picture, nullptr) << name;
        // This one name must have a picture, but the picture may be blank.
        if (name != "LineStyle0") {
            EXPECT_GT(InkPixels(*picture), 0) << name;
        }
    }
    EXPECT_EQ(kq_style_pictures::Picture("Shape10"), nullptr);
    EXPECT_EQ(kq_style_pictures::Picture(""), nullptr);
}

TEST(FormatPictures, ArrowListsHaveSixItemsTheFirstAText)
{
    for (bool const begin : {true, false}) {
        kq_style_lists::Pictures const arrows = kq_style_lists::MakeArrowsList(53, 10, begin);
        ASSERT_EQ(arrows.size(), 6u);
        // Item 0 has no picture name, yet it must show ink in the loop below like the others,
        // because its text is drawn into the item.
        EXPECT_EQ(kq_style_lists::ArrowPictureName(0, begin), nullptr) << "item 0 is the text";
        EXPECT_STREQ(kq_style_lists::ArrowPictureName(1, begin), begin ? "LineL_Arrow" : "LineR_Arrow");
        for (auto const& item : arrows)
            EXPECT_GT(InkPixels(*item), 0);
    }
    // The heads point the two ways: each list's ink leans to its end.
    auto const begin = kq_style_lists::MakeArrowsList(53, 10, true);
    auto const end = kq_style_lists::MakeArrowsList(53, 10, false);
    // Item 1 is the first with an arrow picture. With 41 inked pixels, the half is 20, so the
    // begin arrow needs at least 21 left of the middle and the end arrow at most 19.
    EXPECT_GT(InkLeftOfMiddle(*begin[1]), InkPixels(*begin[1]) / 2);
    EXPECT_LT(InkLeftOfMiddle(*end[1]), InkPixels(*end[1]) / 2);
}

TEST(FormatPictures, ListsKeepTheirCountsAndPatternsRedrawInNewColours)
{
    EXPECT_EQ(kq_style_lists::MakeLineStyleList(70, 10).size(), 17u);
    EXPECT_EQ(kq_style_lists::MakeLineWeightList(90, 10).size(), 8u);
    kq_style_lists::Pictures const first = kq_style_lists::MakePatternList(90, 12, 0x00FFFFFFu, 0x00000000u);
    // The list takes colours with red in the low byte, while PixelRGB returns red in the high one:
    // 0x000000FF goes in here and reads back as 0xFF0000 below.
    kq_style_lists::Pictures const second = kq_style_lists::MakePatternList(90, 12, 0x000000FFu, 0x00FF0000u);
    // The sizes are asserted before the loop, which indexes both lists up to item 42.
    ASSERT_EQ(first.size(), 43u);
    ASSERT_EQ(second.size(), 43u);
    EXPECT_EQ(PixelRGB(*first[1], 45, 6), 0xFFFFFFu) << "solid in the foreground";
    EXPECT_EQ(PixelRGB(*second[1], 45, 6), 0xFF0000u) << "solid red now";
    // One pixel in the middle of each 90 by 12 item stands for the whole pattern. Foreground and
    // background both differ between the two lists, so it changes whichever of the two it shows.
    // Item 0 is skipped, and up to four of the other 42 may stay the same.
    int redrawn = 0;
    for (int i = 1; i < 43; ++i)
        redrawn += PixelRGB(*first[i], 45, 6) != PixelRGB(*second[i], 45, 6) ? 1 : 0;
    EXPECT_GE(redrawn, 38) << "every pattern takes the new colours";
    // The weights grow a unit an item.
    kq_style_lists::Pictures const weights = kq_style_lists::MakeLineWeightList(90, 20);
    // Items 0 and 7 are the ends of the eight weights. The list is made 20 high here, not 10 as in
    // the count above.
    EXPECT_LT(InkPixels(*weights[0]), InkPixels(*weights[7]));
}

TEST(FormatTopicChoices, ShapeListsOfTopicsAndCallouts)
{
    namespace c = kq_format_topic_choices;
    auto const topic = c::ShapeItems(false);
    auto const callout = c::ShapeItems(true);
    ASSERT_EQ(topic.size(), 11u);
    ASSERT_EQ(callout.size(), 11u);
    // In the topic list the picture's number trails the item's by one, as item 0 is the title. The
    // callout list is not shifted that way: its item 5 is Callout3 and its last item is a Shape
    // picture.
    EXPECT_EQ(topic[3].picture, "Shape2");
    EXPECT_EQ(topic[3].tip, 11);
    EXPECT_EQ(callout[0].tip, -1);
    EXPECT_EQ(callout[5].picture, "Callout3");
    EXPECT_EQ(callout[9].picture, "callout7");
    EXPECT_EQ(callout[10].picture, "Shape9");
    struct Case {
        int shape;
        bool isCallout;
        int item;
    };
    // The same item means different shapes in the two lists: item 10 is shape 8 for a topic and
    // shape 17 for a callout. Shape -1 is a real value with an item of its own, item 1, and must
    // not be mixed up with the title.
    for (Case const k : {Case{-1, false, 1}, Case{8, false, 10}, Case{13, true, 6}, Case{9, true, 2}, Case{17, true, 10}}) {
        EXPECT_EQ(c::ItemOfShape(k.shape, k.isCallout), k.item) << k.shape;
        if (!(k.isCallout && k.item == 1)) {
            EXPECT_EQ(c::ShapeOfItem(k.item, k.isCallout), k.shape) << k.item;
        }
    }
    // No value at all is returned here, not -1, since -1 is the shape behind item 1.
    EXPECT_EQ(c::ShapeOfItem(0, false), std::nullopt) << "the title item stores nothing";
    EXPECT_EQ(c::LineStyleItemWidth(true), 120);
    EXPECT_EQ(c::LineStyleItemWidth(false), 100);
}

TEST(FormatTopicChoices, FieldsShowMillimetresAndReadNumbersInRange)
{
    namespace c = kq_format_topic_choices;
    EXPECT_EQ(c::MillimetreText(5.0), "5.0 mm");
    EXPECT_EQ(c::MillimetreText(12.345), "12.3 mm");
    // The text is held to ten characters; written out in full, "123456789.0 mm" would take
    // fourteen.
    EXPECT_EQ(c::MillimetreText(123456789.0).size(), 10u);
    // The unit after the number is passed over, so a field can read back the text it shows.
    EXPECT_EQ(c::FieldNumber("7.5 mm", 0.0, 100.0), 7.5);
    EXPECT_EQ(c::FieldNumber("abc", 0.0, 100.0), std::nullopt);
    // A number out of range is refused, not moved to the nearest end: 101 gives nothing rather
    // than 100.
    EXPECT_EQ(c::FieldNumber("101", 0.0, 100.0), std::nullopt);
    EXPECT_EQ(c::FieldNumber("-1", 0.0, 100.0), std::nullopt);
}

TEST(FormatWindowState, StoredPaneOutsideTheFiveIsPaneZero)
{
    namespace fi = kq_format_window;
    // The valid panes are 0 to 4, so -1 and 5 are the nearest wrong values on either side.
    for (long const stored : {-1L, 5L, 2147483647L, -2147483647L})
        EXPECT_EQ(fi::ValidPane(stored), fi::kSymbols) << stored;
    EXPECT_EQ(fi::ValidPane(4), fi::kFormat);
}

TEST(FormatWindowState, PaneSwitchKeepsTheTopEdgeAndFormatIsTenShorter)
{
    namespace fi = kq_format_window;
    fi::Frame const frame{100.0, 200.0, 250.0, 300.0};
    // y counts upwards, so the top edge is y + height, here 500. Growing from 300 to 340 therefore
    // has to move y down from 200 to 160.
    fi::Frame const taller = fi::FitToPane(frame, 260.0, 300.0, fi::kFillLine);
    EXPECT_DOUBLE_EQ(taller.y + taller.height, frame.y + frame.height) << "top edge";
    EXPECT_DOUBLE_EQ(taller.height, 340.0);
    EXPECT_DOUBLE_EQ(taller.width, frame.width);
    fi::Frame const format = fi::FitToPane(frame, 260.0, 300.0, fi::kFormat);
    // The same arguments gave 340 for the other pane.
    EXPECT_DOUBLE_EQ(format.height, 330.0);
}

// A frame past what a whole number holds (read from a damaged file, or no
// number at all) saves at the nearest end, or 0, and reads back so; an
// ordinary one saves in whole pixels.
TEST(FormatWindowState, FramesSaveInWholePixelsHeldWithinTheStoredRange)
{
    namespace fi = kq_format_window;
    // mkdtemp writes the generated name over the six X characters in place, so the string has to
    // be modifiable, and it holds the real path afterwards.
    std::string folder = (std::filesystem::temp_directory_path() / "formatstateXXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    char const* previous = std::getenv("XDG_CONFIG_HOME");
    // The value is copied before setenv, which may invalidate the pointer getenv returned. An
    // empty optional records that the variable was unset, so the end of the test can unset it
    // again.
    std::optional<std::string> const saved = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    struct Case {
        double x;
        double y;
        double expectedX;
        double expectedY;
    };
    double const huge = 1e300;
    double const largest = static_cast<double>(std::numeric_limits<QKLong>::max());
    double const smallest = static_cast<double>(std::numeric_limits<QKLong>::min());
    // Fractions are cut toward zero: 12.75 saves as 12, and -3.5 as -3, not -4. QKLong ends at
    // 2147483647 here, so 5e9 is held there.
    for (Case const& c : {Case{12.75, -3.5, 12.0, -3.0}, Case{huge, -huge, largest, smallest},
                          Case{std::nan(""), 5e9, 0.0, largest}, Case{-5e9, 2147483647.9, smallest, largest}}) {
        IQKAppProperty::AddPropertyType(aptApplication, L"FormatWindowStateTest");
        ASSERT_TRUE(fi::Save(fi::kLink, fi::Frame{c.x, c.y, 280.0, 400.0}, true));
        // The type is removed and registered again between saving and loading, so the read does
        // not lean on the registration that wrote the values.
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::AddPropertyType(aptApplication, L"FormatWindowStateTest");
        // The default position and height differ from every saved one, so a Load that fell back to
        // its defaults would fail the checks below.
        fi::Saved const read = fi::Load(fi::Frame{1.0, 2.0, 280.0, 10.0});
        IQKAppProperty::RemovePropertyType(aptApplication);
        EXPECT_EQ(read.pane, fi::kLink);
        EXPECT_EQ(read.frame.x, c.expectedX) << c.x;
        EXPECT_EQ(read.frame.y, c.expectedY) << c.y;
        EXPECT_EQ(read.frame.height, 400.0);
    }
    if (saved)
        setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // With an error code remove_all reports failure instead of throwing, so a folder that cannot
    // be deleted does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(CustomListBox, ClickPicksARowAndBelowTheLastRowNothing)
{
    KQCustomListBox list(200.0, 100.0);
    list.AddItem(L"One", "Shape1");
    list.AddItem(L"Two", "Shape2");
    int posted = 0;
    list.SetSelChangeNotification([&posted](KQCustomListBox&) { ++posted; });
    // The frame is 90 high; rows of 28 from its top (y upwards).
    EXPECT_TRUE(list.MouseUp(10.0, 90.0 - 30.0));
    // The click is 30 below the frame's top, and 30 / 28 gives row 1.
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(posted, 1);
    // 60 / 28 gives row 2, one past the two items. A click that hits no row leaves the selection
    // alone and posts no notification, as the count further down confirms.
    EXPECT_FALSE(list.MouseUp(10.0, 90.0 - 60.0)) << "row 2 does not exist";
    // Rows count toward zero: a point just above the frame is still row
    // 0, one a row above it is none.
    EXPECT_FALSE(list.MouseUp(10.0, 90.0 + 30.0)) << "a row above the frame";
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(posted, 1);
    list.SetCurSel(7);
    EXPECT_EQ(list.GetCurSel(), 7) << "any value is kept";
    TQKRect<double> const selection = list.SelectionRect();
    // Row 7 ends 8 * 28 = 224 below the frame's top at 95, so top is -129. With y upwards, the
    // rectangle's top field holds the row's lower edge.
    EXPECT_DOUBLE_EQ(selection.top, 100.0 - 5.0 - 8 * 28.0);
}

}  // namespace format_pictures_test
