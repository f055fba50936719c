/*
 * Pulls the plain characters out of RTF and wraps plain characters in a small RTF document. Reader
 * goes through the input once: Step sends braces to the group stack, backslashes to Control and
 * other characters to Emit, which drops them inside a skipped group. Bytes given as hex collect in
 * m_bytes until FlushBytes decodes them, which must happen before other text is added, or the
 * characters would change order. Write escapes its input so that Read gives the characters back,
 * with line ends turned to line feeds.
 */
#include "RtfPlainText.h"

#include "TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::text {
namespace {

// Groups whose content is not document text.
constexpr std::u16string_view kSkippedDestinations[] = {
    u"fonttbl", u"colortbl", u"stylesheet", u"info", u"pict", u"object", u"objdata", u"fldinst",
    u"nonshppict", u"header", u"headerl", u"headerr", u"headerf", u"footer", u"footerl", u"footerr",
    u"footerf", u"listtable", u"listoverridetable", u"rsidtbl", u"generator", u"xmlnstbl",
    u"themedata", u"colorschememapping", u"datastore", u"latentstyles", u"filetbl", u"revtbl",
    u"expandedcolortbl", u"footnote", u"private",
};

// Control words that stand for one character.
constexpr std::pair<std::u16string_view, char16_t> kCharacterWords[] = {
    {u"par", u'\n'},         {u"sect", u'\n'},       {u"line", u'\u2028'},   {u"tab", u'\t'},
    {u"emdash", u'\u2014'},  {u"endash", u'\u2013'}, {u"bullet", u'\u2022'}, {u"lquote", u'\u2018'},
    {u"rquote", u'\u2019'},  {u"ldblquote", u'\u201C'}, {u"rdblquote", u'\u201D'},
    {u"emspace", u'\u2003'}, {u"enspace", u'\u2002'}, {u"qmspace", u'\u2005'},
};

// The words that name a character set without a number, and the Windows code page each stands for;
// used until \ansicpg names a known one.
constexpr std::pair<std::u16string_view, std::uint32_t> kCharacterSetWords[] = {
    {u"ansi", 1252}, {u"mac", 10000}, {u"pc", 437}, {u"pca", 850},
};

constexpr EncodingNumber kDefaultCodePage = TextEncoding::kWindowsLatin1;

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c)
{
    if (IsDigit(c)) return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

struct ControlWord {
    std::u16string_view name;
    std::optional<std::int32_t> parameter;
};

class Reader {
public:
    explicit Reader(std::u16string_view rtf) : m_rtf(rtf) {}

    std::u16string Run()
    {
        // A base group under the document's own, so that Current() has an element even before the
        // first brace.
        m_groups.push_back({});
        while (m_pos < m_rtf.size() && !m_finished) Step();
        // Bytes at the very end have no later character to flush them.
        FlushBytes();
        return std::move(m_text);
    }

private:
    struct Group {
        bool skipped = false;
        int unicodeSkip = 1;
    };

    Group& Current() { return m_groups.back(); }

    void Step()
    {
        const char16_t c = m_rtf[m_pos++];
        switch (c) {
        case u'{': OpenGroup(); break;
        case u'}': CloseGroup(); break;
        case u'\\': Control(); break;
        case u'\r':
        case u'\n': break;  // line breaks of the file are not text
        default:
            if (!ConsumeSkip()) Emit(c);
        }
    }

    void OpenGroup()
    {
        FlushBytes();
        m_pendingSkip = 0;
        m_groups.push_back(Current());
    }

    void CloseGroup()
    {
        FlushBytes();
        m_pendingSkip = 0;
        if (m_groups.size() > 1) m_groups.pop_back();
        // Only the base group is left: what follows the document is not read.
        if (m_groups.size() == 1) m_finished = true;  // the document group ended
    }

    void Control()
    {
        if (m_pos >= m_rtf.size()) return;
        const char16_t c = m_rtf[m_pos];
        if (IsLetter(c)) {
            const ControlWord word = ReadWord();
            if (!ConsumeSkip()) Apply(word);
            return;
        }
        ++m_pos;
        if (c == u'\'') {
            HexByte();
            return;
        }
        if (ConsumeSkip()) return;
        switch (c) {
        case u'{':
        case u'}':
        case u'\\': Emit(c); break;
        case u'~': Emit(u'\u00A0'); break;
        case u'_': Emit(u'\u2011'); break;
        case u'*': Current().skipped = true; break;  // a destination we need not know
        case u'\r':
        // A CR LF pair after the backslash gives one line feed: the CR lands here, and Step drops
        // the LF.
        case u'\n': Emit(u'\n'); break;
        default: break;  // optional hyphen, index and formula marks
        }
    }

    ControlWord ReadWord()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_rtf.size() && IsLetter(m_rtf[m_pos]) && m_pos - start < 32) ++m_pos;
        ControlWord word{m_rtf.substr(start, m_pos - start), std::nullopt};
        // A minus counts only with a digit after it; otherwise it stays in the input as text.
        const bool negative = m_pos < m_rtf.size() && m_rtf[m_pos] == u'-';
        const std::size_t digits = m_pos + (negative ? 1 : 0);
        std::size_t end = digits;
        std::int64_t value = 0;
        while (end < m_rtf.size() && IsDigit(m_rtf[end]) && end - digits < 10) value = value * 10 + (m_rtf[end++] - u'0');
        if (end > digits) {
            // At most ten digits were taken, which 64 bits hold before the clamp to 32.
            value = std::clamp<std::int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX);
            word.parameter = static_cast<std::int32_t>(value);
            m_pos = end;
        }
        // One blank ends the word and belongs to it; a second one is text.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == u' ') ++m_pos;
        return word;
    }

    void HexByte()
    {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const int digit = m_pos < m_rtf.size() ? HexValue(m_rtf[m_pos]) : -1;
            if (digit < 0) return;  // malformed: dropped
            // \'e9 gives 14 * 16 + 9 = 233.
            value = value * 16 + digit;
            ++m_pos;
        }
        if (ConsumeSkip() || Current().skipped) return;
        m_bytes.push_back(static_cast<char>(value));
    }

    void Apply(const ControlWord& word)
    {
        if (word.name == u"bin") {
            // Raw data may hold braces and backslashes, so it is jumped over, at most to the end
            // of the input.
            m_pos += std::min<std::size_t>(std::max(0, word.parameter.value_or(0)), m_rtf.size() - m_pos);
            return;
        }
        if (std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word.name) !=
            std::end(kSkippedDestinations)) {
            Current().skipped = true;
            return;
        }
        if (word.name == u"ansicpg" && word.parameter) {
            const EncodingNumber named = TextEncoding::FromWindowsCodePage(static_cast<std::uint32_t>(*word.parameter));
            if (named != TextEncoding::kInvalid) {
                m_codePage = named;
                m_codePageNamed = true;
            }
            return;
        }
        // A known \ansicpg wins over these words in either order: a later one replaces their
        // choice, an earlier one blocks it.
        for (const auto& [name, codePage] : kCharacterSetWords)
            if (word.name == name && !m_codePageNamed) m_codePage = TextEncoding::FromWindowsCodePage(codePage);
        if (word.name == u"uc") {
            Current().unicodeSkip = std::max(0, word.parameter.value_or(1));
            return;
        }
        if (word.name == u"u" && word.parameter) {
            // The number is signed in RTF: -10179 & 0xFFFF is 0xD83D. Units are added singly, so a
            // surrogate pair comes from two words.
            Emit(static_cast<char16_t>(*word.parameter & 0xFFFF));
            m_pendingSkip = Current().unicodeSkip;
            return;
        }
        for (const auto& [name, character] : kCharacterWords)
            if (word.name == name) Emit(character);
    }

    // The characters after "\uN" that stand in for it in older readers.
    bool ConsumeSkip()
    {
        if (m_pendingSkip == 0) return false;
        --m_pendingSkip;
        return true;
    }

    void Emit(char16_t c)
    {
        if (Current().skipped) return;
        FlushBytes();
        m_text.push_back(c);
    }

    // Consecutive "\'hh" bytes are read together so that double-byte code
    // pages come out whole; a byte the code page lacks becomes "?".
    void FlushBytes()
    {
        if (m_bytes.empty()) return;
        if (auto decoded = TextEncoding::Decode(m_bytes, m_codePage)) {
            m_text += *decoded;
        } else {
            for (char byte : m_bytes) m_text += TextEncoding::Decode(std::string(1, byte), m_codePage).value_or(u"?");
        }
        m_bytes.clear();
    }

    std::u16string_view m_rtf;
    std::size_t m_pos = 0;
    std::vector<Group> m_groups;
    std::u16string m_text;
    std::string m_bytes;
    int m_pendingSkip = 0;
    EncodingNumber m_codePage = kDefaultCodePage;
    bool m_codePageNamed = false;
    bool m_finished = false;
};

