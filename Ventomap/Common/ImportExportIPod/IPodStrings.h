#pragma once
// The iPod exports' user-interface texts, registered by name at start-up.

#include <functional>
#include <string>

#include "ScriptHost.h"

class IQKStringManager;

enum class EIPodString {
    Caption,
    FolderExists,
    PathNotFound,
    PicturesNotWritten,
    ScriptNotLoaded,
    ScriptStopped,
    ScriptTextTooLong,
    Count,
};

void RegisterIPodStrings(IQKStringManager& strings);

// The text in the interface language; the English default before
// registration.
const wchar_t* IPodString(EIPodString text);

// The text with every "%1" replaced by the argument.
std::wstring IPodString(EIPodString text, std::wstring const& argument);

// What to tell of a script that did not run to its end: not loaded,
// stopped at its limit, or handed too long a text.
EIPodString IPodScriptFailure(platform::desktop::ScriptHost::Outcome outcome);

// Asks or tells the user: the text, the caption and the buttons (kAlertOK
// alone, or kAlertOKNo); answers the button pressed.
using KQIPodAlert = std::function<int(std::wstring const& text, std::wstring const& caption, int buttons)>;
inline constexpr int kAlertOK = 0;
inline constexpr int kAlertOKNo = 9;
inline constexpr int kAlertAnswerNo = 3;
