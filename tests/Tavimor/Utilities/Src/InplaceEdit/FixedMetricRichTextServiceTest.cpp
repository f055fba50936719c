/*
 * Checks a text service that measures without fonts: characters share one width and lines one
 * height, so expected sizes can be worked out by hand. The tests cover wrapping, plain text taken
 * from RTF, the limits of a selection, and creation through the factory.
 */
#include "FixedMetricRichTextService.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct FixedMetricCase {
    std::wstring text;
    double maxWidth;
    double width;
    double height;
};

// 10 wide, 20 high.
TEST(FixedMetricRichTextService, MeasuresCharactersAndLines)
{
    FixedMetricRichTextService const service(10, 20);
    // A maxWidth of 0 means no wrapping. At 35, three characters of width 10 fit, so eight
    // characters take three lines: 30 wide and 60 high. At 5 none would fit, but one is placed on
    // each line, giving eight lines and 160. The RTF case measures only its visible text, "bold"
    // above "x".
    FixedMetricCase const cases[] = {
        {L"", 0, 0, 20},
        {L"abc", 0, 30, 20},
        {L"abc", 227, 30, 20},
        {L"abcdefgh", 35, 30, 60},          // three a line
        {L"abcdefgh", 5, 10, 160},          // never fewer than one a line
        {L"ab\ncdef", 0, 40, 40},
        {L"ab\n", 0, 20, 40},               // a trailing line feed starts a line
        {L"a\U0001F600b", 0, 30, 20},       // a pair is one character
        {L"{\\rtf1 {\\b bold}\\par x}", 0, 40, 40},
    };
    for (FixedMetricCase const& c : cases) {
        TQKSize<double> const size = service.Measure(c.text, c.maxWidth);
        EXPECT_EQ(size.Width(), c.width) << c.text.size() << " " << c.maxWidth;
        EXPECT_EQ(size.Height(), c.height) << c.text.size() << " " << c.maxWidth;
    }
}

TEST(FixedMetricRichTextService, ServesThroughTheFactory)
{
    FixedMetricServiceFactory const factory(7, 14);
    std::unique_ptr<IQKRichTextService> const service(IQKRichTextService::Create(nullptr, false, true, true));
    ASSERT_NE(service, nullptr);
    service->SetText(L"{\\rtf1 Hello\\par}");
    EXPECT_EQ(service->GetText(false), L"Hello\n");
    // The paragraph mark becomes a line feed and is counted: 5 + 1.
    EXPECT_EQ(service->GetTextLength(), 6);
    TQKSize<double> size;
    EXPECT_EQ(service->GetTextDim(size, L"Hello", 0), 1);
    EXPECT_EQ(size.Width(), 35);
    EXPECT_EQ(size.Height(), 14);

    service->SetText(L"0123456789");
    auto* fixed = dynamic_cast<FixedMetricRichTextService*>(service.get());
    ASSERT_NE(fixed, nullptr);
    // An end of -1 means the end of the text, here 10. An end beyond the text, such as 20 below,
    // is cut to the same value.
    service->SetSel(3, -1);
    EXPECT_EQ(fixed->Selection(), std::make_pair(3, 10));
    // The second number is not an end position as it is in SetSel: 5 and 2 select from 5 to 8.
    EXPECT_TRUE(service->SelText(5, 2));
    EXPECT_EQ(fixed->Selection(), std::make_pair(5, 8));
    service->SetSel(8, 20);
    EXPECT_EQ(fixed->Selection(), std::make_pair(8, 10));
}

TEST(IQKRichTextServiceTest, KillFontAndColorInfoFreesAndEmpties)
{
    FixedMetricRichTextService service(1, 1);
    // The blocks are handed over together with the list, so the test deletes nothing itself.
    IQKRichTextService::FontInfoList list{new QKRTFTextBlockFontInfo, new QKRTFTextBlockFontInfo};
    service.KillFontAndColorInfo(list);
    EXPECT_TRUE(list.empty());
}

}  // namespace
