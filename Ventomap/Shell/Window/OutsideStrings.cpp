/*
 * Looks texts up by enum value in one table, which is built on first use and handed to the string
 * manager by RegisterOutsideStrings. The enum value is the array index, so a text added or moved
 * here needs the same change in EOutsideString; swapped rows still compile and show the wrong
 * text.
 */
#include "OutsideStrings.h"

#include "CKQNamedStrings.h"

namespace outside_strings {

// In the order of EOutsideString.
constexpr std::array<SKQNamedString, static_cast<int>(EOutsideString::Count)> kStrings = {{
    {"IDS_SAVE_CHANGES_TO", L"Save changes to"},
    {"IDS_SEND_MAIL_FAILED", L"Send Mail failed to send message."},
    {"KQ_UPDATE_QUESTION", L"Open the update page \u201C%s\u201D in your browser?"},
    {"KQ_UPDATE_FROM_PACKAGES",
     L"Ventomap is updated with your system's packages: your package manager tells you about newer versions."},
    {"KQ_PLANNER_NO_FOLDER", L"No private temporary folder could be made for the plan."},
    {"KQ_PLANNER_NOT_WRITTEN", L"The plan could not be written as Microsoft Project XML."},
    {"KQ_PLANNER_NO_PROGRAM", L"No program is set up to open the plan \u201C%s\u201D (Microsoft Project XML)."},
    {"KQ_HELP_MISSING", L"The help could not be opened."},
    {"KQ_BACKGROUND_TITLE", L"Background Colour"},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace outside_strings

void RegisterOutsideStrings(IQKStringManager& strings)
{
    outside_strings::Texts().Register(strings);
}

wchar_t const* OutsideString(EOutsideString text)
{
    return outside_strings::Texts().Text(static_cast<std::size_t>(text));
}

std::wstring OutsideString(EOutsideString text, std::wstring const& argument)
{
    std::wstring result = OutsideString(text);
    // Only the first %s is replaced and the argument is not searched: a file named a%s.xml goes in
    // as it is. A text without %s comes back unchanged.
    if (std::size_t const at = result.find(L"%s"); at != std::wstring::npos)
        result.replace(at, 2, argument);
    return result;
}
