// The toolbar's items and the user's arrangement: the default set in
// order, every item offered with the three gaps, each item's action a
// command of the table or the window's own, and the arrangement written to
// and read from its text, unknown identifiers dropped.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KQCommandTable.h"
#include "KQToolbarConfig.h"
#include "KQToolbarItems.h"

namespace toolbar_test {

// Copies the views into owning strings, so that a span from the item tables can be compared with a
// vector and printed by gtest on a mismatch.
std::vector<std::string> Strings(std::span<std::string_view const> items)
{
    return {items.begin(), items.end()};
}

TEST(ToolbarItemsTest, AFreshWindowShowsTheDefaultSetInOrder)
{
    std::vector<std::string> const expected = {
        "TBI_ViewClipart", "TBI_ViewOutline", "TBI_FlexibleSpace", "TBI_Insert",  "TBI_Notes",
        "TBI_Hyperlink",   "TBI_FlexibleSpace", "TBI_Arrange",     "TBI_Sort",    "TBI_Levels",
        "TBI_FlexibleSpace", "TBI_Brainstorm", "TBI_Map_Theme",    "TBI_Zoom",    "TBI_Zoom_Box",
        "TBI_FlexibleSpace", "TBI_Inspector", "TBI_Color",         "TBI_Font"};
    EXPECT_EQ(Strings(KQToolbarDefaultItems()), expected);
    // A default-constructed configuration has to hold the same nineteen entries, the four flexible
    // spaces included, so the table and the configuration cannot drift apart.
    EXPECT_EQ(KQToolbarConfig().Items(), expected);
}

TEST(ToolbarItemsTest, CustomizeOffersEveryItemAndTheGaps)
{
    std::vector<std::string> const allowed = Strings(KQToolbarAllowedItems());
    ASSERT_GE(allowed.size(), 3u);
    EXPECT_EQ(allowed[0], "TBI_Separator");
    EXPECT_EQ(allowed[1], "TBI_Space");
    EXPECT_EQ(allowed[2], "TBI_FlexibleSpace");
    // The gaps are the whole difference in size between what is offered and the item table.
    EXPECT_EQ(allowed.size(), KQToolbarItems().size() + 3);
    for (char const* id : {"TBI_Select", "TBI_Shapes", "TBI_Find", "TBI_Customize", "TBI_Print", "TBI_AutoNum"})
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), id), allowed.end()) << id;
    // A set folds repeats together, so equal sizes prove that no identifier is offered twice.
    EXPECT_EQ(std::set<std::string>(allowed.begin(), allowed.end()).size(), allowed.size());
}

TEST(ToolbarItemsTest, EveryActionIsACommandOfTheTableOrTheWindows)
{
    // Judges one action name: an empty one passes, as does one starting with "win." (rfind from
    // position 0 can match just there), and anything else has to be found in the command table.
    auto known = [](std::string_view action) {
        if (action.empty() || action.rfind("win.", 0) == 0)
            return true;
        return FindKQCommand(action) != nullptr;
    };
    for (SKQToolbarItem const& item : KQToolbarItems()) {
        EXPECT_TRUE(known(item.action)) << item.identifier;
        // A pop-up item without an own action repeats its first entry.
        if (*item.action == 0) {
            // Levels is the one menu kind that may come without entries here; for other items
            // without an action, an empty list fails the test.
            EXPECT_TRUE(item.menu == EKQToolbarMenu::Levels || !item.entries.empty()) << item.identifier;
        }
        for (SKQToolbarMenuEntry const& entry : item.entries)
            EXPECT_TRUE(known(entry.action)) << entry.image;
    }
    ASSERT_NE(FindKQToolbarEntry("TBI_Insert", "TBI_Insert_Subtopic"), nullptr);
    EXPECT_STREQ(FindKQToolbarEntry("TBI_Insert", "TBI_Insert_Subtopic")->action, "app.add-subtopic");
    // The lookup stays within the item named first, so a shapes entry asked of the Insert item
    // gives null.
    EXPECT_EQ(FindKQToolbarEntry("TBI_Insert", "TBI_Shapes_Line"), nullptr);
}

TEST(ToolbarConfigTest, TheArrangementComesBackFromItsText)
{
    KQToolbarConfig config;
    config.RemoveAt(0);  // the clipart button
    EXPECT_TRUE(config.Add("TBI_Select"));
    EXPECT_FALSE(config.Add("TBI_Select"));
    EXPECT_TRUE(config.Add("TBI_Separator"));
    EXPECT_TRUE(config.Add("TBI_Separator"));
    EXPECT_FALSE(config.Add("TBI_Unknown"));
    // Nineteen defaults less one, plus the three accepted additions, make 21 items, so the entry
    // moved is the one at index 18.
    config.Move(config.Items().size() - 3, -1);
    KQToolbarConfig const read = KQToolbarConfig::Parse(config.Serialize());
    EXPECT_EQ(read.Items(), config.Items());
    EXPECT_FALSE(read.Contains("TBI_ViewClipart"));
    EXPECT_FALSE(read.IsDefault());
}

TEST(ToolbarConfigTest, UnknownAndRepeatedItemsAreDroppedAndEmptyStaysEmpty)
{
    struct Case {
        std::wstring text;
        std::vector<std::string> items;
    };
    // Text without a usable identifier gives an empty arrangement, not the default one. An
    // ordinary item is kept once, while a gap such as TBI_Space may repeat, and an identifier with
    // a non-ASCII letter is dropped whole without harming its neighbour.
    for (Case const& c : {Case{L"", {}}, Case{L",,", {}}, Case{L"TBI_Zoom,TBI_Nope,TBI_Zoom", {"TBI_Zoom"}},
                          Case{L"TBI_Space,TBI_Space,TBI_Find", {"TBI_Space", "TBI_Space", "TBI_Find"}},
                          Case{L"TBI_Z\u00f6om,TBI_Sort", {"TBI_Sort"}}})
        EXPECT_EQ(KQToolbarConfig::Parse(c.text).Items(), c.items) << std::string(c.text.begin(), c.text.end());
}

}  // namespace toolbar_test
