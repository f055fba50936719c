/*
 * Turns an attributed text into one RTF string in UTF-16 units. The work takes two passes over the
 * runs: the first gives each font and colour a number, the second writes a body that refers to
 * those numbers, with the header tables written in between. Attributes are written as differences
 * from the run before, so the body is one flat stream and the order of its words matters.
 * Everything goes through one output buffer, which remembers whether the last control word still
 * needs a space before text.
 */
#include "RtfWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::rtf {
namespace {

using text::AttributedText;
using text::AttributeRun;
using text::CharacterAttributes;
using text::RgbColor;
using text::TextAlignment;

// The family control a font entry needs; a name not listed is "\fnil".
struct FontFamily {
    std::u16string_view name;
    std::u16string_view family;
};
// Names match exactly, case included.
constexpr FontFamily kFontFamilies[] = {
    {u"Arial", u"fswiss"},        {u"Courier", u"fmodern"},       {u"Courier New", u"fmodern"},
    {u"DejaVu Sans", u"fswiss"},  {u"DejaVu Sans Mono", u"fmodern"}, {u"DejaVu Serif", u"froman"},
    {u"Geneva", u"fswiss"},       {u"Georgia", u"froman"},        {u"Helvetica", u"fswiss"},
    {u"Helvetica Neue", u"fswiss"}, {u"Liberation Mono", u"fmodern"}, {u"Liberation Sans", u"fswiss"},
    {u"Liberation Serif", u"froman"}, {u"Lucida Grande", u"fswiss"}, {u"Menlo", u"fmodern"},
    {u"Monaco", u"fmodern"},      {u"Palatino", u"froman"},       {u"Symbol", u"ftech"},
    {u"Tahoma", u"fswiss"},       {u"Times", u"froman"},          {u"Times New Roman", u"froman"},
    {u"Trebuchet MS", u"fswiss"}, {u"Verdana", u"fswiss"},
};

// Indexed by the numeric value of TextAlignment, so the order here must follow that enum.
constexpr std::u16string_view kAlignmentWords[] = {u"ql", u"qr", u"qc", u"qj"};

std::u16string_view FamilyOf(std::u16string_view name)
{
    for (const FontFamily& entry : kFontFamilies)
        if (entry.name == name) return entry.family;
    return u"fnil";
}

// The view points into the attributes' own string or at the default name, so it is valid only
// while the attributes live. An empty name and the default name spelled out come back equal and
// share one font number.
std::u16string_view FontNameOf(const CharacterAttributes& attributes)
{
    return attributes.fontName.empty() ? CharacterAttributes::kDefaultFontName
                                       : std::u16string_view(attributes.fontName);
}

// Numbers fonts and colours in order of first use. Texts hold a handful, so
// a search of the list is fastest; an index takes over for long tables.
template <typename T, typename Hash = std::hash<T>>
class Numbering {
public:
    // Answers the zero-based position of the value, adding it when new: A, B, A gives 0, 1, 0. A
    // number once given stays, because values are only appended.
    std::size_t NumberOf(const T& value)
    {
        if (m_index.empty() && m_values.size() < kIndexedFrom) {
            const auto found = std::find(m_values.begin(), m_values.end(), value);
            if (found != m_values.end()) return static_cast<std::size_t>(found - m_values.begin());
        } else {
            // Built once, at the first call that finds 16 values already listed; from then on the
            // index is not empty and lookups stay on this branch.
            if (m_index.empty())
                for (std::size_t i = 0; i < m_values.size(); ++i) m_index.emplace(m_values[i], i);
            if (const auto found = m_index.find(value); found != m_index.end()) return found->second;
            // The size before push_back is the position the value is about to take, so this must
            // come first.
            m_index.emplace(value, m_values.size());
        }
        m_values.push_back(value);
        return m_values.size() - 1;
    }

    const std::vector<T>& Values() const { return m_values; }

private:
    static constexpr std::size_t kIndexedFrom = 16;
    std::vector<T> m_values;
    std::unordered_map<T, std::size_t, Hash> m_index;
};

// Appends RTF and places the space that separates a control word from text. "\b" followed by the
// text "x" must become "\b x", while "\b" followed by "\i" needs nothing, since the backslash ends
// the word before it. The space is therefore held back until the next piece is known.
class Output {
public:
    explicit Output(std::size_t expected) { m_out.reserve(expected); }

