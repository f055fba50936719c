/*
 * Keeps a table of name and text pairs for the Task Info and Link panes and looks texts up by enum
 * value. The enum value is used directly as the table index, so an entry added to one must be
 * added at the same place in the other.
 */
#include "TaskLinkWindowStrings.h"

#include "CKQNamedStrings.h"

namespace task_link_window_strings {

// In the order of ETaskLinkString.
constexpr std::array<SKQNamedString, static_cast<int>(ETaskLinkString::Count)> kStrings = {{
    {"KQ_TASK_INFO_START", L"_Start date"},
    {"KQ_TASK_INFO_DUE", L"_Due date"},
    {"KQ_TASK_INFO_DURATION", L"D_uration"},
    {"KQ_TASK_INFO_MONTHS", L"Months"},
    {"KQ_TASK_INFO_WEEKS", L"Weeks"},
    {"KQ_TASK_INFO_DAYS", L"Days"},
    {"KQ_TASK_INFO_HOURS", L"Hours"},
    {"KQ_TASK_INFO_RESOURCES", L"_Resources"},
    {"KQ_TASK_INFO_COMPLETE", L"% _Complete"},
    {"KQ_LINK_TYPE", L"Link _to"},
    {"KQ_LINK_NONE", L"No link"},
    {"KQ_LINK_URL", L"Web address"},
    {"KQ_LINK_TOPIC", L"Topic"},
    {"KQ_LINK_FILE", L"File"},
    {"KQ_LINK_FOLDER", L"Folder"},
    {"KQ_LINK_EMAIL", L"E-mail address"},
    {"KQ_LINK_RELATIVE", L"Relative to the map"},
    {"KQ_LINK_ABSOLUTE", L"Absolute"},
    {"KQ_LINK_CHOOSE", L"C_hoose\u2026"},
    {"KQ_LINK_GO_TO", L"_Go to"},
    {"KQ_LINK_CHOOSE_TOPIC", L"Choose a Topic"},
    {"KQ_LINK_OK", L"OK"},
    {"KQ_LINK_CANCEL", L"Cancel"},
}};

// Built on first use and shared, so registration and lookup work on the same object.
CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace task_link_window_strings

void RegisterTaskLinkWindowStrings(IQKStringManager& strings)
{
    task_link_window_strings::Texts().Register(strings);
}

const wchar_t* TaskLinkString(ETaskLinkString text)
{
    // Valid values run from StartDate, 0, to Cancel, 22; Count is one past the last text.
    return task_link_window_strings::Texts().Text(static_cast<std::size_t>(text));
}
