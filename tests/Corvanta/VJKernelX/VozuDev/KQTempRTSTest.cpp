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
            pOuter = outer.GetService();
            pInner = inner.GetService();
            EXPECT_EQ(CKQTempRTS::GetBorrowerCount(), 2);
        }
    }
    EXPECT_NE(pOuter, pInner);
    EXPECT_EQ(CountsOfRichText().made, 2);
    EXPECT_EQ(CKQTempRTS::GetBorrowerCount(), 0);

    CKQTempRTS again;
    EXPECT_EQ(again.GetService(), pOuter);
    EXPECT_EQ(CountsOfRichText().made, 2) << "no service is made for a borrower the pool can serve";
    EXPECT_EQ(CKQTempRTS::GetPoolSize(), 2u);
    EXPECT_FALSE(CKQTempRTS::ClearPool()) << "refused while a borrower holds a service";
}

// Without a factory the pool still hands out a service that reads titles.
TEST(KQTempRTS, WithoutAFactoryBorrowersGetAPlainTextService)
{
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

TEST(KQPlainTextRTS, KeepsCharactersBeyondTheBasicPlaneWhole)
{
    CKQPlainTextRTS service;
    std::wstring const sSplit = {L'a', static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
    service.SetText(sSplit);
    EXPECT_EQ(service.GetText(false), sSplit);
    service.SetText(std::wstring{L'a', static_cast<wchar_t>(0x1F600)});
    EXPECT_EQ(service.GetText(false), sSplit) << "a whole code point becomes its surrogate pair";
}

}  // namespace
}  // namespace kernel_test
