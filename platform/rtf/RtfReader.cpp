/*
 * Turns RTF source into text with attribute runs and paragraph alignments, in a single pass over
 * the characters. Parser::Step hands each character to the group, control or literal handlers; a
 * stack of group states, copied at an opening brace and dropped at the closing one, says where
 * characters go and how they look. Code page bytes are gathered in m_bytes and decoded together,
 * so they are flushed before a group, font or destination changes. A run starts when text arrives
 * under a changed state, and fonts and colours are looked up at that point. The ligature table
 * waits until the text is complete.
 */
#include "RtfReader.h"

#include "RtfCodePages.h"
#include "RtfControlWords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace platform::rtf {
namespace {

using text::AttributeRun;
using text::CharacterAttributes;
using text::EncodingNumber;
using text::RgbColor;
using text::TextAlignment;
using text::TextEncoding;

// Deeper groups are still counted, so that their braces balance, but share
// the state of the deepest kept group: nesting costs no memory past this.
constexpr std::size_t kMaxDepth = 256;
// Character spacing beyond a few inches either way is no spacing a text can show.
constexpr std::int64_t kMaxSpacingTwips = 20000;
// RTF names are at most 32 letters; longer ones are read and not known.
constexpr std::size_t kMaxWordLength = 32;
// Marks "no font chosen": FindFont answers null for it without searching.
constexpr std::int32_t kNoFont = std::numeric_limits<std::int32_t>::min();
constexpr char16_t kReplacement = u'\uFFFD';

// Where the characters of a group go. It is part of the group's state, so inner groups inherit it
// and a closing brace restores the outer one; Put acts on it.
enum class Destination : std::uint8_t {
    Text,
    FontTable,
    ColorTable,
    LigatureTable,
    Skip,
    // "\upr": an ANSI part and a "\*\ud" Unicode part of the same content;
    // only the Unicode part is read.
    UnicodePair,
};

// Formatting as the control words give it: font and colours stay numbers here and are looked up in
// Resolve, when a run starts.
struct CharacterState {
    // Must stay the first member: "\plain" builds a fresh state as CharacterState{m_defaultFont},
    // which fills the first one.
    std::int32_t font = kNoFont;
    std::int32_t halfPoints = CharacterAttributes::kDefaultHalfPoints;
    std::int32_t foreground = 0;
    std::int32_t background = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool hidden = false;
    // Positive raises the text, negative lowers it.
    std::int32_t baselineHalfPoints = 0;
    std::int32_t spacingTwips = 0;
    bool kerning = true;

