/*
 * Reads RTF by plain substring search, with no general parsing of groups. The font table is walked
 * by a Cursor that moves over one entry at a time, the colour table by looking for each ";" up to
 * the first "}". The body is cut at closing braces, the pieces that still hold an opening one are
 * dropped, and a control's number can then be replaced in a piece in place. The functions share no
 * state: results go back through the return value and the caller's own arguments.
 */
#include "OutlineRtfReaders.h"

#include <cwctype>

namespace outline_copy {
namespace {

// The index in this array is the number stored as FontInfo::family, so the order must stay that of
// the list in the header.
constexpr std::u16string_view kFamilies[] = {u"\\fnil",   u"\\froman", u"\\fswiss", u"\\fmodern",
                                             u"\\fscript", u"\\fdecor", u"\\ftech",  u"\\fbidi"};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsSpace(char16_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

struct Cursor {
    std::u16string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // Gives 0 at the end, which matches none of the characters the callers test for, so a text
    // that stops early fails a check instead of being read past its end.
    char16_t Peek() const { return AtEnd() ? 0 : text[pos]; }
    void SkipSpace() { while (!AtEnd() && IsSpace(text[pos])) ++pos; }
    void SkipDigits() { while (!AtEnd() && IsDigit(text[pos])) ++pos; }
    // Matches a prefix, not a whole control word: "\f" also matches the start of "\fnil", so a
    // caller that wants a number has to check for a digit next.
    bool Take(std::u16string_view word)
    {
        if (text.substr(pos).starts_with(word)) {
            pos += word.size();
            return true;
        }
        return false;
    }
};

// Answers false where the export's reader answers null.
bool ParseFontInfo(FontInfo& info, Cursor& in)
{
    in.SkipSpace();
    bool openGroup = false;
    if (in.Peek() == u'{') {
        ++in.pos;
        in.SkipSpace();
        openGroup = true;
    }
    // The font's number is required but not stored; an entry is known afterwards only by its place
    // in the vector.
    if (!in.Take(u"\\f") || !IsDigit(in.Peek())) return false;
    in.SkipDigits();
    in.SkipSpace();
    bool family = false;
    for (int k = 0; k < 8 && !family; ++k) {
        if (in.Take(kFamilies[k])) {
            info.family = k;
            family = true;
        }
    }
    if (!family) return false;
    in.SkipSpace();
    if (in.Take(u"\\fprq")) {
        if (!IsDigit(in.Peek())) return false;
        in.SkipDigits();
        in.SkipSpace();
    }
    if (in.Take(u"\\fcharset")) {
        int digits = 0, value = 0;
        while (IsDigit(in.Peek())) {
            // Three digits at most, so the value cannot pass 999. Without the control the charset
            // keeps its default of 1.
            if (++digits > 3) return false;
            value = value * 10 + (in.Peek() - u'0');
            ++in.pos;
        }
        info.charset = value;
    }
    in.SkipSpace();
    if (in.Peek() == u'{') {
        if (in.Take(u"{\\*\\fname")) {
            in.SkipSpace();
            const std::size_t semicolon = in.text.find(u';', in.pos);
            const std::size_t brace = in.text.find(u'}', in.pos);
            // A missing "}" is npos, the largest value, and so passes this comparison; the check
            // after the ";" then rejects the entry.
            if (semicolon == std::u16string_view::npos || brace < semicolon) return false;
            info.nonTaggedName = std::u16string(in.text.substr(in.pos, semicolon - in.pos));
            in.pos = semicolon + 1;
            in.SkipSpace();
            if (in.Peek() != u'}') return false;
            ++in.pos;
        } else {
            const std::size_t brace = in.text.find(u'}', in.pos);
            if (brace == std::u16string_view::npos) return false;
            in.pos = brace + 1;
        }
    }
    in.SkipSpace();
    const std::size_t semicolon = in.text.find(u';', in.pos);
    if (semicolon == std::u16string_view::npos) return false;
    info.name = std::u16string(in.text.substr(in.pos, semicolon - in.pos));
    in.pos = semicolon + 1;
    if (!openGroup) return true;
    in.SkipSpace();
    if (in.Peek() != u'}') return false;
    ++in.pos;
    return true;
}

// The number between a control and the next control (or the ";").
bool ReadComponent(std::u16string_view entry, std::u16string_view control, std::size_t& from, std::uint32_t& value)
{
    // The search starts where the previous component ended, so red, green and blue are found only
    // in that order.
    const std::size_t at = entry.find(control, from);
    if (at == std::u16string_view::npos) return false;
    const std::size_t start = at + control.size();
    std::size_t end = entry.find(u'\\', start);
    if (end == std::u16string_view::npos) end = entry.size();
    if (end - start > 3) return false;
    value = 0;
    // A character that is not a digit counts as a zero digit: "25 " reads as 250. The number must
    // therefore touch the next control.
    for (char16_t c : entry.substr(start, end - start)) value = value * 10 + (IsDigit(c) ? c - u'0' : 0);
    from = end;
    return true;
}

}  // namespace

int FillFontTable(std::u16string_view rtf, std::vector<FontInfo>& fonts)
{
    const std::size_t table = rtf.find(u"\\fonttbl");
    if (table == std::u16string_view::npos) return 0;
    Cursor in{rtf, table + 8};
    for (;;) {
        // Parsed on a copy, because a failed entry leaves its cursor somewhere in the middle. The
        // real cursor then still stands before that entry, where the closing brace is expected.
        Cursor attempt = in;
        FontInfo info;
        if (!ParseFontInfo(info, attempt)) break;
        fonts.push_back(info);
        in = attempt;
    }
    in.SkipSpace();
    return in.Peek() == u'}' ? 1 : 0;
}

int FillColorTable(std::u16string_view rtf, std::vector<std::uint32_t>& colors)
{
    const std::size_t table = rtf.find(u"\\colortbl");
    if (table == std::u16string_view::npos) return 0;
    const std::size_t end = rtf.find(u'}', table);
    if (end == std::u16string_view::npos) return 0;
    // Earlier returns leave the caller's colours alone; from here on a failure returns 0 with
    // those read so far.
    colors.clear();
    std::size_t entry = rtf.find(u';', table);
    if (entry == std::u16string_view::npos) return 0;
    // Steps over the automatic colour, so the first stored colour is the one "\cf1" names.
    ++entry;
    for (std::size_t next = rtf.find(u';', entry); next != std::u16string_view::npos && next < end;
         next = rtf.find(u';', entry)) {
        const std::u16string_view text = rtf.substr(entry, next - entry);
        std::size_t from = 0;
        std::uint32_t red = 0, green = 0, blue = 0;
        if (!ReadComponent(text, u"\\red", from, red) || !ReadComponent(text, u"\\green", from, green) ||
            !ReadComponent(text, u"\\blue", from, blue))
            return 0;
        // Red goes in the lowest byte: 197, 0, 11 gives 0x0B00C5.
        colors.push_back((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
        entry = next + 1;
    }
    // A "\red" left before the closing brace belongs to a colour without its ";", which makes the
    // table count as unread.
    const std::size_t red = rtf.find(u"\\red", entry);
    return red == std::u16string_view::npos || red > end ? 1 : 0;
}

std::vector<std::u16string> CutAtClosingBraces(std::u16string_view rtf)
{
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    for (std::size_t brace = rtf.find(u'}'); brace != std::u16string_view::npos; brace = rtf.find(u'}', start)) {
        pieces.emplace_back(rtf.substr(start, brace - start));
        start = brace + 1;
    }
    return pieces;
}

std::vector<std::u16string> WrittenPieces(std::u16string_view rtf)
{
    std::vector<std::u16string> written;
    // "{a}b}c" is cut into "{a" and "b", and only "b" is kept.
    for (std::u16string& piece : CutAtClosingBraces(rtf))
        if (piece.find_first_of(u"{}") == std::u16string::npos) written.push_back(std::move(piece));
    return written;
}

void ChangeTagNumber(std::u16string& piece, std::u16string_view tag, const std::vector<int>& map)
{
    std::size_t at = piece.find(tag);
    while (at != std::u16string::npos) {
        const std::size_t start = at + tag.size();
        // With no digit after the tag the search just moves on, so "\f" passes over "\fs24".
        std::size_t next = start;
        if (start < piece.size() && IsDigit(piece[start])) {
            std::size_t end = piece.find_first_of(u" \\{}", start);
            if (end == std::u16string::npos) end = piece.size();
            long long n = 0;
            for (std::size_t i = start; i < end && IsDigit(piece[i]); ++i) n = n * 10 + (piece[i] - u'0');
            // The old number is the index and the entry is the new one; a number beyond the map,
            // or one mapped to a negative, stays as written.
            if (n < static_cast<long long>(map.size()) && map[static_cast<std::size_t>(n)] >= 0) {
                const std::string digits = std::to_string(map[static_cast<std::size_t>(n)]);
                piece.replace(start, end - start, std::u16string(digits.begin(), digits.end()));
                // Goes on after the digits just written, so a map that swaps 1 and 2 does not
                // change the same tag twice.
                next = start + digits.size();
            } else {
                next = end;
            }
        }
        at = piece.find(tag, next);
    }
}

}  // namespace outline_copy
