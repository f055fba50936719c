/*
 * Keeps the table of interface texts and answers lookups in it. Registration and lookup work on
 * the one object held by Texts, so both see the same state. An enumerator's value is used directly
 * as the index, so a new text needs its row at the same place as its enumerator.
 */
#include "IPodStrings.h"

#include "CKQNamedStrings.h"

namespace ipod_strings {

// In the order of EIPodString.
constexpr std::array<SKQNamedString, static_cast<int>(EIPodString::Count)> kStrings = {{
    {"IDS_IPOD_CAPTION", L"iPod"},
    {"IDS_ERR_DIR_EXIST_REPLACE_DATA",
     L"This directory exists. Its content will be replaced. Are you sure you want to continue?"},
    {"IDS_ERR_DIR_PATH_NOT_FOUND", L"Path wasn't found. Make sure it's correct."},
    {"IDS_IPOD_EXPORT_MAP_SYNC_RES_BAD", L"Map couldn't be exported to pictures in folder %1"},
    {"IDS_IPOD_SCRIPT_NOT_LOADED",
     L"The script \"%1\" is not installed. Put an executable file of that name into the Brevanti/Scripts folder "
     L"of your configuration folder."},
    {"IDS_IPOD_SCRIPT_STOPPED", L"The script \"%1\" did not finish in time and was stopped."},
    {"IDS_IPOD_SCRIPT_TEXT_TOO_LONG", L"The text is too long to be handed to the script \"%1\"."},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // source files are initialised.
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace ipod_strings

void RegisterIPodStrings(IQKStringManager& strings)
{
    ipod_strings::Texts().Register(strings);
}

const wchar_t* IPodString(EIPodString text)
{
    return ipod_strings::Texts().Text(static_cast<std::size_t>(text));
}

std::wstring IPodString(EIPodString text, std::wstring const& argument)
{
    std::wstring result = IPodString(text);
    constexpr std::wstring_view kPlaceholder = L"%1";
    // The search goes on behind the inserted argument, so an argument that itself holds "%1" is
    // not expanded again and the loop ends. With "iTunesSync" put in at position 12, it resumes at
    // 22.
    for (auto at = result.find(kPlaceholder); at != std::wstring::npos;
         at = result.find(kPlaceholder, at + argument.size()))
        result.replace(at, kPlaceholder.size(), argument);
    return result;
}

EIPodString IPodScriptFailure(platform::desktop::ScriptHost::Outcome outcome)
{
    using Outcome = platform::desktop::ScriptHost::Outcome;
    switch (outcome) {
    case Outcome::TimedOut:
        return EIPodString::ScriptStopped;
    case Outcome::TooLong:
        return EIPodString::ScriptTextTooLong;
    // Done and Failed would land here too, so callers rule them out first, as
    // KQIPodPictureExport::RunScript does.
    default:
        return EIPodString::ScriptNotLoaded;
    }
}
