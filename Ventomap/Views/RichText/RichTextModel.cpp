/*
 * Holds an attributed text and a selection counted in UTF-16 units, and reads or changes the
 * formatting of the selected characters. The font getters report the first selected character,
 * found by FirstSelected, and give nothing for an empty selection; the font setters pass a change
 * for the selected range to ChangeSelection. ReplaceSelection rebuilds the text, its runs and its
 * paragraph alignments together, since the three must agree in length. SetAlign ignores the
 * selection and covers the whole text.
 */
#include "RichTextModel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "GYFontMap.h"
#include "PlatformString.h"
#include "RichTextFormatting.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

using platform::text::AttributedText;
using platform::text::AttributeRun;
using platform::text::CharacterAttributes;
using platform::text::PlatformString;
using platform::text::TextAlignment;

namespace {

constexpr std::uint32_t kRichTextBlack = 0x000000;
constexpr std::uint32_t kRichTextWhite = 0xFFFFFF;
constexpr std::uint32_t kRichTextRgbMask = 0xFFFFFF;

// True when the boundary lies between the two halves of a surrogate pair; the start and end of the
// text never do.
bool SplitsPair(std::u16string const& units, std::size_t at)
{
    return at > 0 && at < units.size() && platform::text::IsHighSurrogate(units[at - 1]) &&
           platform::text::IsLowSurrogate(units[at]);
}

}  // namespace

AttributedText RichTextModel::Read(std::u16string_view text)
{
    // Reading stops at the first null character; without one, find gives npos and substr takes the
    // whole text.
    return platform::rtf::RtfReader::ReadRichText(text.substr(0, text.find(u'\0')));
}

void RichTextModel::SetText(std::u16string_view text)
{
    SetText(Read(text));
}

void RichTextModel::SetText(AttributedText text)
{
    m_text = std::move(text);
    // The old offsets could lie past the end of the new text.
    m_selection = {};
}

std::u16string RichTextModel::GetText(bool rtf) const
{
    return rtf ? platform::rtf::RtfWriter::Write(m_text) : m_text.String().Units();
}

void RichTextModel::Select(int from, int to)
{
    std::size_t const length = m_text.Length();
    std::size_t start = static_cast<std::size_t>(std::clamp<long long>(from, 0, static_cast<long long>(length)));
    std::size_t end = length;
    if (to != -1) {
        // The length is the distance between the two arguments, laid off forward from the start
        // even when they are reversed: in a long enough text, (2, 5) selects 2 to 5 and (5, 2)
        // selects 5 to 8. A `to` of -1 selects to the end. The difference is taken in long long,
        // as it may not fit an int.
        long long const span = std::llabs(static_cast<long long>(to) - from);
        end = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(start) + span,
                                                           static_cast<long long>(length)));
    }
    std::u16string const& units = m_text.String().Units();
    // Both ends move outward, so a pair is selected whole. Even an empty selection inside a pair
    // grows to its two units: (1, 1) on a single pair becomes 0 to 2.
    if (SplitsPair(units, start))
        --start;
    if (SplitsPair(units, end))
        ++end;
    m_selection = {start, end};
}

// The pointer leads into the runs of m_text, so it must not be used once the text is replaced.
CharacterAttributes const* RichTextModel::FirstSelected() const
{
    if (m_selection.Length() == 0)
        return nullptr;
    std::size_t covered = 0;
    for (AttributeRun const& run : m_text.Runs()) {
        covered += run.length;
        // The first run that ends past the start holds the character. With runs of 4 and 6 and a
        // start of 4, the first is passed over (4 < 4 fails) and the second found (4 < 10).
        if (m_selection.start < covered)
            return &run.attributes;
    }
    return nullptr;
}

template <class Change>
bool RichTextModel::ChangeSelection(Change const& change)
{
    return RichTextFormatting::ChangeEach(m_text, m_selection.start, m_selection.end, change);
}

// The paragraph the selection starts in keeps its alignment, and lends it
// to the paragraphs the new characters open; those after the selection keep
// theirs.
std::vector<TextAlignment> RichTextModel::AlignmentsAfterReplacing(std::u16string_view characters) const
{
    std::u16string_view const old = m_text.String().Units();
    std::vector<TextAlignment> const& before = m_text.Alignments();
    // For paragraphs A, B, C, D, a selection from inside B into C has first 1 and removed 1. If
    // the new characters hold two breaks, added is 2 and the result is A, B, B, B, D: C's
    // alignment goes, as its remainder joins the last new paragraph.
    std::size_t const first = AttributedText::ParagraphCount(old.substr(0, m_selection.start)) - 1;
    std::size_t const removed = AttributedText::ParagraphCount(old.substr(m_selection.start, m_selection.Length())) - 1;
    std::size_t const added = AttributedText::ParagraphCount(characters) - 1;
    std::vector<TextAlignment> after(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(first + 1));
    after.insert(after.end(), added, before[first]);
    after.insert(after.end(), before.begin() + static_cast<std::ptrdiff_t>(first + removed + 1), before.end());
    return after;
}

