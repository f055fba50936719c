// The menu bar's menus and the context menus, built of the command table's
// rows; the show/hide titles in every language of ours.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "CQKStringManager.h"
#include "KQAppFunctions.h"
#include "KQCommandTable.h"
#include "KQContextMenus.h"
#include "KQMenuLayout.h"
#include "KQToggleTitles.h"

namespace menus_test {

namespace c = kq_command;
namespace layout = kq_menu_layout;

// Walks each menu's layout as a flat list of integers: a command ID is a row, a negative entry
// opens a submenu, kEnd closes it and kSeparator divides groups. Counting the rows on the way
// shows that no command is missing, doubled or in the wrong menu.
TEST(KQMenusTest, TheMenuBarHoldsEveryRowOnceInItsMenu)
{
    std::vector<std::wstring> titles;
    for (SKQCommandMenu const& menu : KQCommandMenus())
        titles.emplace_back(menu.label);
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"File", L"Edit", L"Insert", L"Format", L"Topic", L"Tools", L"Map",
                                                  L"View", L"Window", L"Help"}));
    // Counts how often each command ID appears over all menus; it is compared with the table after
    // the walk.
    std::map<int, int> shown;
    for (int menu = 0; menu < static_cast<int>(KQCommandMenus().size()); ++menu) {
        int depth = 0;
        // Starting as if a separator had just passed makes a separator at the very top of a menu
        // fail like a doubled one.
        int previous = layout::kSeparator;
        for (int entry : KQMenuLayout(menu)) {
            // The end mark is tested before the general check for negative entries, so it can
            // never be taken for the opening of a submenu.
            if (entry == layout::kEnd) {
                --depth;
            } else if (entry < 0) {
                ++depth;
                // A negative entry carries the number of its submenu, which must lie within the
                // list of submenus.
                EXPECT_LT(layout::SubmenuIndex(entry), static_cast<int>(KQSubmenus().size()));
            } else if (entry != layout::kSeparator) {
                SKQCommand const* command = FindKQCommand(entry);
                ASSERT_NE(command, nullptr) << entry;
                // A row inside a submenu still belongs to the menu that holds the submenu, so its
                // menu number is the outer one.
                EXPECT_EQ(command->menu, menu) << command->action;
                ++shown[entry];
            } else {
                EXPECT_NE(previous, layout::kSeparator) << "no empty group in menu " << menu;
            }
            // Depth may be only 0 or 1: submenus do not nest, and an end mark without an open
            // submenu would give -1.
            EXPECT_GE(depth, 0);
            EXPECT_LE(depth, 1);
            previous = entry;
        }
        // A submenu left open at the end of the layout would leave the depth at 1.
        EXPECT_EQ(depth, 0);
    }
    // Reading a missing ID from the map gives 0, which is right for a row with a negative menu
    // number; each other row must have been met exactly once.
    for (SKQCommand const& command : KQCommands())
        EXPECT_EQ(shown[command.id], command.menu >= 0 ? 1 : 0) << command.action;
    // Menu numbers are positions in the title list above: 9 is Help, 1 is Edit and 0 is File.
    EXPECT_EQ(FindKQCommand(c::kAppAbout)->menu, 9);
    EXPECT_EQ(FindKQCommand(c::kAppPreferences)->menu, 1);
    EXPECT_EQ(FindKQCommand(c::kAppExit)->menu, 0);
    EXPECT_STREQ(FindKQCommand(c::kTopicAddSubtopic)->accelerator, "<Shift>Return");
    // The ten menus are numbered 0 to 9, so 10 is the first number past the end and must give an
    // empty layout.
    EXPECT_TRUE(KQMenuLayout(10).empty());
    // Actions that would do nothing are not shown: no row names them.
    for (char const* action : {"app.open-from-ftp", "app.save-to-ftp", "app.special-characters", "app.page-breaks",
                               "app.rotate-left", "app.rotate-right", "app.reverse-link", "app.hide-others"})
        EXPECT_EQ(FindKQCommand(std::string(action)), nullptr) << action;
}

