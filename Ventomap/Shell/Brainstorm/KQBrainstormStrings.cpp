/*
 * Holds the names and default texts of brainstorm mode in one table, which is registered with the
 * string manager and read by enum value. The value is used directly as the row index, so the enum
 * and the table must change together and in the same order.
 */
#include "KQBrainstormStrings.h"

#include "CKQNamedStrings.h"

namespace brainstorm_strings {

// In the order of EBrainstormString.
constexpr std::array<SKQNamedString, static_cast<int>(EBrainstormString::Count)> kStrings = {{
    {"KQ_BRAINSTORM_IDEAS", L"Enter all your ideas"},
    {"KQ_BRAINSTORM_ENTER_NEW_IDEAS_HERE", L"Enter new ideas here:"},
    {"KQ_BRAINSTORM_TIME_IS_UP", L"Time is up!"},
    {"KQ_BRAINSTORM_ENTER_THEME", L"Enter Theme of Brainstorm"},
    {"MKQ_BS_TOOLBAR_FULLSCREEN", L"Full screen"},
    {"KQ_BRAINSTORM_HINT_SWITCH_FULLSCREEN", L"Switch full screen mode"},
    {"MKQ_BS_TOOLBAR_FINISH", L"Finish"},
    {"KQ_BRAINSTORM_HINT_FINISH", L"Finish brainstorming"},
    {"MKQ_BS_TOOLBAR_INFOVIEW", L"Info view"},
    {"KQ_BRAINSTORM_THEME", L"Theme:"},
    {"KQ_BRAINSTORM_TIMER", L"Time:"},
    {"KQ_BRAINSTORM_SHEET_TITLE", L"Brainstorming"},
    {"KQ_BRAINSTORM_MINUTES", L"Minutes:"},
    {"KQ_BRAINSTORM_SECONDS", L"Seconds:"},
    {"KQ_BRAINSTORM_INVALID_TIME", L"Invalid time value"},
    {"KQ_BRAINSTORM_INVALID_TIME_DETAIL", L"Minutes are a number from 0 to 999, seconds a number from 0 to 59."},
}};

// Built on first use and shared by RegisterBrainstormStrings and BrainstormString, so both work on
// the same object.
CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace brainstorm_strings

void RegisterBrainstormStrings(IQKStringManager& strings)
{
    brainstorm_strings::Texts().Register(strings);
}

const wchar_t* BrainstormString(EBrainstormString text)
{
    // Count is only the table's size and has no row, so it must not be passed.
    return brainstorm_strings::Texts().Text(static_cast<std::size_t>(text));
}
