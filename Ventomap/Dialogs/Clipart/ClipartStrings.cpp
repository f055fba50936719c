/*
 * Holds the clipart browser's four interface texts in one static table and finds each by casting
 * its EClipartString value to an index, so a text added to one must be added to the other at the
 * same place.
 */
#include "ClipartStrings.h"

#include "CKQNamedStrings.h"

namespace clipart_strings {

// In the order of EClipartString.
constexpr std::array<SKQNamedString, static_cast<int>(EClipartString::Count)> kStrings = {{
    {"MKQ_CLIPART_MODE_COLLECTIONS", L"Clipart"},
    {"MKQ_CLIPART_MODE_PICTURES", L"My Pictures"},
    {"MKQ_CLIPART_CHOOSE_FOLDER", L"Folder…"},
    {"MKQ_CLIPART_CHOOSE_FOLDER_TITLE", L"Choose a Folder of Pictures"},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    // Built at the first call, so registration and lookup share one instance whichever comes
    // first.
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace clipart_strings

void RegisterClipartStrings(IQKStringManager& strings)
{
    clipart_strings::Texts().Register(strings);
}

const wchar_t* ClipartString(EClipartString text)
{
    return clipart_strings::Texts().Text(static_cast<std::size_t>(text));
}
