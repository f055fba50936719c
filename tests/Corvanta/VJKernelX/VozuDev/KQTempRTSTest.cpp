/*
 * Checks the pool that lends rich text services to short-lived borrowers, and the plain text
 * service used when no factory is installed. The pool is static and outlives both borrowers and
 * tests, so tests that depend on its content clear it first, which works only while nothing is
 * borrowed. PlainText is held to the service's own reading, though it skips the service for
 * ordinary text.
 */
#include "CountingRichText.h"
#include "KQPlainTextRTS.h"
#include "KQTempRTS.h"

#include <gtest/gtest.h>

namespace kernel_test {
namespace {

TEST(KQTempRTS, BorrowersNestLikeAStackAndReuseThePool)
{
    CountingRichTextScope factory;
    IQKRichTextService* pOuter = nullptr;
    IQKRichTextService* pInner = nullptr;
    {
        CKQTempRTS outer;
        EXPECT_EQ(CountsOfRichText().made, 1) << "the first borrower makes exactly one service";
        {
            CKQTempRTS inner;
            // The pointers are kept for comparison only, after both borrowers have returned their
            // services.
            pOuter = outer.GetService();
            pInner = inner.GetService();
            EXPECT_EQ(CKQTempRTS::GetBorrowerCount(), 2);
        }
    }
    EXPECT_NE(pOuter, pInner);
    EXPECT_EQ(CountsOfRichText().made, 2);
    EXPECT_EQ(CKQTempRTS::GetBorrowerCount(), 0);

    CKQTempRTS again;
    // Borrowing starts again from the first slot, so the lone borrower gets the service that outer
    // had, while the pool still holds two.
    EXPECT_EQ(again.GetService(), pOuter);
    EXPECT_EQ(CountsOfRichText().made, 2) << "no service is made for a borrower the pool can serve";
    EXPECT_EQ(CKQTempRTS::GetPoolSize(), 2u);
    EXPECT_FALSE(CKQTempRTS::ClearPool()) << "refused while a borrower holds a service";
}

// Without a factory the pool still hands out a service that reads titles.
TEST(KQTempRTS, WithoutAFactoryBorrowersGetAPlainTextService)
{
    // A service left by an earlier test could otherwise be lent out here in place of a plain one.
    ASSERT_TRUE(CKQTempRTS::ClearPool());
    IQKRichTextService::SetFactory(nullptr);
    {
        CKQTempRTS rts;
        ASSERT_NE(rts.GetService(), nullptr);
        rts.SetText(L"{\\rtf1\\ansi {\\b Bold} and \\u233? plain}");
        EXPECT_EQ(rts.GetText(false), L"Bold and \u00e9 plain");
        rts.SetText(L"Plain title");
        EXPECT_EQ(rts.GetText(false), L"Plain title");
        std::wstring const sRtf = rts.GetText(true);
        EXPECT_EQ(sRtf.rfind(L"{\\rtf", 0), 0u) << "a plain text comes back as RTF";
        rts.SetText(sRtf);
        EXPECT_EQ(rts.GetText(false), L"Plain title");
    }
    // A factory installed later takes the plain service's slot.
    {
        CountingRichTextScope factory;
        CKQTempRTS rts;
        EXPECT_NE(dynamic_cast<CountingRichText*>(rts.GetService()), nullptr);
    }
}

// A stored text reads as the pooled service reads it, whether or not a
// service is borrowed for it.
TEST(KQTempRTS, PlainTextOfAStoredTextIsWhatTheServiceReads)
{
    ASSERT_TRUE(CKQTempRTS::ClearPool());
    IQKRichTextService::SetFactory(nullptr);
    // Built from single characters, because a string made from a literal would end at the NUL.
    std::wstring const sNul = {L'a', L'\0', L'b'};
    std::wstring const sPair = {L'a', static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
    struct Case {
        std::wstring stored;
        std::wstring plain;
    };
    // Only text that opens with a complete RTF header is decoded: one without its version digit,
    // or with a space before it, is kept as it stands. U+1F600 becomes D83D DE00, the pair that
    // sPair holds.
    Case const aCases[] = {
        {L"A note of a few words", L"A note of a few words"},
        {L"Caf\u00e9 \u4e2d\u6587\r\nline\ttab", L"Caf\u00e9 \u4e2d\u6587\r\nline\ttab"},
        {L"{\\rtf", L"{\\rtf"},
        {L" {\\rtf1 x}", L" {\\rtf1 x}"},
        {L"{\\rtf1\\ansi {\\b Bold} and \\u233? plain}", L"Bold and \u00e9 plain"},
        {sNul, sNul},
        {sPair, sPair},
        {std::wstring{L'a', static_cast<wchar_t>(0x1F600)}, sPair},
        {L"", L""},
    };
    for (Case const& c : aCases) {
        CKQPlainTextRTS service;
        service.SetText(c.stored);
        // The table is checked against the service first, so a shortcut in PlainText cannot drift
        // from it unnoticed.
        EXPECT_EQ(service.GetText(false), c.plain) << "the table holds what the plain service reads";
        EXPECT_EQ(CKQTempRTS::PlainText(c.stored), c.plain);
    }
}

TEST(KQTempRTS, APlainTextBorrowsNoService)
{
    CountingRichTextScope factory;
    EXPECT_EQ(CKQTempRTS::PlainText(L"Topic 12"), L"Topic 12");
    EXPECT_EQ(CountsOfRichText().made, 0);
    EXPECT_EQ(CountsOfRichText().texts, 0);
    EXPECT_EQ(CKQTempRTS::PlainText(L"{\\rtf1 Topic 12}"), L"Topic 12");
    EXPECT_EQ(CountsOfRichText().texts, 1) << "RTF is read by the service";
    // The counts add up over the test, so the second text read is this one; its result does not
    // matter here.
    CKQTempRTS::PlainText(std::wstring{L'a', L'\0'});
    EXPECT_EQ(CountsOfRichText().texts, 2) << "a text with NUL is read by the service";
}

TEST(KQPlainTextRTS, KeepsCharactersBeyondTheBasicPlaneWhole)
{
    CKQPlainTextRTS service;
    std::wstring const sSplit = {L'a', static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
    // The two halves must stay as they are, neither joined nor dropped.
    service.SetText(sSplit);
    EXPECT_EQ(service.GetText(false), sSplit);
    service.SetText(std::wstring{L'a', static_cast<wchar_t>(0x1F600)});
    EXPECT_EQ(service.GetText(false), sSplit) << "a whole code point becomes its surrogate pair";
}

}  // namespace
}  // namespace kernel_test