    // Adds no space even when a word is pending, so after a word the text must begin with
    // something that ends it, such as a brace, a backslash or a semicolon.
    void Raw(std::u16string_view text)
    {
        m_out += text;
        m_delimit = false;
    }

    void Word(std::u16string_view name)
    {
        m_out += u'\\';
        m_out += name;
        m_delimit = true;
    }

    void Word(std::u16string_view name, long long value)
    {
        Word(name);
        // The digits join the name directly; the delimiter stays pending, or text beginning with a
        // digit would lengthen the number.
        Number(value);
    }

    // Characters that stand for themselves, written at once.
    void Literal(std::u16string_view characters)
    {
        if (characters.empty()) return;
        // Needed even when the text itself starts with a space, because a reader swallows one
        // space after a word.
        if (m_delimit) m_out += u' ';
        m_out += characters;
        m_delimit = false;
    }

    // A character of text or of a font name; specials are listed by the caller.
    void Character(char16_t c, std::u16string_view hexEscaped)
    {
        if (hexEscaped.find(c) != std::u16string_view::npos) return Hex(c);
        if (c >= 0x20 && c < 0x7F) return Literal(std::u16string_view(&c, 1));
        Word(u"u", c < 0x8000 ? c : c - 0x10000);  // RTF numbers are signed 16-bit
        m_out += u'?';
        m_delimit = false;
    }

    // Leaves the buffer moved from, so this is the last call.
    std::u16string Take() { return std::move(m_out); }

private:
    void Number(long long value)
    {
        // Room enough for the longest value, which is 20 characters with its sign.
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        m_out.append(digits.data(), end);
    }

    // Keeps only the low eight bits, which suffices for the ASCII specials passed in: "{" is 0x7B
    // and gives "\'7b". The length is fixed at two digits, so following text needs no delimiter.
    void Hex(char16_t c)
    {
        constexpr char16_t kDigits[] = u"0123456789abcdef";
        m_out += u"\\'";
        m_out += kDigits[(c >> 4) & 0xF];
        m_out += kDigits[c & 0xF];
        m_delimit = false;
    }

    std::u16string m_out;
    bool m_delimit = false;  // a control word waits for its delimiter
};

constexpr std::u16string_view kTextHexEscapes = u"\\{}";
// A semicolon ends a font entry, so inside a name it has to be escaped too.
constexpr std::u16string_view kNameHexEscapes = u"\\{};";

class Writer {
public:
    // The size is an estimate to save reallocations, not a limit.
    explicit Writer(const AttributedText& text) : m_text(text), m_out(text.Length() + text.Length() / 4 + 160) {}

    std::u16string Run()
    {
        // Must run before the tables are written: the body looks up numbers later, and a font or
        // colour first met there would be missing from the header.
        CollectTables();
        // "{\rtf1" fills indexes 0 to 5, which puts "\mac" at index 6, where RtfTailRepair looks
        // for it to leave a text alone.
        m_out.Raw(u"{\\rtf1\\mac\\ansicpg10000\\uc1\n");
        WriteFontTable();
        WriteColorTable();
        WriteLigatureTable();
        WriteBody();
        m_out.Raw(u"}");
        return m_out.Take();
    }

private:
    void CollectTables()
    {
        for (const AttributeRun& run : m_text.Runs()) {
            m_fonts.NumberOf(FontNameOf(run.attributes));
            // The mask drops the top byte, so colours differing only there share an entry;
            // WriteColor has to mask the same way.
            if (run.attributes.foreground) m_colors.NumberOf(*run.attributes.foreground & 0xFFFFFF);
            if (run.attributes.background) m_colors.NumberOf(*run.attributes.background & 0xFFFFFF);
        }
        // A text without runs still gets one font entry.
        if (m_fonts.Values().empty()) m_fonts.NumberOf(CharacterAttributes::kDefaultFontName);
    }

