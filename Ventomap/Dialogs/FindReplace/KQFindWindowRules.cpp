/*
 * Turns the search state and the two texts into enabled flags, and a released key into an action;
 * the only state carried between calls is the caller's afterMessage flag.
 */
#include "KQFindWindowRules.h"

namespace find_window {

Enabling Enable(bool canEnable, std::wstring const& find, std::wstring const& replace)
{
    Enabling enabling;
    enabling.findNext = canEnable && !find.empty();
    // Built on findNext, so an empty find text disables replacing too.
    enabling.replace = enabling.findNext && !replace.empty();
    return enabling;
}

KeyAction OnKeyUp(int keyCode, bool& afterMessage)
{
    constexpr int kEscape = 53;
    constexpr int kReturn = 36;
    constexpr int kEnter = 76;
    if (afterMessage) {
        afterMessage = false;
        return KeyAction::kNone;
    }
    switch (keyCode) {
    case kEscape:
        return KeyAction::kHide;
    case kReturn:
    case kEnter:
        return KeyAction::kFindNext;
    default:
        return KeyAction::kNone;
    }
}

}  // namespace find_window
