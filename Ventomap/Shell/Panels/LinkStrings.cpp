/*
 * Looks up the link messages by their place in ELinkString and fills in an address or program name
 * where the text has room for one. RegisterLinkStrings must run at start-up so that the table gets
 * its handles; until then LinkString answers the English defaults.
 */
#include "LinkStrings.h"

#include "CKQNamedStrings.h"

namespace link_strings {

// In the order of ELinkString.
constexpr std::array<SKQNamedString, static_cast<int>(ELinkString::Count)> kStrings = {{
    {"IDS_LINK_TO_FILE_INVALID", L"The link to file was not found.\nDo you want to create new link?"},
    {"IDS_LINK_TO_FOLDER_INVALID", L"The link to folder was not found.\nDo you want to create new link?"},
    {"IDS_LINK_TO_TASK_INVALID", L"The link to topic was not found.\nDo you want to create new link?"},
    {"KQ_LINK_URL_NOT_OPENED", L"Ventomap could not open the address:\n%s"},
    {"KQ_LINK_MAIL_NOT_OPENED", L"Ventomap could not open a new message to:\n%s"},
    {"KQ_LINK_RUN_QUESTION", L"The link starts a program:\n%s\nDo you want to run it?"},
    {"KQ_LINK_CHOOSE_FILE", L"Choose the File to Link"},
    {"KQ_LINK_CHOOSE_FOLDER", L"Choose the Folder to Link"},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    // One object holds the handles for both registering and reading, so the two must go through
    // this function.
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace link_strings

void RegisterLinkStrings(IQKStringManager& strings)
{
    link_strings::Texts().Register(strings);
}

const wchar_t* LinkString(ELinkString text)
{
    return link_strings::Texts().Text(static_cast<std::size_t>(text));
}

std::wstring LinkString(ELinkString text, std::wstring const& argument)
{
    std::wstring result = LinkString(text);
    // Only the first "%s" is replaced, and percent signs in the argument stay as they are, since
    // nothing here formats it.
    if (std::size_t const at = result.find(L"%s"); at != std::wstring::npos)
        result.replace(at, 2, argument);
    return result;
}