void RichTextModel::ReplaceSelection(std::u16string_view characters)
{
    // A reference into m_text, so everything taken from it must be built before m_text is assigned
    // below.
    std::u16string const& old = m_text.String().Units();
    std::size_t const start = m_selection.start;
    std::size_t const end = m_selection.end;

    // New characters look like the first one they replace, or at a bare caret like the one before
    // it; at the very start they keep the default attributes.
    CharacterAttributes inserted;
    if (CharacterAttributes const* first = FirstSelected()) {
        inserted = *first;
    } else if (start > 0) {
        Selection const saved = m_selection;
        // The selection is lent for a moment to the character before the caret, so that
        // FirstSelected can find its attributes.
        m_selection = {start - 1, start};
        inserted = *FirstSelected();
        m_selection = saved;
    }

    std::vector<AttributeRun> runs;
    // Copies the parts of the runs that overlap the range. With runs of 4 and 6 and a selection of
    // 2 to 7, the calls below keep 2 units of the first run and 3 of the second; 5 new characters
    // between them make runs of 2, 5 and 3.
    auto keep = [&](std::size_t from, std::size_t to) {
        std::size_t at = 0;
        for (AttributeRun const& run : m_text.Runs()) {
            std::size_t const a = std::max(from, at);
            std::size_t const b = std::min(to, at + run.length);
            if (b > a)
                runs.push_back({b - a, run.attributes});
            at += run.length;
        }
    };
    keep(0, start);
    runs.push_back({characters.size(), inserted});
    keep(end, old.size());
    std::size_t const caret = start + characters.size();

    // Reads the old text and the old selection, so it must come before both are replaced.
    std::vector<TextAlignment> alignments = AlignmentsAfterReplacing(characters);
    std::u16string text = old.substr(0, start);
    text.append(characters);
    text.append(old, end, std::u16string::npos);
    m_text = AttributedText(PlatformString(std::move(text)), std::move(runs), std::move(alignments));
    m_selection = {caret, caret};
}

std::optional<std::u16string> RichTextModel::FontName() const
{
    CharacterAttributes const* first = FirstSelected();
    return first != nullptr ? std::optional(first->fontName) : std::nullopt;
}

std::optional<int> RichTextModel::FontHeight() const
{
    CharacterAttributes const* first = FirstSelected();
    // Multiplied before halving, so an odd number of half points is not rounded: 25 give 250
    // twips.
    return first != nullptr ? std::optional(first->halfPoints * kTwipsPerPoint / 2) : std::nullopt;
}

std::optional<int> RichTextModel::FontStyle() const
{
    CharacterAttributes const* first = FirstSelected();
    if (first == nullptr)
        return std::nullopt;
    return (first->bold ? kBold : 0) | (first->italic ? kItalic : 0) | (first->underline ? kUnderline : 0) |
           (first->strikethrough ? kStrikethrough : 0);
}

std::optional<std::uint32_t> RichTextModel::FontColor() const
{
    CharacterAttributes const* first = FirstSelected();
    // A colour that was never set reads as black, just as if black had been set.
    return first != nullptr ? std::optional(first->foreground.value_or(kRichTextBlack) | kOpaque) : std::nullopt;
}

std::optional<std::uint32_t> RichTextModel::FontBackColor() const
{
    CharacterAttributes const* first = FirstSelected();
    return first != nullptr ? std::optional(first->background.value_or(kRichTextWhite) | kOpaque) : std::nullopt;
}

bool RichTextModel::SetFontName(std::u16string_view name)
{
    std::string const utf8 = platform::text::WideToUtf8(platform::text::Utf16ToWide(name));
    // A name for which the font map finds no family is refused, and the text stays as it was.
    if (FirstSelected() == nullptr || GYFontMap::Shared().FindFamily(utf8) == 0)
        return false;
    return ChangeSelection([&](CharacterAttributes& a) { a.fontName = name; });
}

bool RichTextModel::SetFontHeight(int twips)
{
    // Whole points, as the height is given.
    int const halfPoints = twips / kTwipsPerPoint * 2;
    // The division drops part points, so 250 twips become 24 half points, or 12 points. Anything
    // under one point comes out below 2 and is refused.
    if (FirstSelected() == nullptr || halfPoints < 2 || halfPoints > CharacterAttributes::kMaxHalfPoints)
        return false;
    return ChangeSelection([&](CharacterAttributes& a) { a.halfPoints = halfPoints; });
}

bool RichTextModel::SetFontStyle(int bits)
{
    // All four styles are set at once: a bit that is missing turns its style off.
    return ChangeSelection([&](CharacterAttributes& a) {
        a.bold = (bits & kBold) != 0;
        a.italic = (bits & kItalic) != 0;
        a.underline = (bits & kUnderline) != 0;
        a.strikethrough = (bits & kStrikethrough) != 0;
    });
}

bool RichTextModel::SetFontColor(std::uint32_t colour)
{
    // Only the low 24 bits are stored; the getter adds kOpaque again.
    return ChangeSelection([&](CharacterAttributes& a) { a.foreground = colour & kRichTextRgbMask; });
}

bool RichTextModel::SetFontBackColor(std::uint32_t colour)
{
    return ChangeSelection([&](CharacterAttributes& a) { a.background = colour & kRichTextRgbMask; });
}

bool RichTextModel::SetAlign(int alignment)
{
    // Checked before the cast, so that no number outside the accepted range becomes an alignment.
    if (alignment < 0 || alignment > static_cast<int>(TextAlignment::Justified))
        return false;
    // One entry for each paragraph there was, so the count still matches; the characters do not
    // change, and the selection stays valid.
    std::vector<TextAlignment> all(m_text.Alignments().size(), static_cast<TextAlignment>(alignment));
    m_text = AttributedText(m_text.String(), m_text.Runs(), std::move(all));
    return true;
}
