#include "KQKeyFilter.h"

#include "KQCommandTable.h"

namespace kq_key_filter {

// Modifiers that count as held (not Caps Lock).
constexpr unsigned kHeld = kq_key::kShift | kq_key::kControl | kq_key::kOption | kq_key::kCommand;

SKQKeyDecision Decide(EKQKeyAction action, bool consumed, int command = 0)
{
    return {action, consumed, command};
}

SKQKeyDecision InStartup(int keyCode, unsigned held)
{
    if (held == kq_key::kCommand && keyCode == kq_key::kQ)
        return Decide(EKQKeyAction::Quit, true);
    if (keyCode == kq_key::kEscape)
        return Decide(EKQKeyAction::CloseWindow, true);
    return {};
}

SKQKeyDecision InDialog(int keyCode, unsigned held, SKQKeyContext const& context)
{
    if (!context.textFieldFocus || held != kq_key::kCommand)
        return {};
    switch (keyCode) {
    case kq_key::kX:
        return Decide(EKQKeyAction::FieldCut, true);
    case kq_key::kC:
        return Decide(EKQKeyAction::FieldCopy, true);
    case kq_key::kV:
        return Decide(EKQKeyAction::FieldPaste, true);
    default:
        return {};
    }
}

// The plain keys the menus show; the map and the outline handle Return
// and Delete themselves, so only Shift+Return is run from here.
SKQKeyDecision PlainMenuKey(int keyCode, unsigned held, SKQKeyContext const& context)
{
    if (context.textFieldFocus || context.editorActive)
        return {};
    if (keyCode == kq_key::kReturn && held == kq_key::kShift)
        return Decide(EKQKeyAction::RunCommand, true, kq_command::kTopicAddSubtopic);
    return {};
}

}  // namespace kq_key_filter

SKQKeyDecision DecideKQKey(int keyCode, unsigned modifiers, SKQKeyContext const& context)
{
    unsigned const held = modifiers & kq_key_filter::kHeld;
    switch (context.window) {
    case EKQKeyWindow::Startup:
        return kq_key_filter::InStartup(keyCode, held);
    case EKQKeyWindow::Dialog:
        return kq_key_filter::InDialog(keyCode, held, context);
    case EKQKeyWindow::Document:
        break;
    }
    if (keyCode == kq_key::kEscape && !context.synthetic) {
        // An open editor takes Escape to cancel its own edit.
        if (context.editorActive || context.textFieldFocus)
            return {};
        return kq_key_filter::Decide(
            context.rubberBand ? EKQKeyAction::CancelEdit : EKQKeyAction::ResetToolAndCancelEdit, false);
    }
    return kq_key_filter::PlainMenuKey(keyCode, held, context);
}
