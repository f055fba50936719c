/*
 * Supplies the wording of the start-up and restore windows, chosen by EDialogString. The
 * enumeration and the table must change together, because the value itself is the row number.
 */
#include "DialogStrings.h"

#include "CKQNamedStrings.h"

namespace dialog_strings {

// In the order of EDialogString.
constexpr std::array<SKQNamedString, static_cast<int>(EDialogString::Count)> kStrings = {{
    {"KQ_STARTUP_GETTING_STARTED", L"Getting started"},
    {"KQ_STARTUP_NEW_MAP", L"Start a new map"},
    {"KQ_STARTUP_FROM_TEMPLATE", L"Create a map from a template"},
    {"KQ_STARTUP_OPEN", L"Open an existing map"},
    {"KQ_STARTUP_LAST_EDITED", L"Open the last edited map"},
    {"KQ_STARTUP_OUTLINE", L"Outline a new idea"},
    {"KQ_STARTUP_BRAINSTORMING", L"Begin brainstorming"},
    {"KQ_STARTUP_DONT_SHOW", L"Don't show this window at start-up"},
    {"KQ_STARTUP_WELCOME", L"Welcome to Ventomap"},
    {"KQ_RESTORE_TITLE", L"Restore Maps"},
    {"KQ_RESTORE_MESSAGE",
     L"These maps were changed and not saved when Ventomap last ended. Restore the checked maps, or delete their "
     L"copies."},
    {"KQ_RESTORE_BUTTON", L"_Restore"},
    {"KQ_RESTORE_DELETE_BUTTON", L"_Delete"},
    {"KQ_RESTORE_CLOSE_BUTTON", L"_Close"},
    {"KQ_RESTORE_HELP_BUTTON", L"_Help"},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    // The copy of the table made here on first use also stores the handles, so it has to outlive
    // each call.
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace dialog_strings

void RegisterDialogStrings(IQKStringManager& strings)
{
    dialog_strings::Texts().Register(strings);
}

const wchar_t* DialogString(EDialogString text)
{
    // DeleteButton is 12 and so picks the row with "_Delete". Count lies just past the table and
    // gives an empty text.
    return dialog_strings::Texts().Text(static_cast<std::size_t>(text));
}
