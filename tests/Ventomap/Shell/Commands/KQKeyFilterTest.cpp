// The application's own keys, decided before the focused widget and the
// accelerators see them.

#include <gtest/gtest.h>

#include "KQCommandTable.h"
#include "KQKeyFilter.h"

namespace key_filter_test {

using A = EKQKeyAction;
using W = EKQKeyWindow;
namespace k = kq_key;

// One key press in one window state, with the decision expected. `action` and `consumed` are
// separate because a key can trigger something and still travel on to the focused widget.
struct SCase {
    char const* what;
    int key;
    unsigned modifiers;
    SKQKeyContext context;
    A action;
    bool consumed;
};

TEST(KQKeyFilterTest, TheKeysOfEachWindow)
{
    // A default context stands for the map in a document window. The others each set the one flag
    // that matters for them, or name another kind of window.
    SKQKeyContext const map{};
    SKQKeyContext const rubberBand{W::Document, false, false, true, false};
    SKQKeyContext const editing{W::Document, false, true, false, false};
    SKQKeyContext const synthetic{W::Document, false, false, false, true};
    SKQKeyContext const startup{W::Startup};
    SKQKeyContext const field{W::Dialog, true};
    SKQKeyContext const dialog{W::Dialog, false};
    // Escape on the map resets the tool yet is not consumed, while in the start-up window it
    // closes the window and is. The extra bit 0x100 does not stop Ctrl+Q, but Shift does:
    // unrelated modifier bits must be ignored and Shift must count. The clipboard keys act in a
    // dialog only when the context says a field is there.
    SCase const cases[] = {
        {"Escape on the map", k::kEscape, 0, map, A::ResetToolAndCancelEdit, false},
        {"Escape while a rubber band is dragged", k::kEscape, 0, rubberBand, A::CancelEdit, false},
        {"Escape in an open editor", k::kEscape, 0, editing, A::PassOn, false},
        {"the map's own Escape ending a drag", k::kEscape, 0, synthetic, A::PassOn, false},
        {"Ctrl+Q in the start-up window", k::kQ, k::kCommand, startup, A::Quit, true},
        {"Ctrl+Q with Caps Lock's bit elsewhere", k::kQ, k::kCommand | 0x100, startup, A::Quit, true},
        {"Ctrl+Shift+Q in the start-up window", k::kQ, k::kCommand | k::kShift, startup, A::PassOn, false},
        {"Escape in the start-up window", k::kEscape, 0, startup, A::CloseWindow, true},
        {"Ctrl+X in a dialog's field", k::kX, k::kCommand, field, A::FieldCut, true},
        {"Ctrl+C in a dialog's field", k::kC, k::kCommand, field, A::FieldCopy, true},
        {"Ctrl+V in a dialog's field", k::kV, k::kCommand, field, A::FieldPaste, true},
        {"Ctrl+V in a dialog without a field", k::kV, k::kCommand, dialog, A::PassOn, false},
        {"V in a dialog's field", k::kV, 0, field, A::PassOn, false},
        {"Delete in a dialog's field", k::kDelete, 0, field, A::PassOn, false},
        {"Shift+Return in an editor", k::kReturn, k::kShift, editing, A::PassOn, false},
        {"Return on the map", k::kReturn, 0, map, A::PassOn, false},
    };
    for (SCase const& test : cases) {
        SCOPED_TRACE(test.what);
        SKQKeyDecision const decision = DecideKQKey(test.key, test.modifiers, test.context);
        EXPECT_EQ(decision.action, test.action);
        EXPECT_EQ(decision.consumed, test.consumed);
    }
    // Checked apart from the cases because SCase has no place for the command that RunCommand
    // carries. The same keys in an open editor are passed on.
    SKQKeyDecision const subtopic = DecideKQKey(k::kReturn, k::kShift, map);
    EXPECT_EQ(subtopic.action, A::RunCommand);
    EXPECT_EQ(subtopic.command, kq_command::kTopicAddSubtopic);
    EXPECT_TRUE(subtopic.consumed);
}

TEST(KQKeyFilterTest, PlainKeysAreShownNeverBound)
{
    // Shift alone leaves a key plain, while Control or Alt does not. Function keys and the empty
    // string are not plain either. `<Shift>Return` is the accelerator shown for adding a subtopic,
    // and DecideKQKey is what runs it.
    for (char const* key : {"Return", "<Shift>Return", "Delete", "a"})
        EXPECT_TRUE(IsPlainKey(key)) << key;
    for (char const* key : {"", "<Control>s", "<Alt>Up", "F2", "F1", "<Shift><Control>a"})
        EXPECT_FALSE(IsPlainKey(key)) << key;
}

}  // namespace key_filter_test
