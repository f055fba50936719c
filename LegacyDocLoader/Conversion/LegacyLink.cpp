/*
 * Copies a hyperlink into a link record, choosing the record's kind and the source of its text
 * from the link's type number.
 */
#include "LegacyLink.h"

#include <string>

#include "CHyperLink.h"
#include "LegacyText.h"
#include "VORERecords.h"

namespace legacy_link {

bool SetHyperLink(CHyperLink const* link, VORE_HLINK& record)
{
    if (link == nullptr) {
        return false;
    }
    switch (link->m_nType) {
    case 0:
    case 1:
    case 2:
        record.m_nKind = VORE_HLINK::eFile;
        record.m_sUrl = legacy_text::MacRomanToUtf8(link->m_Address);
        break;
    case 3:
        record.m_nKind = VORE_HLINK::eURL;
        record.m_sUrl = legacy_text::MacRomanToUtf8(link->m_Address);
        break;
    case 4:
        record.m_nKind = VORE_HLINK::ePageNumber;
        record.m_sUrl = std::to_string(link->m_nPage);
        break;
    default:
        return false;
    }
    // Reached only for a known type, so on a false return the record is exactly as the caller
    // passed it.
    record.m_bEmpty = false;
    return true;
}

}  // namespace legacy_link
