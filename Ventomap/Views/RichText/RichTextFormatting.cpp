/*
 * Edits the formatting of an attributed text and leaves its characters alone. The character
 * changes cut their range to the text, refuse an empty one, and go through ChangeRange, which
 * splits the runs at the range's ends and puts a newly built text in place of the old. Change
 * first turns its command into a function on one run's attributes, while ChangeEach and PasteStyle
 * bring their own. Align works on the list of paragraph alignments instead and keeps the runs.
 * References into the runs hold only until the text is replaced.
 */
#include "RichTextFormatting.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using platform::text::AttributedText;
using platform::text::AttributeRun;
using platform::text::CharacterAttributes;
using platform::text::TextAlignment;

namespace rich_text_formatting {

using Ligatures = CharacterAttributes::Ligatures;

// Each run's part inside the range is changed; the parts outside keep
// their attributes.
void ChangeRange(AttributedText& text, std::size_t from, std::size_t to,
                 std::function<void(CharacterAttributes&)> const& change)
{
    std::vector<AttributeRun> runs;
    // Only the runs holding the range's two ends can split, and each end adds at most one run.
    runs.reserve(text.Runs().size() + 2);
    std::size_t position = 0;
    for (AttributeRun const& run : text.Runs()) {
        std::size_t const end = position + run.length;
        // Clamping both ends to the run gives up to three pieces, and a run outside the range
        // stays whole. With runs of 4 and 6 and the range 2 to 7, the pieces are 2 kept, 2
        // changed, 3 changed and 3 kept.
        std::size_t const inFrom = std::clamp(from, position, end);
        std::size_t const inTo = std::clamp(to, position, end);
        if (inFrom > position)
            runs.push_back({inFrom - position, run.attributes});
        if (inTo > inFrom) {
            CharacterAttributes changed = run.attributes;
            change(changed);
            runs.push_back({inTo - inFrom, std::move(changed)});
        }
        if (end > inTo)
            runs.push_back({end - inTo, run.attributes});
        position = end;
    }
    // The new text is complete before the old one goes, so a change may read the old runs until
    // here.
    text = AttributedText(text.String(), std::move(runs), text.Alignments());
}

// The attributes of the run that covers a position, or the last run's for a position at or past
// the end. The text must have at least one run, and the reference points into it.
CharacterAttributes const& FirstOf(AttributedText const& text, std::size_t at)
{
    std::size_t position = 0;
    for (AttributeRun const& run : text.Runs()) {
        if (at < position + run.length)
            return run.attributes;
        position += run.length;
    }
    return text.Runs().back().attributes;
}

// A point at a time, as the font panel's size steps go, within the sizes
// a text can hold.
void StepSize(CharacterAttributes& a, int halfPoints)
{
    // The floor of 2 is one point: 24 steps up to 26, while 3 steps down to 2, not 1.
    a.halfPoints = std::clamp(a.halfPoints + halfPoints, 2, CharacterAttributes::kMaxHalfPoints);
}

// Superscript and subscript go a third of the font's size up or down.
int ScriptStep(CharacterAttributes const& a)
{
    // Whole division: 24 gives 8. At least 1, so that even a size of 2 moves.
    return std::max(1, a.halfPoints / 3);
}

}  // namespace rich_text_formatting

bool RichTextFormatting::Change(AttributedText& text, std::size_t from, std::size_t to, ERichTextChange change)
{
    using namespace rich_text_formatting;
    to = std::min(to, text.Length());
    if (from >= to)
        return false;
    CharacterAttributes const& first = FirstOf(text, from);
    std::function<void(CharacterAttributes&)> apply;
    // Every command needs a case here: an empty function would throw when called below.
    switch (change) {
    case ERichTextChange::Bold:
        // The new state is worked out once and captured by value, so a mixed range becomes
        // uniform: if its first character is bold, all of it turns plain.
        apply = [on = !first.bold](CharacterAttributes& a) { a.bold = on; };
        break;
    case ERichTextChange::Italic:
        apply = [on = !first.italic](CharacterAttributes& a) { a.italic = on; };
        break;
    case ERichTextChange::Underline:
        apply = [on = !first.underline](CharacterAttributes& a) { a.underline = on; };
        break;
    case ERichTextChange::Bigger:
        // Each run steps from its own size, so a range of mixed sizes stays mixed.
        apply = [](CharacterAttributes& a) { StepSize(a, 2); };
        break;
    case ERichTextChange::Smaller:
        apply = [](CharacterAttributes& a) { StepSize(a, -2); };
        break;
    case ERichTextChange::LigatureNone:
        apply = [](CharacterAttributes& a) { a.ligatures = Ligatures::None; };
        break;
    case ERichTextChange::LigatureDefault:
        apply = [](CharacterAttributes& a) { a.ligatures = Ligatures::Default; };
        break;
    case ERichTextChange::LigatureAll:
        apply = [](CharacterAttributes& a) { a.ligatures = Ligatures::All; };
        break;
    case ERichTextChange::KernNone:
        apply = [](CharacterAttributes& a) {
            a.kerning = false;
            a.spacingTwips = 0;
        };
        break;
    case ERichTextChange::KernDefault:
        apply = [](CharacterAttributes& a) {
            a.kerning = true;
            a.spacingTwips = 0;
        };
        break;
    case ERichTextChange::KernTighten:
        apply = [](CharacterAttributes& a) { a.spacingTwips -= kSpacingStep; };
        break;
    case ERichTextChange::KernLoosen:
        apply = [](CharacterAttributes& a) { a.spacingTwips += kSpacingStep; };
        break;
    case ERichTextChange::BaselineDefault:
        apply = [](CharacterAttributes& a) { a.baselineHalfPoints = 0; };
        break;
    case ERichTextChange::Superscript:
        // Added to the present offset: at size 24, two of these raise by 16, and one Subscript
        // takes 8 back.
        apply = [](CharacterAttributes& a) { a.baselineHalfPoints += ScriptStep(a); };
        break;
    case ERichTextChange::Subscript:
        apply = [](CharacterAttributes& a) { a.baselineHalfPoints -= ScriptStep(a); };
        break;
    case ERichTextChange::Raise:
        apply = [](CharacterAttributes& a) { a.baselineHalfPoints += kBaselineStep; };
        break;
    case ERichTextChange::Lower:
        apply = [](CharacterAttributes& a) { a.baselineHalfPoints -= kBaselineStep; };
        break;
    }
    // The offsets add up over repeated commands, so they are held to the largest size either way
    // after each one.
    ChangeRange(text, from, to, [&apply](CharacterAttributes& a) {
        apply(a);
        a.baselineHalfPoints =
            std::clamp(a.baselineHalfPoints, -CharacterAttributes::kMaxHalfPoints, CharacterAttributes::kMaxHalfPoints);
    });
    // True for any range that isn't empty, even if the sizes were already at their limit.
    return true;
}

