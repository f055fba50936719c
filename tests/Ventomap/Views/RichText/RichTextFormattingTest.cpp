// The Format menu's text commands on an edited text: toggles follow the
// range's first character, steps and settings change only the range,
// alignment only the paragraphs the range touches.

#include <gtest/gtest.h>

#include "AttributedText.h"
#include "RichTextFormatting.h"

namespace rich_text_formatting_test {

using platform::text::AttributedText;
using platform::text::AttributeRun;
using platform::text::CharacterAttributes;
using platform::text::PlatformString;
using platform::text::TextAlignment;

// Everything but bold keeps its default, so comparing with Bold(true) also shows that no other
// attribute changed.
CharacterAttributes Bold(bool on)
{
    CharacterAttributes a;
    a.bold = on;
    return a;
}

// "one two" with "one" bold.
AttributedText OneBoldTwo()
{
    // The run lengths 3 and 4 add up to the seven characters. The empty last list leaves the
    // paragraph at its default alignment.
    return AttributedText(PlatformString(u"one two"), {{3, Bold(true)}, {4, Bold(false)}}, {});
}

// Adds up the run lengths until the position falls inside one. With runs of 3 and 4, position 3 is
// not below 3 but is below 7, so it belongs to the second run. A position past the end gives
// default attributes and looks like plain text, so the tests must stay inside the string.
CharacterAttributes At(AttributedText const& text, std::size_t at)
{
    std::size_t position = 0;
    for (AttributeRun const& run : text.Runs()) {
        if (at < position + run.length)
            return run.attributes;
        position += run.length;
    }
    return {};
}

TEST(RichTextFormatting, BoldFollowsTheFirstSelectedCharacterAndStaysInTheRange)
{
    AttributedText text = OneBoldTwo();
    // "e t": the first is bold, so all three go plain.
    ASSERT_TRUE(RichTextFormatting::Change(text, 2, 5, ERichTextChange::Bold));
    // The range includes its start but not its end: 2 to 5 is "e t", so character 0 keeps its
    // bold.
    EXPECT_TRUE(At(text, 0).bold);
    EXPECT_FALSE(At(text, 2).bold);
    EXPECT_FALSE(At(text, 4).bold);
    // "two" plain: bold.
    ASSERT_TRUE(RichTextFormatting::Change(text, 4, 7, ERichTextChange::Bold));
    // The first character of 4 to 7 is plain, so this time the toggle turns bold on. The space at
    // 3, just before the range, stays plain.
    EXPECT_TRUE(At(text, 6).bold);
    EXPECT_FALSE(At(text, 3).bold);
    AttributedText const before = text;
    // An empty range returns false and must leave the text equal to what it was, runs included.
    EXPECT_FALSE(RichTextFormatting::Change(text, 3, 3, ERichTextChange::Bold)) << "nothing selected";
    EXPECT_EQ(text, before);
}

TEST(RichTextFormatting, StepsAndSettingsChangeEachCharacterOfTheRange)
{
    struct Case {
        ERichTextChange change;
        // A plain function pointer is enough, because none of the lambdas below captures anything.
        bool (*holds)(CharacterAttributes const&);
    };
    // The size steps show a default of 24 half points: one step up is 26, one down 22, a whole
    // point each way. Spacing moves by 10 twips, half a point, and Raise and Lower by two half
    // points, while Superscript and Subscript go to 8 and -8.
    Case const cases[] = {
        {ERichTextChange::Bigger, [](CharacterAttributes const& a) { return a.halfPoints == 26; }},
        {ERichTextChange::Smaller, [](CharacterAttributes const& a) { return a.halfPoints == 22; }},
        {ERichTextChange::KernNone, [](CharacterAttributes const& a) { return !a.kerning; }},
        {ERichTextChange::KernTighten, [](CharacterAttributes const& a) { return a.spacingTwips == -10; }},
        {ERichTextChange::KernLoosen, [](CharacterAttributes const& a) { return a.spacingTwips == 10; }},
        {ERichTextChange::LigatureNone,
         [](CharacterAttributes const& a) { return a.ligatures == CharacterAttributes::Ligatures::None; }},
        {ERichTextChange::LigatureAll,
         [](CharacterAttributes const& a) { return a.ligatures == CharacterAttributes::Ligatures::All; }},
        {ERichTextChange::Superscript, [](CharacterAttributes const& a) { return a.baselineHalfPoints == 8; }},
        {ERichTextChange::Subscript, [](CharacterAttributes const& a) { return a.baselineHalfPoints == -8; }},
        {ERichTextChange::Raise, [](CharacterAttributes const& a) { return a.baselineHalfPoints == 2; }},
        {ERichTextChange::Lower, [](CharacterAttributes const& a) { return a.baselineHalfPoints == -2; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        // Made anew for each case, so that steps such as Bigger and Smaller do not add up.
        AttributedText text = OneBoldTwo();
        ASSERT_TRUE(RichTextFormatting::Change(text, 4, 7, c.change));
        EXPECT_TRUE(c.holds(At(text, 4)));
        EXPECT_TRUE(c.holds(At(text, 6)));
        EXPECT_EQ(At(text, 0), Bold(true)) << "outside the range nothing changes";
        EXPECT_EQ(text.String().Units(), u"one two");
    }
    AttributedText text = OneBoldTwo();
    RichTextFormatting::Change(text, 0, 7, ERichTextChange::Superscript);
    RichTextFormatting::Change(text, 0, 7, ERichTextChange::KernLoosen);
    RichTextFormatting::Change(text, 0, 7, ERichTextChange::BaselineDefault);
    RichTextFormatting::Change(text, 0, 7, ERichTextChange::KernDefault);
    // Comparing whole texts also checks that the bold on "one" survived and that the runs came
    // back to the same two.
    EXPECT_EQ(text, OneBoldTwo()) << "Use Default undoes the baseline and the spacing";
}

TEST(RichTextFormatting, PastedStyleCarriesFontAndColour)
{
    AttributedText text = OneBoldTwo();
    CharacterAttributes styled;
    styled.fontName = u"Times";
    styled.foreground = 0x0000FF;
    // Just "one" has the font and colour; "two" is plain and receives them below.
    text = AttributedText(text.String(), {{3, styled}, {4, Bold(false)}}, {});
    std::optional<CharacterAttributes> const copied = RichTextFormatting::StyleAt(text, 0, 3);
    ASSERT_TRUE(copied);
    ASSERT_TRUE(RichTextFormatting::PasteStyle(text, 4, 7, *copied));
    EXPECT_EQ(At(text, 5).fontName, u"Times");
    EXPECT_EQ(At(text, 5).foreground, 0x0000FFu);
    // The caret at 3 stands behind the last "e" of "one", which still has the copied style, as the
    // paste changed only 4 to 7.
    EXPECT_EQ(RichTextFormatting::StyleAt(text, 3, 3), styled) << "a caret takes the character before it";
    // An empty text has no character to take a style from, so the result is empty and not a
    // default style.
    EXPECT_FALSE(RichTextFormatting::StyleAt(AttributedText(), 0, 0));
}

TEST(RichTextFormatting, AlignmentGoesToTheParagraphsTheRangeTouches)
{
    using A = TextAlignment;
    struct Case {
        std::size_t from;
        std::size_t to;
        std::vector<A> want;
    };
    // "ab\ncd\nef": paragraphs at 0, 3 and 6.
    Case const cases[] = {
        {4, 4, {A::Left, A::Center, A::Left}},
        {1, 4, {A::Center, A::Center, A::Left}},
        // Ending right after a line feed ends in the paragraph it closes.
        {0, 3, {A::Center, A::Left, A::Left}},
        {8, 8, {A::Left, A::Left, A::Center}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to);
        // A single run of all eight characters, so the checks below can tell whether aligning
        // splits runs or drops attributes.
        AttributedText text(PlatformString(u"ab\ncd\nef"), {{8, Bold(true)}}, {});
        // Unlike Change, Align accepts an empty range and takes the paragraph the caret is in: 4
        // lies in "cd", and 8, the end of the text, still belongs to "ef".
        ASSERT_TRUE(RichTextFormatting::Align(text, c.from, c.to, A::Center));
        EXPECT_EQ(text.Alignments(), c.want);
        EXPECT_EQ(text.Runs().size(), 1u);
        EXPECT_TRUE(text.Runs().front().attributes.bold);
    }
}

TEST(RichTextFormatting, FontFeaturesSayWhatDiffersFromTheFont)
{
    CharacterAttributes a;
    // A default style asks for nothing, so the string is empty.
    EXPECT_EQ(RichTextFormatting::FontFeatures(a), "");
    a.kerning = false;
    a.ligatures = CharacterAttributes::Ligatures::None;
    // Turning ligatures off names both liga and clig, or the contextual ones would stay on.
    EXPECT_EQ(RichTextFormatting::FontFeatures(a), "kern 0, liga 0, clig 0");
    a.kerning = true;
    a.ligatures = CharacterAttributes::Ligatures::All;
    // Kerning is back to the default and drops out of the string. All adds just dlig, since
    // standard ligatures are on by default.
    EXPECT_EQ(RichTextFormatting::FontFeatures(a), "dlig 1");
}

}  // namespace rich_text_formatting_test