TEST(KQMenusTest, TheContextMenusAreRowsOfTheTable)
{
    for (int id = 0; id < kq_context_menu::kCount; ++id) {
        SCOPED_TRACE(id);
        std::span<int const> const items = KQContextMenu(id);
        // Stops here on an empty menu, because front and back may not be called on an empty span.
        ASSERT_FALSE(items.empty());
        EXPECT_NE(items.front(), kq_context_menu::kSeparator);
        EXPECT_NE(items.back(), kq_context_menu::kSeparator);
        // Separators may repeat within a menu but commands may not, so only commands go into the
        // set.
        std::set<int> once;
        for (int item : items) {
            if (item == kq_context_menu::kSeparator)
                continue;
            EXPECT_NE(FindKQCommand(item), nullptr) << item;
            EXPECT_TRUE(once.insert(item).second) << item;
        }
    }
    // Numbers that name no context menu, negative ones included, give an empty list.
    EXPECT_TRUE(KQContextMenu(24).empty());
    EXPECT_TRUE(KQContextMenu(-1).empty());
    // The four variants of a topic: with and without a note and task
    // information.
    auto has = [](int menu, int id) {
        std::span<int const> const items = KQContextMenu(menu);
        return std::find(items.begin(), items.end(), id) != items.end();
    };
    // Each base starts four menus in a row, and the offset tells what the topic has: 0 both a note
    // and task information, 1 neither, 2 only the note, 3 only the task information. For base 5
    // these are menus 5 to 8. Whoever picks a menu by adding an offset relies on this order.
    for (int base : {0, 5, 12, 16}) {
        SCOPED_TRACE(base);
        EXPECT_TRUE(has(base, c::kFormatEditNote) && has(base, c::kFormatEditTaskInfo));
        EXPECT_TRUE(has(base + 1, c::kFormatAddNote) && has(base + 1, c::kFormatAddTaskInfo));
        EXPECT_TRUE(has(base + 2, c::kFormatEditNote) && has(base + 2, c::kFormatAddTaskInfo));
        EXPECT_TRUE(has(base + 3, c::kFormatAddNote) && has(base + 3, c::kFormatEditTaskInfo));
    }
    EXPECT_TRUE(has(kq_context_menu::kAttachedShape, c::kDetachObjects));
    EXPECT_FALSE(has(kq_context_menu::kShape, c::kDetachObjects));
    EXPECT_TRUE(has(kq_context_menu::kRelation, c::kRelationRemove));
}

TEST(KQMenusTest, TheShowHideTitlesBothWaysInEachLanguage)
{
    // `on` is the title while the state holds, so it offers to undo it: a visible toolbar reads
    // "Hide Toolbar". For the translations one side per language is kept, German for on and French
    // for off.
    struct STitles {
        int id;
        EKQFact state;
        wchar_t const* on;
        wchar_t const* off;
        wchar_t const* germanOn;
        wchar_t const* frenchOff;
    };
    STitles const titles[] = {
        {c::kViewShowToolbar, EKQFact::ToolbarVisible, L"Hide Toolbar", L"Show Toolbar", L"Symbolleiste ausblenden",
         L"Afficher la barre d\u2019outils"},
        {c::kViewPageNavigator, EKQFact::PageNavigatorVisible, L"Hide Page Navigator", L"Show Page Navigator",
         L"Seitennavigator ausblenden", L"Afficher le navigateur de pages"},
        {c::kViewShowClipart, EKQFact::ClipartShown, L"Hide Clipart", L"Show Clipart", L"Clipart ausblenden",
         L"Afficher les cliparts"},
        {c::kViewMapOrOutline, EKQFact::OutlineShown, L"Map Only", L"Outline Only", L"Nur Map", L"Plan seul"},
        {c::kViewShowNote, EKQFact::NotesVisible, L"Hide Note", L"Show Note", L"Notiz ausblenden",
         L"Afficher la note"},
        {c::kToolsShowInspector, EKQFact::InspectorVisible, L"Hide Inspector", L"Show Inspector",
         L"Informationen ausblenden", L"Afficher l\u2019inspecteur"},
        {c::kToolsShowTools, EKQFact::ToolsVisible, L"Hide Tools", L"Show Tools", L"Werkzeuge ausblenden",
         L"Afficher les outils"},
        {c::kFormatShowFonts, EKQFact::FontPanelVisible, L"Hide Fonts", L"Show Fonts", L"Schriften ausblenden",
         L"Afficher les polices"},
    };
    // The titles are compared by position, so the counts must match first, and a reordered table
    // fails on the ID.
    ASSERT_EQ(KQToggleTitles().size(), std::size(titles));
    std::wstring const data = KQAppFunctions().GetAppPath();
    CQKStringManager german;
    CQKStringManager french;
    german.Init(eVJLanguageGerman, data);
    french.Init(eVJLanguageFrench, data);
    for (std::size_t index = 0; index < std::size(titles); ++index) {
        STitles const& expected = titles[index];
        SKQToggleTitle const& toggle = KQToggleTitles()[index];
        SCOPED_TRACE(toggle.whenOnKey);
        EXPECT_EQ(toggle.id, expected.id);
        EXPECT_EQ(toggle.state, expected.state);
        EXPECT_STREQ(KQToggleTitleText(toggle, true), expected.on);
        EXPECT_STREQ(KQToggleTitleText(toggle, false), expected.off);
        if (toggle.id != 0) {
            // Fresh facts must give the off title. Setting just the toggle's own fact must then
            // switch it, which ties the title to the right state.
            SKQCommandFacts facts;
            EXPECT_STREQ(KQCommandTitle(toggle.id, facts), expected.off);
            facts.Set(toggle.state);
            EXPECT_STREQ(KQCommandTitle(toggle.id, facts), expected.on);
        }
        std::wstring text;
        // The same row's keys are looked up in both languages, so a key missing from either string
        // table fails here.
        EXPECT_TRUE(german.LoadString(toggle.whenOnKey, text));
        EXPECT_EQ(text, expected.germanOn);
        EXPECT_TRUE(french.LoadString(toggle.whenOffKey, text));
        EXPECT_EQ(text, expected.frenchOff);
    }
    std::wstring text;
    EXPECT_TRUE(german.LoadString("MKQ_MAIN_MENU_HELP", text));
    EXPECT_EQ(text, L"Hilfe");
}

}  // namespace menus_test
