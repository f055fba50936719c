/*
 * Holds the English defaults of the document-opening texts in one shared table, which registration
 * hands to the string manager and lookups read by enum value.
 */
#include "DocumentFormatStrings.h"

#include "CKQNamedStrings.h"

namespace {

// In the order of EDocumentFormatString.
constexpr std::array<SKQNamedString, static_cast<int>(EDocumentFormatString::Count)> kDocumentFormatStrings = {{
    {"IDS_UNSUPPORTED_VERSION",
     L"Failed to open this file because it was created in a later version of Ventomap.\n"
     L"Do you want to update Ventomap?"},
    {"IDS_MAP_WAS_RESTORED", L"Your map was corrupted and then restored automatically.\nSome data loss is possible."},
}};

CKQNamedStrings<kDocumentFormatStrings.size()>& DocumentFormatTexts()
{
    // Built on first use, so a lookup works whatever the order in which other static objects are
    // initialised.
    static CKQNamedStrings<kDocumentFormatStrings.size()> texts(kDocumentFormatStrings);
    return texts;
}

}  // namespace

void RegisterDocumentFormatStrings(IQKStringManager& strings)
{
    DocumentFormatTexts().Register(strings);
}

const wchar_t* DocumentFormatString(EDocumentFormatString text)
{
    // The enum value is the row index, so a new enumerator needs its row at the same position.
    return DocumentFormatTexts().Text(static_cast<std::size_t>(text));
}
