/*
 * Pins the File and Edit rows of the command table to their exact accelerators, action names and
 * labels, then checks the whole table for clashes. A row is reached by its number or by its action
 * name, and both ways must lead to the same row. The later loop collects IDs, actions and
 * accelerators in sets, so it also covers rows the first list does not name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "KQCommandTable.h"

TEST(KQCommandTableTest, FileAndEditCommandsHaveTheirAcceleratorsAndOneRowEach)
{
    struct SRow {
        int id;
        char const* accelerator;
        char const* action;
        wchar_t const* label;
    };
    // An empty accelerator here means the row has no key, as with Open Recent and Revert.
    for (SRow const row : {SRow{kq_command::kFileNew, "<Control>n", "app.new", L"New"},
                           SRow{kq_command::kFileOpen, "<Control>o", "app.open", L"Open\u2026"},
                           SRow{kq_command::kFileOpenRecent, "", "app.open-recent", L"Open Recent"},
                           SRow{kq_command::kFileBrowseTemplates, "", "app.browse-templates", L"Browse Templates\u2026"},
                           SRow{kq_command::kFileSave, "<Control>s", "app.save", L"Save"},
                           SRow{kq_command::kFileSaveAs, "<Shift><Control>s", "app.save-as", L"Save As\u2026"},
                           SRow{kq_command::kFileSaveAsTemplate, "", "app.save-as-template", L"Save As Template\u2026"},
                           SRow{kq_command::kFileRevert, "", "app.revert", L"Revert"},
                           SRow{kq_command::kFileClose, "<Control>w", "app.close", L"Close"},
                           SRow{kq_command::kAppExit, "<Control>q", "app.quit", L"Quit Ventomap"},
                           SRow{kq_command::kEditCut, "<Control>x", "app.cut", L"Cut"},
                           SRow{kq_command::kEditCopy, "<Control>c", "app.copy", L"Copy"},
                           SRow{kq_command::kEditPaste, "<Control>v", "app.paste", L"Paste"},
                           SRow{kq_command::kEditSelectAll, "<Control>a", "app.select-all", L"Select All"},
                           SRow{kq_command::kFontBigger, "<Control>equal", "app.font-bigger", L"Bigger Font"},
                           SRow{kq_command::kFontSmaller, "<Control>minus", "app.font-smaller", L"Smaller Font"}}) {
        SCOPED_TRACE(row.action);
        SKQCommand const* command = FindKQCommand(row.id);
        // Stops the test on a missing row, because the lines below read through the pointer.
        ASSERT_NE(command, nullptr);
        EXPECT_STREQ(command->accelerator, row.accelerator);
        EXPECT_STREQ(command->action, row.action);
        // Pointer equality: both lookups must return the same table entry, not merely an equal
        // one.
        EXPECT_EQ(FindKQCommand(std::string(row.action)), command);
        EXPECT_STREQ(CommandLabel(*command), row.label);
    }
    std::set<int> ids;
    std::set<std::string> actions;
    std::set<std::string> accelerators;
    for (SKQCommand const& command : KQCommands()) {
        // The `second` of an insert is false when the value was already in the set, so a duplicate
        // is reported at its second row.
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
        EXPECT_TRUE(actions.insert(command.action).second) << command.action;
        // Rows without a key share the empty string and would count as duplicates, so they are
        // left out.
        if (*command.accelerator != '\0') {
            EXPECT_TRUE(accelerators.insert(command.accelerator).second) << command.accelerator;
        }
        // Only the upper bound is checked, because a negative menu number is allowed and marks a
        // row that no menu shows.
        EXPECT_LT(command.menu, static_cast<int>(KQCommandMenus().size()));
    }
    EXPECT_EQ(FindKQCommand(0), nullptr);
    EXPECT_EQ(FindKQCommand(std::string("app.none")), nullptr);
}
