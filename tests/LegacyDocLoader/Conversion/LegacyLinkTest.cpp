/*
 * Runs the hyperlink conversion over the link types and compares the return value with the empty
 * flag, kind and address of the record it fills.
 */
#include "LegacyLink.h"

#include <gtest/gtest.h>

#include "CHyperLink.h"
#include "VORERecords.h"

namespace {

struct LinkCase {
    int type;
    char const* address;
    int page;
    bool stored;
    int kind;
    char const* url;
};

TEST(HyperLinkConversion, KindsBecomeTheRecordsKinds)
{
    // Types 0 to 2 become file links, 3 a URL and 4 a page number written as text, with the
    // address ignored. MacRoman bytes in an address turn into UTF-8.
    LinkCase const cases[] = {
        {0, "Plan.wqd", -1, true, VORE_HLINK::eFile, "Plan.wqd"},
        {1, "/Users/a/Kl\x8A" "rung.txt", -1, true, VORE_HLINK::eFile, "/Users/a/Kl\xC3\xA4rung.txt"},
        {2, "Notes", -1, true, VORE_HLINK::eFile, "Notes"},
        {3, "http://example.org/caf\x8E", -1, true, VORE_HLINK::eURL, "http://example.org/caf\xC3\xA9"},
        {4, "ignored", 3, true, VORE_HLINK::ePageNumber, "3"},
        {-1, "broken", 2, false, VORE_HLINK::eURL, ""},
        {7, "unknown", 2, false, VORE_HLINK::eURL, ""},
    };
    for (LinkCase const& item : cases) {
        CHyperLink link;
        link.m_nType = item.type;
        link.m_Address = item.address;
        link.m_nPage = item.page;
        // A new record for each case, so that nothing left by an earlier link can pass for the
        // result of a rejected type.
        VORE_HLINK record;
        EXPECT_EQ(legacy_link::SetHyperLink(&link, record), item.stored) << item.type;
        EXPECT_EQ(record.m_bEmpty, !item.stored) << item.type;
        EXPECT_EQ(record.m_nKind, item.kind) << item.type;
        EXPECT_EQ(record.m_sUrl, item.url) << item.type;
    }
    VORE_HLINK record;
    EXPECT_FALSE(legacy_link::SetHyperLink(nullptr, record));
    EXPECT_TRUE(record.m_bEmpty);
}

}  // namespace