bool RichTextFormatting::ChangeEach(AttributedText& text, std::size_t from, std::size_t to,
                                    std::function<void(CharacterAttributes&)> const& change)
{
    to = std::min(to, text.Length());
    if (from >= to)
        return false;
    // The change is called once for each run touched, not once for each character.
    rich_text_formatting::ChangeRange(text, from, to, change);
    return true;
}

std::optional<CharacterAttributes> RichTextFormatting::StyleAt(AttributedText const& text, std::size_t from,
                                                               std::size_t to)
{
    if (text.Length() == 0)
        return std::nullopt;
    // In a text of 5 units, a caret at 5 or beyond reads unit 4, and one at 0 reads unit 0.
    from = std::min(from, text.Length());
    if (from < std::min(to, text.Length()))
        return rich_text_formatting::FirstOf(text, from);
    return rich_text_formatting::FirstOf(text, from > 0 ? from - 1 : 0);
}

bool RichTextFormatting::PasteStyle(AttributedText& text, std::size_t from, std::size_t to,
                                    CharacterAttributes const& style)
{
    to = std::min(to, text.Length());
    if (from >= to)
        return false;
    rich_text_formatting::ChangeRange(text, from, to, [&style](CharacterAttributes& a) { a = style; });
    return true;
}

bool RichTextFormatting::Align(AttributedText& text, std::size_t from, std::size_t to, TextAlignment alignment)
{
    // A view into the text's own string, so it must not be used once the text is replaced below.
    std::u16string_view const units = text.String().Units();
    from = std::min(from, units.size());
    // An end before the start becomes the start, which leaves a caret.
    to = std::clamp(to, from, units.size());
    // A paragraph's index is the number of line feeds before the position: in "ab\ncd", 2 lies in
    // paragraph 0 and 3 in paragraph 1.
    auto paragraphOf = [&units](std::size_t at) {
        return static_cast<std::size_t>(std::count(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(at), u'\n'));
    };
    std::size_t const first = paragraphOf(from);
    // A range that ends right after a line feed ends in the paragraph it
    // closes.
    std::size_t const last = to > from && units[to - 1] == u'\n' ? paragraphOf(to - 1) : paragraphOf(to);
    std::vector<TextAlignment> alignments = text.Alignments();
    bool changed = false;
    for (std::size_t paragraph = first; paragraph <= last && paragraph < alignments.size(); ++paragraph) {
        changed = changed || alignments[paragraph] != alignment;
        alignments[paragraph] = alignment;
    }
    // Paragraphs that all have the alignment already leave the text as it is, and the result is
    // false.
    if (changed)
        text = AttributedText(text.String(), text.Runs(), std::move(alignments));
    return changed;
}

std::string RichTextFormatting::FontFeatures(CharacterAttributes const& attributes)
{
    std::string features;
    auto add = [&features](char const* feature) {
        if (!features.empty())
            features += ", ";
        features += feature;
    };
    // Only departures from the defaults are named. Kerning off with no ligatures gives "kern 0,
    // liga 0, clig 0".
    if (!attributes.kerning)
        add("kern 0");
    if (attributes.ligatures == CharacterAttributes::Ligatures::None)
        add("liga 0, clig 0");
    else if (attributes.ligatures == CharacterAttributes::Ligatures::All)
        add("dlig 1");
    return features;
}