    friend bool operator==(const CharacterState&, const CharacterState&) = default;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharacterState characters;
    TextAlignment alignment = TextAlignment::Left;
    std::int32_t unicodeSkip = 1;
};

struct FontEntry {
    std::int32_t number = 0;
    std::u16string name;
    EncodingNumber encoding = TextEncoding::kInvalid;  // kInvalid: the document's
};

// The name is a view into the source. A missing parameter is kept apart from 0, because "\b" turns
// bold on and "\b0" turns it off.
struct ControlWord {
    std::u16string_view name;
    std::optional<std::int32_t> parameter;
};

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The characters that end a span of text: structure, escapes, line breaks
// of the file and NUL.
constexpr std::array<bool, 128> kSpanEnds = [] {
    std::array<bool, 128> ends{};
    for (char c : {'\\', '{', '}', '\r', '\n', '\0'}) ends[static_cast<unsigned char>(c)] = true;
    return ends;
}();

// The range test comes first, as it guards the index into the 128 flags.
bool EndsSpan(char16_t c) { return c < 128 && kSpanEnds[c]; }

int HexValue(char16_t c)
{
    if (IsDigit(c)) return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

std::u16string Trimmed(std::u16string name)
{
    const auto notBlank = [](char16_t c) { return c != u' ' && c != u'\t'; };
    // The end is trimmed first; a name of nothing but blanks is then already empty and the second
    // erase has nothing to do.
    name.erase(std::find_if(name.rbegin(), name.rend(), notBlank).base(), name.end());
    name.erase(name.begin(), std::find_if(name.begin(), name.end(), notBlank));
    return name;
}

// Good for one Run, which moves the results out. The source is held as a view, so the caller's
// text must outlive the parser.
class Parser {
public:
    explicit Parser(std::u16string_view rtf) : m_rtf(rtf)
    {
        m_groups.reserve(16);
        m_runs.reserve(4);
        m_alignments.reserve(4);
        m_fonts.reserve(4);
        m_colors.reserve(8);
    }

    text::AttributedText Run()
    {
        // The base group lies under the document's own. CloseGroup never removes it, so Current()
        // always has a state to give, even with unbalanced braces.
        m_groups.push_back({});
        while (m_pos < m_rtf.size() && !m_finished) Step();
        // For a source that breaks off before its last brace: bytes may still be waiting.
        FlushBytes();
        // EndParagraph records an alignment with each paragraph it ends. The last paragraph has no
        // mark, so its alignment is added here: "a\par b" gives two.
        m_alignments.push_back(m_lastAlignment);
        ApplyLigatureTable();
        return text::AttributedText(text::PlatformString(std::move(m_text)), std::move(m_runs),
                                    std::move(m_alignments));
    }

private:
    GroupState& Current() { return m_groups.back(); }

    void Step()
    {
        // The character is consumed before it is handled, so the handlers find m_pos just past it;
        // EmitSpan steps back by one on that account.
        const char16_t c = m_rtf[m_pos++];
        switch (c) {
        case u'{': OpenGroup(); break;
        case u'}': CloseGroup(); break;
        case u'\\': Control(); break;
        case u'\r':
        case u'\n': break;  // line breaks of the file are not text
        default: Literal(c);
        }
    }

    // ---- groups

    void OpenGroup()
    {
        // Before the push: waiting bytes belong to the outer group, and Put looks at the current
        // one.
        FlushBytes();
        m_pendingSkip = 0;
        m_starred = false;
        m_runCheck = true;
        // The base group counts too. Once 256 states are kept, further opening braces are only
        // counted, and CloseGroup works off that count before it pops a state.
        if (m_groups.size() >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        m_groups.push_back(Current());
    }

    void CloseGroup()
    {
        FlushBytes();
        m_pendingSkip = 0;
        m_starred = false;
        m_runCheck = true;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // Ends an entry whose name lacks its ";". A starred group inside an entry has become Skip
        // by now, so its closing brace leaves the entry open for the name that follows.
        if (Current().destination == Destination::FontTable) CloseFontEntry();
        // The document's opening brace makes the size 2 and its closing one brings it back to 1,
        // which stops Run: what follows is not read. A closing brace with no group open stops it
        // too.
        if (m_groups.size() > 1) m_groups.pop_back();
        if (m_groups.size() == 1) m_finished = true;  // the document's group ended
    }

    // ---- tokens

    void Control()
    {
        if (m_pos >= m_rtf.size()) return;
        const char16_t c = m_rtf[m_pos];
        if (IsLetter(c)) {
            const ControlWord word = ReadWord();
            // A name that is too long still goes through Apply as Unknown, so after "\*" it skips
            // its group like other unknown words.
            const RtfWordEntry entry = word.name.size() <= kMaxWordLength ? RtfControlWords::Find(word.name)
                                                                          : RtfWordEntry{};
            // Binary data is never read as RTF, even where it stands in for
            // a Unicode character.
            if (entry.word == RtfWord::Binary) return SkipBinary(word.parameter.value_or(0));
            // A whole control word, with its parameter, counts as one of the characters to skip.
            if (ConsumeSkip()) return;
            // The word may change the font or the destination, which the waiting bytes must not
            // see.
            FlushBytes();
            m_runCheck = true;
            Apply(entry, word);
            return;
        }
        ++m_pos;
        // Before ConsumeSkip, because the two digits have to be read even when the byte is
        // skipped; HexByte asks ConsumeSkip itself, so the byte counts once.
        if (c == u'\'') return HexByte();
        if (ConsumeSkip()) return;
        switch (c) {
        case u'\\':
        case u'{':
        case u'}':
            // Backslash and braces (0x5C, 0x7B, 0x7D) lie in the range of second bytes, so an
            // escaped one may complete a two-byte character.
            if (TakeTrailByte(c)) return;
            FlushBytes();
            Put(c, false);
            break;
        case u'~': Symbol(u'\u00A0'); break;
        case u'_': Symbol(u'\u2011'); break;
        case u'*': m_starred = true; break;
        case u'\r':
        case u'\n':
            // Of an escaped "\r\n" the "\r" ends the paragraph and Step drops the "\n", so the
            // pair makes one paragraph.
            FlushBytes();
            EndParagraph();  // the older Mac writer's paragraph mark
            break;
        default: FlushBytes(); break;  // optional hyphen, index and formula marks
        }
    }

    ControlWord ReadWord()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_rtf.size() && IsLetter(m_rtf[m_pos])) ++m_pos;
        ControlWord word{m_rtf.substr(start, m_pos - start), std::nullopt};
        // A minus sign belongs to the word only with a digit behind it; in "\par-x" it is text.
        const bool negative =
            m_pos + 1 < m_rtf.size() && m_rtf[m_pos] == u'-' && IsDigit(m_rtf[m_pos + 1]);
        std::size_t end = m_pos + (negative ? 1 : 0);
        if (end < m_rtf.size() && IsDigit(m_rtf[end])) {
            // Saturates: every digit is read, the value stops at the bounds.
            std::int64_t value = 0;
            constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
            while (end < m_rtf.size() && IsDigit(m_rtf[end])) value = std::min(kLimit, value * 10 + (m_rtf[end++] - u'0'));
            // The limit is 2^31, one above the largest value, so that the smallest negative one
            // can be reached: "\fs99999999999" gives 2147483647, and with a minus -2147483648.
            // Capping at each digit keeps the product far inside 64 bits.
            value = negative ? -value : std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max());
            word.parameter = static_cast<std::int32_t>(value);
            m_pos = end;
        }
        // One space ends the word and belongs to it; a second one is text, so "\b  x" yields " x".
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == u' ') ++m_pos;
        return word;
    }

    void HexByte()
    {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const int digit = m_pos < m_rtf.size() ? HexValue(m_rtf[m_pos]) : -1;
            // Digits already read stay consumed and the offending character is read as usual:
            // "\'4g" yields "g". No pending skip is used up.
            if (digit < 0) return;  // malformed: dropped
            value = value * 16 + digit;
            ++m_pos;
        }
        if (ConsumeSkip()) return;
        const Destination destination = Current().destination;
        if (destination != Destination::Text && destination != Destination::FontTable) return;
        const EncodingNumber encoding = CurrentEncoding();
        // All waiting bytes share one encoding, since FlushBytes decodes them in one go.
        if (!m_bytes.empty() && encoding != m_bytesEncoding) FlushBytes();
        m_bytesEncoding = encoding;
        m_bytes.push_back(static_cast<char>(value));
        // A byte after an open lead byte is its second half, even if it could be a lead byte
        // itself: in code page 932 the pair 0x83 0x83 opens and closes one character.
        m_leadOpen = !m_leadOpen && RtfCodePages::IsLeadByte(encoding, static_cast<std::uint8_t>(value));
    }

    void Literal(char16_t c)
    {
        if (ConsumeSkip()) return;
        if (TakeTrailByte(c)) return;
        FlushBytes();
        if (c == u'\0') return;  // wide strings end at a NUL: never part of a text
        // Tables must see each character, as a ";" ends an entry there, so they go through Put
        // instead of a span.
        if (Current().destination == Destination::Text) return EmitSpan();
        Put(c, true);
    }

    // Most of a text is characters that stand for themselves: they go to the
    // document at once, up to the next brace, backslash or line break.
    void EmitSpan()
    {
        // Relies on Literal having dealt with pending skips, trail bytes and the waiting bytes:
        // the rest of the span is taken without asking again.
        const std::size_t start = m_pos - 1;
        std::size_t end = m_pos;
        while (end < m_rtf.size() && !EndsSpan(m_rtf[end])) ++end;
        m_pos = end;
        const GroupState& group = Current();
        // After m_pos has moved, so that hidden text is passed over.
        if (group.characters.hidden) return;
        // Reserves the length of the remaining source once, rather than letting the text grow span
        // by span.
        if (m_text.empty()) m_text.reserve(m_rtf.size() - start);
        // Before the append, because it also makes the first run, and m_runs.back() needs one. Run
        // lengths grow with the text, which keeps their sum equal to its size.
        StartRunIfChanged(group.characters);
        m_text.append(m_rtf.substr(start, end - start));
        m_runs.back().length += end - start;
        m_lastAlignment = group.alignment;
    }

    void Symbol(char16_t c)
    {
        FlushBytes();
        Put(c, false);
    }

    // The characters after "\uN" that stand in for it in older readers; a
    // group brace ends them.
    bool ConsumeSkip()
    {
        if (m_pendingSkip == 0) return false;
        --m_pendingSkip;
        return true;
    }

    void SkipBinary(std::int32_t count)
    {
        FlushBytes();
        const std::size_t remaining = m_rtf.size() - m_pos;
        // ReadWord has taken the space, so the data begins at m_pos. A negative count skips
        // nothing, one too large stops at the end of the source. Braces within the data are not
        // counted as groups.
        m_pos += std::min<std::size_t>(static_cast<std::size_t>(std::max(0, count)), remaining);
    }

    // ---- control words

    void Apply(const RtfWordEntry& entry, const ControlWord& word)
    {
        if (m_starred) {
            m_starred = false;
            if (entry.word == RtfWord::Ligatures) return StarredLigatures(word);
            if (entry.word != RtfWord::UnicodeVersion) return SetDestination(Destination::Skip);
        }
        GroupState& group = Current();
        CharacterState& characters = group.characters;
        // A missing parameter reads as 1, which switches a toggle on; words with another default
        // ask word.parameter themselves.
        const std::int32_t parameter = word.parameter.value_or(1);
        const bool on = parameter != 0;
        switch (entry.word) {
        case RtfWord::Unknown: break;
        case RtfWord::FontTable: SetDestination(Destination::FontTable); break;
        case RtfWord::ColorTable: SetDestination(Destination::ColorTable); break;
        case RtfWord::SkippedDestination: SetDestination(Destination::Skip); break;
        case RtfWord::UnicodePair:
            if (group.destination == Destination::Text) group.destination = Destination::UnicodePair;
            break;
        case RtfWord::UnicodeVersion:
            if (group.destination == Destination::UnicodePair) group.destination = Destination::Text;
            else group.destination = Destination::Skip;
            break;
        case RtfWord::Ansi: SetDocumentEncoding(RtfCodePages::OfCodePage(1252)); break;
        case RtfWord::Mac: SetDocumentEncoding(TextEncoding::kMacRoman); break;
        case RtfWord::Pc: SetDocumentEncoding(RtfCodePages::OfCodePage(437)); break;
        case RtfWord::Pca: SetDocumentEncoding(RtfCodePages::OfCodePage(850)); break;
        case RtfWord::AnsiCodePage:
            // A code page named outright wins over "\ansi", "\mac", "\pc" and "\pca", whichever
            // comes first. An unknown one changes nothing.
            if (const EncodingNumber named = RtfCodePages::OfCodePage(word.parameter.value_or(0));
                named != TextEncoding::kInvalid) {
                m_documentEncoding = named;
                m_documentEncodingNamed = true;
            }
            break;
        case RtfWord::DefaultFont:
            if (word.parameter) m_defaultFont = *word.parameter;
            break;
        case RtfWord::UnicodeSkip: {
            const std::size_t remaining = m_rtf.size() - m_pos;
            // A count beyond the rest of the source could skip no more than that rest, and a
            // negative one skips nothing. The value belongs to the group and ends with it.
            group.unicodeSkip = static_cast<std::int32_t>(
                std::min<std::int64_t>(std::max(0, word.parameter.value_or(1)), static_cast<std::int64_t>(remaining)));
            break;
        }
        case RtfWord::Unicode:
            if (!word.parameter) break;
            Put(UnitOf(*word.parameter), false);
            m_pendingSkip = group.unicodeSkip;
            break;
        case RtfWord::Binary: break;  // handled before
        case RtfWord::FontCharacterSet:
            // OpenFont is null outside a font entry, and the word is then ignored. Of "\fcharset"
            // and "\cpg" in one entry the later counts.
            if (FontEntry* font = OpenFont()) font->encoding = RtfCodePages::OfCharacterSet(parameter);
            break;
        case RtfWord::FontCodePage:
            if (FontEntry* font = OpenFont()) font->encoding = RtfCodePages::OfCodePage(parameter);
            break;
        // The shift places the component in the colour value: red in the low byte, green above it,
        // then blue.
        case RtfWord::Red: SetColorComponent(0, word); break;
        case RtfWord::Green: SetColorComponent(8, word); break;
        case RtfWord::Blue: SetColorComponent(16, word); break;
        case RtfWord::Plain: characters = CharacterState{m_defaultFont}; break;
        case RtfWord::Font:
            // The same word defines a font inside the font table and selects one elsewhere.
            if (group.destination == Destination::FontTable) StartFontEntry(word.parameter.value_or(0));
            else characters.font = word.parameter.value_or(kNoFont);
            break;
        case RtfWord::FontSize:
            characters.halfPoints = CharacterAttributes::ClampHalfPoints(
                word.parameter.value_or(CharacterAttributes::kDefaultHalfPoints));
            break;
        case RtfWord::Bold: characters.bold = on; break;
        case RtfWord::Italic: characters.italic = on; break;
        case RtfWord::Underline: characters.underline = on; break;
        case RtfWord::UnderlineNone: characters.underline = false; break;
        case RtfWord::Strike:
        case RtfWord::DoubleStrike: characters.strikethrough = on; break;
        case RtfWord::Foreground: characters.foreground = word.parameter.value_or(0); break;
        case RtfWord::Background: characters.background = word.parameter.value_or(0); break;
        case RtfWord::Hidden: characters.hidden = on; break;
        case RtfWord::Up: characters.baselineHalfPoints = ClampOffset(parameter == 1 && !word.parameter ? 6 : parameter); break;
        case RtfWord::Down:
            characters.baselineHalfPoints = -ClampOffset(parameter == 1 && !word.parameter ? 6 : parameter);
            break;
        case RtfWord::SpacingTwips: characters.spacingTwips = ClampSpacing(word.parameter.value_or(0)); break;
        case RtfWord::SpacingQuarters:
            // A quarter point is 5 twips, so "\expnd4" gives 20, one point. The product is taken
            // in 64 bits because a large parameter would overflow 32.
            characters.spacingTwips = ClampSpacing(static_cast<std::int64_t>(word.parameter.value_or(0)) * 5);
            break;
        case RtfWord::Kerning: characters.kerning = on; break;
        case RtfWord::Ligatures: break;  // only inside its starred group
        case RtfWord::ParagraphDefault: SetAlignment(TextAlignment::Left); break;
        case RtfWord::AlignLeft: SetAlignment(TextAlignment::Left); break;
        case RtfWord::AlignRight: SetAlignment(TextAlignment::Right); break;
        case RtfWord::AlignCenter: SetAlignment(TextAlignment::Center); break;
        case RtfWord::AlignJustified: SetAlignment(TextAlignment::Justified); break;
        case RtfWord::ParagraphEnd: EndParagraph(); break;
        case RtfWord::Character: Put(entry.character, false); break;
        }
    }

    // "FROM LENGTH USE;" entries, a later one over an earlier one; what is
    // not three numbers, or reaches outside the text, is dropped. Entries
    // are painted last to first, each unit once, so that any number of
    // them costs one pass over the text.
    void ApplyLigatureTable()
    {
        struct Entry {
            std::size_t from;
            std::size_t to;
            CharacterAttributes::Ligatures use;
        };
        std::vector<Entry> entries;
        for (std::size_t at = 0; at < m_ligatureTable.size();) {
            // Without a closing ";" find gives npos, and the minimum makes the last entry end with
            // the table.
            const std::size_t end = std::min(m_ligatureTable.find(u';', at), m_ligatureTable.size());
            const std::u16string_view entry(m_ligatureTable.data() + at, end - at);
            at = end + 1;
            std::uint64_t numbers[3] = {};
            std::size_t count = 0;
            bool bad = false;
            for (std::size_t pos = 0; pos < entry.size() && !bad;) {
                if (entry[pos] == u' ') {
                    ++pos;
                } else if (!IsDigit(entry[pos]) || count == 3) {
                    bad = true;
                } else {
                    std::uint64_t value = 0;
                    while (pos < entry.size() && IsDigit(entry[pos])) {
                        // The cap keeps a long row of digits from overflowing, while each digit is
                        // still consumed.
                        value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(entry[pos] - u'0'),
                                                        std::uint64_t{1} << 40);
                        ++pos;
                    }
                    numbers[count++] = value;
                }
            }
            // The start is checked before it is subtracted, so the subtraction cannot wrap. In a
            // text of 10 units "8 2 1" is accepted and "8 3 1" dropped.
            if (bad || count != 3 || numbers[2] > 2 || numbers[0] > m_text.size() ||
                numbers[1] > m_text.size() - numbers[0] || numbers[1] == 0)
                continue;
            entries.push_back({static_cast<std::size_t>(numbers[0]), static_cast<std::size_t>(numbers[0] + numbers[1]),
                               static_cast<CharacterAttributes::Ligatures>(numbers[2])});
        }
        if (entries.empty()) return;
        // Cannot clash with a use, as those accepted are 0 to 2.
        constexpr std::uint8_t kUnset = 0xFF;
        std::vector<std::uint8_t> uses(m_text.size(), kUnset);
        // The next unit not yet painted at or after each one.
        std::vector<std::size_t> next(m_text.size() + 1);
        // A unit that points to itself is unpainted; a painted one points onward. The extra slot
        // at the end never gets painted, so each search stops there at the latest.
        for (std::size_t i = 0; i < next.size(); ++i) next[i] = i;
        auto unpainted = [&next](std::size_t i) {
            // The first loop finds the unpainted unit, the second points the whole path straight
            // at it, so later searches do not walk the same units again.
            std::size_t root = i;
            while (next[root] != root) root = next[root];
            while (next[i] != root) i = std::exchange(next[i], root);
            return root;
        };
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            // With "0 5 1;3 4 2;" the second entry paints units 3 to 6 first. The first then
            // paints 0 to 2, jumps from 3 to 7 and ends, so the later entry keeps the overlap.
            for (std::size_t i = unpainted(entry->from); i < entry->to; i = unpainted(i)) {
                uses[i] = static_cast<std::uint8_t>(entry->use);
                next[i] = i + 1;
            }
        }
        std::vector<AttributeRun> runs;
        // An entry has two edges and each can cut a run once, which bounds the number of pieces.
        runs.reserve(m_runs.size() + 2 * entries.size());
        std::size_t position = 0;
        for (const AttributeRun& run : m_runs) {
            // Runs cover the text; should one reach past it, the rest is
            // the run's own.
            const std::size_t end = std::min(position + run.length, m_text.size());
            if (end <= position) runs.push_back(run);
            for (std::size_t i = position; i < end;) {
                // Units of equal use stay in one piece: a run of 10 with the entry "2 3 1" becomes
                // pieces of 2, 3 and 5. Unpainted pieces keep the run's attributes as they are.
                std::size_t j = i + 1;
                while (j < end && uses[j] == uses[i]) ++j;
                AttributeRun piece{j - i, run.attributes};
                if (uses[i] != kUnset) piece.attributes.ligatures = static_cast<CharacterAttributes::Ligatures>(uses[i]);
                runs.push_back(std::move(piece));
                i = j;
            }
            position += run.length;
        }
        m_runs = std::move(runs);
    }

    static std::int32_t ClampOffset(std::int64_t halfPoints)
    {
        // The bounds are symmetric and small, so "\dn" can negate the result without overflow.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(halfPoints, -CharacterAttributes::kMaxHalfPoints,
                                                                   CharacterAttributes::kMaxHalfPoints));
    }

    static std::int32_t ClampSpacing(std::int64_t twips)
    {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(twips, -kMaxSpacingTwips, kMaxSpacingTwips));
    }

    // Our table of ligature ranges, read as its characters and applied once
    // the text is read.
    void StarredLigatures(const ControlWord&) { SetDestination(Destination::LigatureTable); }

    // A skipped group stays skipped, whatever it names inside.
    void SetDestination(Destination destination)
    {
        Destination& current = Current().destination;
        if (current == Destination::Skip || current == Destination::UnicodePair) return;
        current = destination;
    }

    void SetDocumentEncoding(EncodingNumber encoding)
    {
        if (!m_documentEncodingNamed && encoding != TextEncoding::kInvalid) m_documentEncoding = encoding;
    }

    static char16_t UnitOf(std::int32_t value)
    {
        // Parameters are signed 16-bit: negative ones count from 65536.
        if (value < -32768 || value > 65535) return kReplacement;
        return static_cast<char16_t>(value < 0 ? value + 65536 : value);
    }

    void SetAlignment(TextAlignment alignment)
    {
        Current().alignment = alignment;
        // An alignment set after the last character still counts for the paragraph it stands in:
        // "a\par\qc" ends with an empty centred one.
        if (Current().destination == Destination::Text) m_lastAlignment = alignment;
    }

    // ---- characters

    // A character read from the text goes where the group's destination says:
    // the document's text or the name of the font being defined. A ";" in the
    // source (not an escaped one) ends a table entry.
    void Put(char16_t c, bool fromSource)
    {
        switch (Current().destination) {
        case Destination::Text: Emit(c); break;
        case Destination::FontTable:
            if (fromSource && c == u';') CloseFontEntry();
            else if (m_openFont) m_fonts[*m_openFont].name.push_back(c);
            break;
        case Destination::ColorTable:
            if (fromSource && c == u';') CloseColorEntry();
            break;
        case Destination::LigatureTable:
            // Bounds the table by the length of the source.
            if (m_ligatureTable.size() < m_rtf.size()) m_ligatureTable.push_back(c);
            break;
        case Destination::Skip:
        case Destination::UnicodePair: break;
        }
    }

    void Emit(char16_t c)
    {
        const GroupState& group = Current();
        // The same steps as EmitSpan, for one unit; a change to run or alignment handling has to
        // be made in both.
        if (group.characters.hidden || c == u'\0') return;
        StartRunIfChanged(group.characters);
        m_text.push_back(c);
        ++m_runs.back().length;
        m_lastAlignment = group.alignment;
    }

    void EndParagraph()
    {
        const GroupState& group = Current();
        // The conditions under which Emit would drop the mark, tested first so that no alignment
        // is recorded without its line break.
        if (group.destination != Destination::Text || group.characters.hidden) return;
        Emit(u'\n');
        m_alignments.push_back(group.alignment);
    }

    void StartRunIfChanged(const CharacterState& state)
    {
        // Saves comparing states for every character. Braces and control words set the flag; any
        // new place that changes the character state must set it too.
        if (!m_runCheck) return;
        m_runCheck = false;
        if (m_runs.empty() || state != m_runState) StartRun(state);
    }

    void StartRun(const CharacterState& state)
    {
        // Recorded even if no run is added, so that the next comparison is with the latest state.
        m_runState = state;
        CharacterAttributes attributes = Resolve(state);
        // Different states can look alike, such as two font numbers with one name; the run then
        // goes on.
        if (!m_runs.empty() && m_runs.back().attributes == attributes) return;
        m_runs.push_back({0, std::move(attributes)});
    }

    CharacterAttributes Resolve(const CharacterState& state)
    {
        CharacterAttributes attributes;
        const FontEntry* font = FindFont(state.font);
        // An unknown font number falls back to the "\deff" font. If that has no entry either, or
        // no name, the font name keeps its default. Hidden is not passed on, since hidden text
        // never reaches a run.
        if (!font) font = FindFont(m_defaultFont);
        if (font && !font->name.empty()) attributes.fontName = font->name;
        attributes.halfPoints = state.halfPoints;
        attributes.bold = state.bold;
        attributes.italic = state.italic;
        attributes.underline = state.underline;
        attributes.strikethrough = state.strikethrough;
        attributes.foreground = ColorAt(state.foreground);
        attributes.background = ColorAt(state.background);
        attributes.baselineHalfPoints = state.baselineHalfPoints;
        attributes.spacingTwips = state.spacingTwips;
        attributes.kerning = state.kerning;
        return attributes;
    }

    // ---- bytes in a code page

    // A font name is in its own character set, text in its font's.
    EncodingNumber CurrentEncoding()
    {
        if (Current().destination == Destination::FontTable) {
            // The character set has to stand before the name's bytes in the entry; bytes read
            // earlier use the document's encoding.
            if (const FontEntry* font = OpenFont(); font && font->encoding != TextEncoding::kInvalid)
                return font->encoding;
        } else if (Current().destination == Destination::Text) {
            const FontEntry* font = FindFont(Current().characters.font);
            if (font && font->encoding != TextEncoding::kInvalid) return font->encoding;
        }
        return m_documentEncoding;
    }

    // Double-byte code pages may write the second byte of a character as a
    // plain character ("\'83e"): it belongs to the byte before it.
    bool TakeTrailByte(char16_t c)
    {
        // "\'83e" is one character: 0x83, then "e" as 0x65. A digit lies below 0x40, so it stays
        // text and the lead byte is flushed alone.
        if (!m_leadOpen || c < 0x40 || c > 0x7E) return false;
        m_bytes.push_back(static_cast<char>(c));
        m_leadOpen = false;
        return true;
    }

    // Consecutive bytes are decoded together so that double-byte characters
    // come out whole; a byte the code page lacks becomes "?".
    void FlushBytes()
    {
        if (m_bytes.empty()) return;
        if (auto decoded = TextEncoding::Decode(m_bytes, m_bytesEncoding)) {
            for (char16_t c : *decoded) Put(c, false);
        } else {
            // If the bytes do not decode as a whole, each is tried by itself, so that one bad byte
            // does not cost its neighbours.
            for (char byte : m_bytes) {
                const auto one = TextEncoding::Decode(std::string_view(&byte, 1), m_bytesEncoding);
                if (one && !one->empty()) {
                    for (char16_t c : *one) Put(c, false);
                } else {
                    Put(u'?', false);
                }
            }
        }
        m_bytes.clear();
        m_leadOpen = false;
    }

    // ---- font table

    void StartFontEntry(std::int32_t number)
    {
        // An entry may lack its ";": the next "\f" ends it.
        CloseFontEntry();
        m_fonts.push_back({number, {}, TextEncoding::kInvalid});
        m_fontsSorted = false;
        // An index, because adding fonts may move the entries in memory. For the same reason a
        // pointer from OpenFont or FindFont holds only until the table changes.
        m_openFont = m_fonts.size() - 1;
    }

    FontEntry* OpenFont() { return m_openFont ? &m_fonts[*m_openFont] : nullptr; }

    void CloseFontEntry()
    {
        if (!m_openFont) return;
        FontEntry& font = m_fonts[*m_openFont];
        font.name = Trimmed(std::move(font.name));
        m_openFont.reset();
    }

    // The first entry of a number counts.
    const FontEntry* FindFont(std::int32_t number)
    {
        if (m_fonts.empty() || number == kNoFont) return nullptr;
        if (!m_fontsSorted) {
            // Sorting moves entries, which would leave m_openFont pointing at another font, so the
            // open entry is closed first.
            CloseFontEntry();
            const auto byNumber = [](const FontEntry& a, const FontEntry& b) { return a.number < b.number; };
            // The stable sort keeps entries of equal number in source order, and lower_bound finds
            // the first of them. A table already in order is not sorted.
            if (!std::is_sorted(m_fonts.begin(), m_fonts.end(), byNumber))
                std::stable_sort(m_fonts.begin(), m_fonts.end(), byNumber);
            m_fontsSorted = true;
        }
        const auto found = std::lower_bound(m_fonts.begin(), m_fonts.end(), number,
                                            [](const FontEntry& font, std::int32_t key) { return font.number < key; });
        return found != m_fonts.end() && found->number == number ? &*found : nullptr;
    }

    // ---- colour table

    void SetColorComponent(int shift, const ControlWord& word)
    {
        if (Current().destination != Destination::ColorTable) return;
        // Components are held to 0 to 255, so none spills into the next. "\red255\green128\blue0"
        // gives 0x0080FF.
        const auto value = static_cast<RgbColor>(std::clamp(word.parameter.value_or(0), 0, 255));
        m_pendingColor = (m_pendingColor.value_or(0) & ~(RgbColor{0xFF} << shift)) | (value << shift);
    }

    // An entry without components is the automatic colour.
    void CloseColorEntry()
    {
        // The position in the table is the number "\cf" uses. In
        // "{\colortbl;\red255\green0\blue0;}" entry 0 is automatic and entry 1 is red.
        m_colors.push_back(m_pendingColor);
        m_pendingColor.reset();
    }

    std::optional<RgbColor> ColorAt(std::int32_t index) const
    {
        // A number outside the table reads like the automatic colour: no value.
        if (index < 0 || static_cast<std::size_t>(index) >= m_colors.size()) return std::nullopt;
        return m_colors[static_cast<std::size_t>(index)];
    }

    std::u16string_view m_rtf;
    std::size_t m_pos = 0;
    std::vector<GroupState> m_groups;
    std::u16string m_ligatureTable;
    // Braces opened beyond kMaxDepth and not yet closed.
    std::size_t m_overflow = 0;
    bool m_finished = false;
    bool m_starred = false;
    std::int32_t m_pendingSkip = 0;

    EncodingNumber m_documentEncoding = RtfCodePages::OfCodePage(1252);
    bool m_documentEncodingNamed = false;
    std::int32_t m_defaultFont = kNoFont;
    std::vector<FontEntry> m_fonts;
    bool m_fontsSorted = true;
    std::optional<std::size_t> m_openFont;
    std::vector<std::optional<RgbColor>> m_colors;
    std::optional<RgbColor> m_pendingColor;

    std::string m_bytes;
    EncodingNumber m_bytesEncoding = TextEncoding::kInvalid;
    // Whether the bytes end with the first byte of a two-byte character,
    // kept as they come so that a long run of them is never walked again.
    bool m_leadOpen = false;

    std::u16string m_text;
    std::vector<AttributeRun> m_runs;
    std::vector<TextAlignment> m_alignments;
    // The state the last run was started or continued with; it means nothing while m_runs is
    // empty.
    CharacterState m_runState;
    bool m_runCheck = true;
    TextAlignment m_lastAlignment = TextAlignment::Left;
};

}  // namespace

bool RtfReader::IsRtf(std::u16string_view text)
{
    // Looks at the first characters only, so a leading blank makes the text plain, as does the
    // bare prefix with nothing after it.
    return text.size() > 5 && text.starts_with(u"{\\rtf");
}

text::AttributedText RtfReader::Read(std::u16string_view rtf)
{
    // Does not ask IsRtf. Plain text given here would lose its line breaks and have its braces and
    // backslashes taken as RTF.
    return Parser(rtf).Run();
}

text::AttributedText RtfReader::ReadRichText(std::u16string_view text)
{
    if (IsRtf(text)) return Read(text);
    return text::AttributedText(text::PlatformString(std::u16string(text)));
}

std::u16string RtfReader::PlainText(std::u16string_view text)
{
    if (!IsRtf(text)) return std::u16string(text);
    // Goes through the full parse, so hidden text and skipped groups are left out and paragraphs
    // end in "\n".
    return Read(text).String().Units();
}

}  // namespace platform::rtf