    void WriteFontTable()
    {
        m_out.Raw(u"{\\fonttbl");
        const std::vector<std::u16string_view>& fonts = m_fonts.Values();
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            m_out.Word(u"f", static_cast<long long>(i));
            m_out.Word(FamilyOf(fonts[i]));
            m_out.Word(u"fcharset", 77);
            // The first character of the name also brings the space after the charset number, as
            // in "\f0\fswiss\fcharset77 Arial;".
            for (char16_t c : fonts[i]) m_out.Character(c, kNameHexEscapes);
            m_out.Raw(u";");
        }
        m_out.Raw(u"}\n");
    }

    void WriteColorTable()
    {
        // The semicolon directly after the word is an empty entry 0, the automatic colour; the
        // collected colours therefore count from 1.
        m_out.Raw(u"{\\colortbl;");
        for (RgbColor color : m_colors.Values()) {
            // Red sits in the low byte: 0x0000FF gives "\red255\green0\blue0;".
            m_out.Word(u"red", color & 0xFF);
            m_out.Word(u"green", (color >> 8) & 0xFF);
            m_out.Word(u"blue", (color >> 16) & 0xFF);
            m_out.Raw(u";");
        }
        m_out.Raw(u"}\n");
    }

    // Ligatures other than the font's own have no RTF word: a table of
    // ours in the header, which other readers skip, lists the ranges
    // ("FROM LENGTH USE;", UTF-16 units; 0 none, 2 all). The body stays
    // one piece without groups.
    void WriteLigatureTable()
    {
        std::u16string entries;
        std::size_t position = 0;
        auto number = [&entries](std::size_t value) {
            char digits[24];
            const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
            entries.append(digits, end);
        };
        for (std::size_t i = 0; i < m_text.Runs().size();) {
            const CharacterAttributes::Ligatures use = m_text.Runs()[i].attributes.ligatures;
            std::size_t length = 0;
            std::size_t next = i;
            // Joins neighbouring runs with the same setting, whatever else differs. Runs of 3, 4
            // and 2 units set to default, none and none give the single entry "3 6 0;". Run i
            // always matches itself, so the outer loop moves on.
            while (next < m_text.Runs().size() && m_text.Runs()[next].attributes.ligatures == use)
                length += m_text.Runs()[next++].length;
            if (use != CharacterAttributes::Ligatures::Default) {
                number(position);
                entries += u' ';
                number(length);
                entries += u' ';
                number(static_cast<std::size_t>(use));
                entries += u';';
            }
            // Default ranges are counted as well, or later entries would start too early.
            position += length;
            i = next;
        }
        if (entries.empty()) return;
        // The trailing space is the delimiter, written by hand because Raw adds none; without it
        // the first position would read as the word's parameter.
        m_out.Raw(u"{\\*\\vmligatures ");
        m_out.Raw(entries);
        m_out.Raw(u"}\n");
    }

    // Relies on one alignment per paragraph, that is one more than the line feeds in the text, and
    // on run lengths that stay within the units.
    void WriteBody()
    {
        const std::u16string& units = m_text.String().Units();
        const std::vector<TextAlignment>& alignments = m_text.Alignments();
        m_out.Word(u"pard");
        std::size_t paragraph = 0;
        // "\pard" has already set left alignment, so only another one needs a word.
        if (alignments[0] != TextAlignment::Left) WriteAlignment(alignments[0]);
        std::size_t position = 0;
        const CharacterAttributes* written = nullptr;
        for (const AttributeRun& run : m_text.Runs()) {
            WriteChanges(written, run.attributes);
            written = &run.attributes;
            for (const std::size_t end = position + run.length; position < end; ++position) {
                // The span stops at the run's end, so the next run's attributes are written before
                // its first character.
                const std::size_t plain = PlainSpan(units, position, end);
                if (plain > position) {
                    m_out.Literal(std::u16string_view(units).substr(position, plain - position));
                    // The loop's own increment adds the last step: a span from 0 to 5 sets 4 here
                    // and continues at 5.
                    position = plain - 1;
                    continue;
                }
                const char16_t c = units[position];
                if (c != u'\n') {
                    WriteCharacter(c);
                    continue;
                }
                m_out.Word(u"par");
                ++paragraph;
                // Follows "\par" because the line feed still belongs to the paragraph it ends.
                // Readers carry alignment over to the next paragraph, so left, centre, centre
                // writes "\qc" once.
                if (alignments[paragraph] != alignments[paragraph - 1]) WriteAlignment(alignments[paragraph]);
            }
        }
    }

