/*
 * Keeps the printing messages in one table that registration and lookup share, with the
 * enumerator's value as the index into it.
 */
#include "PrintStrings.h"

#include "CKQNamedStrings.h"

namespace print_strings {

// In the order of EPrintString.
constexpr std::array<SKQNamedString, static_cast<int>(EPrintString::Count)> kStrings = {{
    {"IDS_PRINT_TEXT_NOTES_NOT_FOUND", L"Notes were not found in the document"},
    {"KQ_PRINT_NO_PRINTER_INFO", L"There is no printer information. Choose a printer and its paper before printing."},
    {"KQ_PRINT_NO_PRINTABLE_AREA", L"The margins leave no room to print on the paper."},
    {"KQ_PRINT_TOO_MANY_PAGES", L"The map is too large to print at this size."},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    // Built on the first call and then reused, so texts looked up after RegisterPrintStrings come
    // from the same object that was registered.
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace print_strings

void RegisterPrintStrings(IQKStringManager& strings)
{
    print_strings::Texts().Register(strings);
}

const wchar_t* PrintString(EPrintString text)
{
    return print_strings::Texts().Text(static_cast<std::size_t>(text));
}
