/*
 * Keeps the controller's texts in one table that registration and lookup share. An enumerator's
 * value is its row number, so the enum and the table must change together.
 */
#include "ControllerStrings.h"

#include "CKQNamedStrings.h"

namespace controller_strings {

// In the order of EControllerString.
constexpr std::array<SKQNamedString, static_cast<int>(EControllerString::Count)> kStrings = {{
    {"KQ_TOPICS", L"Topics"},
    {"KQ_SYMBOLS", L"Symbols"},
    {"KQ_PROCESSING_APPLY_THEME", L"Applying Theme..."},
    {"KQ_PROCESSING", L"Processing..."},
    {"KQ_START_DATE", L"Start Date: "},
    {"KQ_DUE_DATE", L"Due Date: "},
    {"KQ_DURATION", L"Duration, "},
    {"KQ_COMPLETE", L"Complete, %: "},
    {"KQ_RESOURCES", L"Resources: "},
    {"KQ_TASK_INFO_HOUR", L"hour(s)"},
    {"KQ_TASK_INFO_DAY", L"day(s)"},
    {"KQ_TASK_INFO_WEEK", L"week(s)"},
    {"KQ_TASK_INFO_MONTH", L"month(s)"},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    // Built on the first call, so a lookup made before registration still finds the table.
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace controller_strings

void RegisterControllerStrings(IQKStringManager& strings)
{
    controller_strings::Texts().Register(strings);
}

const wchar_t* ControllerString(EControllerString text)
{
    // DurationHours is 9 and picks row 9, "hour(s)"; Count is 13, one past the last row.
    return controller_strings::Texts().Text(static_cast<std::size_t>(text));
}
