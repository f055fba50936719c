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

struct Style {
    bool bold;
    bool italic;
    int spacingTwips;
};

AttributedText StyledText(std::u16string const& characters, std::u16string const& font, int halfPoints,
                          Style const& style)
{
    CharacterAttributes attributes;
    attributes.fontName = font;
    attributes.halfPoints = halfPoints;
    attributes.bold = style.bold;
    attributes.italic = style.italic;
    attributes.spacingTwips = style.spacingTwips;
    return AttributedText(PlatformString(characters), {{characters.size(), attributes}}, {TextAlignment::Left});
}

std::string Described(std::u16string const& characters, std::u16string const& font, int halfPoints,
                      Style const& style)
{
    return PlatformString(font).ToUtf8() + " " + std::to_string(halfPoints) + " half-points" +
           (style.bold ? " bold" : "") + (style.italic ? " italic" : "") + " spaced " +
           std::to_string(style.spacingTwips) + ": " + PlatformString(characters).ToUtf8();
}

// A paragraph measured without a width and laid out again at that width
// stays on its one line: the case the fuzzer found (letters spaced apart,
// a Hangul syllable the face lacks), then faces, sizes and styles, with
// characters other fonts or no font draw.
TEST(RichTextLayout, ATextMeasuredUnwrappedStaysOnItsLineAtItsWidth)
{
    AttributedText const found = StyledText(u"pard\uAF0A", u"Liberation Serif", 2, {false, true, 89});
    RichTextLayout const natural(found, 0);
    RichTextLayout const boxed(found, natural.Size().Width());
    EXPECT_EQ(boxed.LineCount(), 1);
    EXPECT_EQ(boxed.Size().Width(), natural.Size().Width());

    std::u16string const fonts[] = {u"DejaVu Sans", u"Liberation Sans", u"Liberation Serif"};
    std::u16string const texts[] = {u"pard\uAF0A", u"ab \uAF0A\uAF0B cd", u"x\uE000y z", u"word \U0010FFFD more",
                                    u"\u0395\u03BB\u03BB\u03AC\u03B4\u03B1 \u6F22\u5B57 text"};
    Style const styles[] = {{false, false, 0}, {false, true, 0},  {true, false, 0},  {false, true, 5},
                            {true, true, 20},   {false, false, 89}, {false, true, -30}};
    for (std::u16string const& font : fonts) {
        for (std::u16string const& characters : texts) {
            for (int halfPoints : {2, 17, 24}) {
                for (Style const& style : styles) {
                    AttributedText const text = StyledText(characters, font, halfPoints, style);
                    RichTextLayout const measured(text, 0);
                    RichTextLayout const again(text, measured.Size().Width());
                    ASSERT_EQ(again.LineCount(), 1) << Described(characters, font, halfPoints, style);
                    EXPECT_EQ(again.Size().Width(), measured.Size().Width())
                        << Described(characters, font, halfPoints, style);
                }
            }
        }
    }
}

// Letters spaced apart wrap as others do: a paragraph wider than the
// width breaks, and laid out again at its measured width breaks where it
// broke.
TEST(RichTextLayout, LetterSpacedTextsWrapAndKeepTheirLines)
{
    std::u16string const characters = u"pard\uAF0A and more words \uAF0A\uAF0A here, then the rest";
    for (std::u16string const font : {u"DejaVu Sans", u"Liberation Serif"}) {
        for (int spacingTwips : {5, 20, 89}) {
            Style const style{false, true, spacingTwips};
            AttributedText const text = StyledText(characters, font, 17, style);
            double const natural = RichTextLayout(text, 0).Size().Width();
            EXPECT_GT(RichTextLayout(text, natural - 1).LineCount(), 1) << Described(characters, font, 17, style);
            for (double width = 6; width < natural; width += natural / 23) {
                RichTextLayout const measured(text, width);
                RichTextLayout const again(text, measured.Size().Width());
                ASSERT_EQ(again.LineStarts(), measured.LineStarts())
                    << Described(characters, font, 17, style) << " at " << width;
                EXPECT_LE(measured.Size().Width(), width);
            }
        }
    }
}

// Wrapped lines are shaped again where they are cut: pairs of letters that
// kern or join lose it there, letters that join take other forms. Laid
// out again at its measured width, such a text still keeps its lines.
TEST(RichTextLayout, TextsShapedAgainWhereCutKeepTheirLines)
{
    std::u16string const fonts[] = {u"DejaVu Sans", u"Liberation Sans", u"Liberation Serif"};
    std::u16string const texts[] = {
        u"office fluffy affine Waffle AVATAR To Ty Yo LT P. F, difficult official",
        u"\u7974\u6570\u652D\u676E \u0627\u0644\u0639\u0631\u0628\u064A\u0629 sw\u7B05\u7472\u6977 e\uA463\u0501",
    };
    for (std::u16string const& font : fonts) {
        for (std::u16string const& characters : texts) {
            for (int halfPoints : {2, 17, 24}) {
                AttributedText const text = TextIn(characters, font, halfPoints);
                for (double width = 3; width < 300; width += 1.91) {
                    RichTextLayout const measured(text, width);
                    RichTextLayout const again(text, measured.Size().Width());
                    ASSERT_EQ(again.LineStarts(), measured.LineStarts())
                        << Described(characters, font, halfPoints, {false, false, 0}) << " at " << width;
                    EXPECT_LE(measured.Size().Width(), width);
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

namespace rich_text_layout_test {

// Runs of very different sizes on one line, the small one in italic and
// drawn from a fallback font: measured on one line, laid out at that width,
// one line still.
TEST(RichTextLayout, RunsOfMixedSizesMeasuredOnOneLineStayOnIt)
{
    std::u16string const bigs[] = {u"pfr", u"pard", u"Wo", u"fi"};
    std::u16string const smalls[] = {u"\uAF0A", u"\u7974", u"x", u"\u0627\u0644"};
    std::u16string const fonts[] = {u"Times", u"DejaVu Sans", u"Liberation Serif"};
    for (std::u16string const& font : fonts) {
        for (std::u16string const& big : bigs) {
            for (std::u16string const& small : smalls) {
                for (int smallHalfPoints : {1, 2, 3, 5}) {
                    CharacterAttributes large;
                    large.fontName = font;
                    large.halfPoints = 24;
                    CharacterAttributes tiny = large;
                    tiny.halfPoints = smallHalfPoints;
                    tiny.italic = true;
                    AttributedText const text(PlatformString(big + small),
                                              {{big.size(), large}, {small.size(), tiny}}, {TextAlignment::Left});
                    RichTextLayout const measured(text, 0);
                    RichTextLayout const boxed(text, measured.Size().Width());
                    EXPECT_EQ(boxed.LineStarts(), measured.LineStarts())
                        << "font " << std::string(font.begin(), font.end()) << " size " << smallHalfPoints << " width "
                        << measured.Size().Width() << " big " << std::string(big.begin(), big.end());
                }
            }
        }
    }
}

}  // namespace rich_text_layout_test