void AppendUnicode(std::u16string& out, char16_t unit)
{
    const int value = unit < 0x8000 ? unit : unit - 0x10000;  // RTF numbers are signed 16-bit
    const std::string digits = std::to_string(value);
    out += u"\\u";
    out.append(digits.begin(), digits.end());
    out += u'?';
}

}  // namespace

bool RtfPlainText::LooksLikeRtf(std::u16string_view text)
{
    return text.size() > 5 && text.starts_with(u"{\\rtf");
}

std::u16string RtfPlainText::Read(std::u16string_view rtf)
{
    return Reader(rtf).Run();
}

std::u16string RtfPlainText::Write(std::u16string_view plain)
{
    std::u16string out = u"{\\rtf1\\ansi\\ansicpg1252\\uc1 ";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char16_t c = plain[i];
        switch (c) {
        case u'\\': out += u"\\\\"; break;
        case u'{': out += u"\\{"; break;
        case u'}': out += u"\\}"; break;
        // The blank ends the control word, so that a letter after the tab is not read into its
        // name.
        case u'\t': out += u"\\tab "; break;
        case u'\r':
            // CR LF is one line end.
            if (i + 1 < plain.size() && plain[i + 1] == u'\n') ++i;
            [[fallthrough]];
        case u'\n':
        case u'\u2029': out += u"\\par\n"; break;
        case u'\u2028': out += u"\\line "; break;
        default:
            if (c >= 0x20 && c < 0x7F) out.push_back(c);
            else AppendUnicode(out, c);
        }
    }
    out += u'}';
    return out;
}

}  // namespace platform::text