    // The end of the characters from position on that need no escape.
    static std::size_t PlainSpan(const std::u16string& units, std::size_t position, std::size_t end)
    {
        while (position < end) {
            const char16_t c = units[position];
            if (c < 0x20 || c >= 0x7F || c == u'\\' || c == u'{' || c == u'}') break;
            ++position;
        }
        return position;
    }

    void WriteAlignment(TextAlignment alignment)
    {
        // The mask keeps the index within the four words.
        m_out.Word(kAlignmentWords[static_cast<std::size_t>(alignment) & 3]);
    }

    void WriteCharacter(char16_t c)
    {
        switch (c) {
        case u'\t': m_out.Word(u"tab"); break;
        case u'\u2028': m_out.Word(u"line"); break;
        default: m_out.Character(c, kTextHexEscapes);
        }
    }

    // Only what differs from the run before; everything at the first run.
    void WriteChanges(const CharacterAttributes* before, const CharacterAttributes& now)
    {
        // At the first run, font and size are always written; the other attributes are compared
        // with a starting state of no colours, styles off, baseline and spacing 0, and kerning on.
        // A first run without kerning thus writes "\kerning0", and one with it writes nothing.
        const std::u16string_view font = FontNameOf(now);
        if (!before || FontNameOf(*before) != font) m_out.Word(u"f", static_cast<long long>(m_fonts.NumberOf(font)));
        // Both sides are clamped before comparing, so two sizes that clamp to the same value
        // produce no word.
        const int halfPoints = CharacterAttributes::ClampHalfPoints(now.halfPoints);
        if (!before || CharacterAttributes::ClampHalfPoints(before->halfPoints) != halfPoints)
            m_out.Word(u"fs", halfPoints);
        WriteColor(u"cf", before ? before->foreground : std::nullopt, now.foreground, !before);
        WriteColor(u"cb", before ? before->background : std::nullopt, now.background, !before);
        WriteToggle(u"b", u"b0", before && before->bold, now.bold);
        WriteToggle(u"i", u"i0", before && before->italic, now.italic);
        WriteToggle(u"ul", u"ulnone", before && before->underline, now.underline);
        WriteToggle(u"strike", u"strike0", before && before->strikethrough, now.strikethrough);
        WriteBaseline(before ? before->baselineHalfPoints : 0, now.baselineHalfPoints);
        if ((before ? before->spacingTwips : 0) != now.spacingTwips) m_out.Word(u"expndtw", now.spacingTwips);
        WriteToggle(u"kerning1", u"kerning0", !before || before->kerning, now.kerning);
    }

    void WriteBaseline(int before, int now)
    {
        if (before == now) return;
        if (now >= 0) m_out.Word(u"up", now);
        else m_out.Word(u"dn", -static_cast<long long>(now));
    }

    void WriteColor(std::u16string_view word, std::optional<RgbColor> before, std::optional<RgbColor> now, bool first)
    {
        // Zero stands for no colour and selects the empty first table entry; the first collected
        // colour is 1. CollectTables has already listed each colour, so this lookup adds none.
        const auto number = [&](std::optional<RgbColor> color) -> long long {
            return color ? static_cast<long long>(m_colors.NumberOf(*color & 0xFFFFFF)) + 1 : 0;
        };
        const long long value = number(now);
        if (first ? value != 0 : value != number(before)) m_out.Word(word, value);
    }

    void WriteToggle(std::u16string_view on, std::u16string_view off, bool before, bool now)
    {
        if (before != now) m_out.Word(now ? on : off);
    }

    // Held by reference, and m_fonts holds views of its font names, so the text must outlive the
    // writer and stay unchanged meanwhile.
    const AttributedText& m_text;
    Output m_out;
    Numbering<std::u16string_view> m_fonts;
    Numbering<RgbColor> m_colors;
};

}  // namespace

std::u16string RtfWriter::Write(const AttributedText& text)
{
    return Writer(text).Run();
}

}  // namespace platform::rtf
