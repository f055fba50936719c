#include "RichTextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RichTextFonts.h"

namespace rich_text_layout_test {

using platform::text::AttributedText;
using platform::text::CharacterAttributes;
using platform::text::PlatformString;
using platform::text::TextAlignment;

AttributedText TextIn(std::u16string const& characters, std::u16string const& font, int halfPoints)
{
    CharacterAttributes attributes;
    attributes.fontName = font;
    attributes.halfPoints = halfPoints;
    return AttributedText(PlatformString(characters), {{characters.size(), attributes}}, {TextAlignment::Left});
}

// Laid out again at its measured width, a text keeps its lines: at every
// wrap width, in the installed faces, also where a character is one that
// no installed font has (private use: drawn as a box wider than most
// letters) and where a line needed the tolerance to fit.
TEST(RichTextLayout, LaidOutAgainAtItsMeasuredWidthKeepsItsLines)
{
    std::u16string const fonts[] = {u"DejaVu Sans", u"Liberation Sans", u"Liberation Serif"};
    std::u16string const texts[] = {
        u"alpha beta \uE000\uE001 gamma delta epsilon zeta eta theta iota kappa",
        u"word \U0010FFFD more words \U0010FFFD here",
        u"Gather the requirements of every team, weigh the costs",
    };
    for (std::u16string const& font : fonts) {
        for (std::u16string const& characters : texts) {
            for (int halfPoints : {20, 24, 27}) {
                AttributedText const text = TextIn(characters, font, halfPoints);
                // The first three hold a line that fits only within the tolerance.
                std::vector<double> widths = {20.0, 23.33, 29.25};
                for (double width = 3; width < 160; width += 1.37) widths.push_back(width);
                for (double width : widths) {
                    RichTextLayout const measured(text, width);
                    RichTextLayout const again(text, measured.Size().Width());
                    ASSERT_EQ(again.LineStarts(), measured.LineStarts())
                        << PlatformString(font).ToUtf8() << " " << halfPoints << " at " << width << ": "
                        << PlatformString(characters).ToUtf8();
                    EXPECT_LE(measured.Size().Width(), width);
                    EXPECT_EQ(again.Size().Height(), measured.Size().Height());
                }
            }
        }
    }
}

// A thread's own fonts find the same faces for a character no font has,
// so a size measured ahead holds the lines the main thread lays out.
TEST(RichTextLayout, AThreadsOwnFontsMeasureAsTheSharedOnes)
{
    RichTextFonts own;
    AttributedText const text = TextIn(u"alpha \uE000 beta \U0010FFFD gamma delta", u"Liberation Sans", 24);
    for (double width : {5.0, 20.0, 47.5, 90.0, 0.0}) {
        RichTextLayout const ahead(text, width, own);
        RichTextLayout const shared(text, width);
        EXPECT_EQ(ahead.Size().Width(), shared.Size().Width()) << width;
        EXPECT_EQ(ahead.LineStarts(), shared.LineStarts()) << width;
    }
}

}  // namespace rich_text_layout_test
