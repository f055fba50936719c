/*
 * Scans RTF text by position, without a general parser, for its font table and its colour table.
 * FillFontTable hands ParseFontInfo the text from the current entry on and advances by the length
 * it used, until an entry does not parse; FillColorTable cuts its table at the semicolons and
 * reads the three parts of a colour with ReadColourPart. The small helpers take a position and
 * return or move it. Fonts are appended to the caller's list, while colours replace it.
 */
#include "KQRtfTables.h"

#include <cwctype>

#include "KQDecimalDigit.h"

namespace kq_rtf_tables {

constexpr std::size_t npos = std::wstring_view::npos;

std::size_t SkipSpace(std::wstring_view text, std::size_t at)
{
    while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at])))
        ++at;
    return at;
}

std::size_t SkipDigits(std::wstring_view text, std::size_t at)
{
    while (at < text.size() && KQIsDecimalDigit(text[at]))
        ++at;
    return at;
}

bool StartsAt(std::wstring_view text, std::size_t at, std::wstring_view what)
{
    return text.substr(std::min(at, text.size())).starts_with(what);
}

// The family controls in the order they are tested: "\fnil" before the
// others, none of them a prefix of another.
int ReadFamily(std::wstring_view text, std::size_t& at)
{
    for (int family = CQKFontInfo::eNil; family <= CQKFontInfo::eBidi; ++family) {
        std::wstring_view const tag = CQKFontInfo::GetFontFamilyTag(family);
        if (StartsAt(text, at, tag)) {
            at += tag.size();
            return family;
        }
    }
    return -1;
}

// A group inside the entry: the "\*\fname" alternative name, any other
// group skipped to its first closing brace.
bool ReadInnerGroup(CQKFontInfo& info, std::wstring_view text, std::size_t& at)
{
    ++at;
    constexpr std::wstring_view kFname = L"\\*\\fname";
    if (StartsAt(text, at, kFname)) {
        at = SkipSpace(text, at + kFname.size());
        std::size_t const end = text.find(L';', at);
        std::size_t const close = text.find(L'}', at);
        // The semicolon has to come before the group's closing brace: "{\*\fname Arial;}" gives
        // "Arial", while a name closed without one makes the whole entry fail.
        if (end == npos || close < end)
            return false;
        info.m_nonTaggedName = std::wstring(text.substr(at, end - at));
        at = SkipSpace(text, end + 1);
        if (at >= text.size() || text[at] != L'}')
            return false;
        ++at;
        return true;
    }
    std::size_t const close = text.find(L'}', at);
    if (close == npos)
        return false;
    at = close + 1;
    return true;
}

// The number between a control and the next one (for blue, the ";"): at
// most three characters.
bool ReadColourPart(std::wstring_view entry, std::wstring_view control, std::wstring_view next, std::size_t& at,
                    unsigned long& value)
{
    std::size_t const start = entry.find(control, at);
    if (start == npos)
        return false;
    std::size_t const from = start + control.size();
    std::size_t const to = next.empty() ? entry.size() : entry.find(next, from);
    if (to == npos || to - from > 3)
        return false;
    // In "\red255\green0\blue0" the red part is the "255" between two controls; no characters at
    // all between them read as 0.
    value = 0;
    for (wchar_t const character : entry.substr(from, to - from)) {
        if (!KQIsDecimalDigit(character))
            return false;
        value = value * 10 + static_cast<unsigned long>(character - L'0');
    }
    at = to;
    return true;
}

}  // namespace kq_rtf_tables

using namespace kq_rtf_tables;

std::size_t KQRtfTables::ParseFontInfo(CQKFontInfo& info, std::wstring_view text)
{
    std::size_t at = SkipSpace(text, 0);
    bool const grouped = at < text.size() && text[at] == L'{';
    if (grouped)
        at = SkipSpace(text, at + 1);
    // The digit tells the entry's font number apart from controls such as "\froman", which begin
    // with "\f" too.
    if (!StartsAt(text, at, L"\\f") || at + 2 >= text.size() || !KQIsDecimalDigit(text[at + 2]))
        return npos;
    at = SkipSpace(text, SkipDigits(text, at + 2));
    info.m_family = ReadFamily(text, at);
    if (info.m_family < 0)
        return npos;
    at = SkipSpace(text, at);
    if (StartsAt(text, at, L"\\fprq")) {
        if (at + 5 >= text.size() || !KQIsDecimalDigit(text[at + 5]))
            return npos;
        at = SkipSpace(text, SkipDigits(text, at + 5));
    }
    if (StartsAt(text, at, L"\\fcharset")) {
        std::size_t const digits = at + 9;
        std::size_t const end = SkipDigits(text, digits);
        // Three digits at most keep the sum small; the cast then keeps its low byte, and a control
        // without digits gives character set 0.
        if (end - digits > 3)
            return npos;
        unsigned value = 0;
        for (std::size_t n = digits; n < end; ++n)
            value = value * 10 + static_cast<unsigned>(text[n] - L'0');
        info.m_charset = static_cast<unsigned char>(value);
        at = end;
    }
    at = SkipSpace(text, at);
    if (at < text.size() && text[at] == L'{') {
        if (!ReadInnerGroup(info, text, at))
            return npos;
    }
    at = SkipSpace(text, at);
    std::size_t const end = text.find(L';', at);
    if (end == npos)
        return npos;
    // The name is everything up to the semicolon, blanks inside it included:
    // "\f0\fswiss\fcharset77 Helvetica;" gives "Helvetica" with character set 77.
    info.m_name = std::wstring(text.substr(at, end - at));
    at = end + 1;
    if (!grouped)
        return at;
    at = SkipSpace(text, at);
    return at < text.size() && text[at] == L'}' ? at + 1 : npos;
}

bool KQRtfTables::FillFontTable(std::wstring_view rtf, std::vector<CQKFontInfo>& fonts)
{
    constexpr std::wstring_view kFontTable = L"\\fonttbl";
    std::size_t at = rtf.find(kFontTable);
    if (at == npos)
        return false;
    at += kFontTable.size();
    while (true) {
        CQKFontInfo info;
        // The position comes back relative to the part passed in, so it is added to the current
        // one. The table's closing brace is no font entry, which is how the loop ends in a
        // well-formed table.
        std::size_t const used = ParseFontInfo(info, rtf.substr(at));
        if (used == npos)
            break;
        fonts.push_back(std::move(info));
        at += used;
    }
    at = SkipSpace(rtf, at);
    return at < rtf.size() && rtf[at] == L'}';
}

bool KQRtfTables::FillColorTable(std::wstring_view rtf, std::vector<unsigned long>& colours)
{
    std::size_t const table = rtf.find(L"\\colortbl");
    std::size_t const end = table == npos ? npos : rtf.find(L'}', table);
    if (end == npos)
        return false;
    // The list is emptied only once a table with a closing brace is found; a failure before that
    // leaves the caller's colours as they were.
    colours.clear();
    // The first semicolon ends the automatic colour, which gets no element, so colours[0] is RTF
    // colour 1.
    std::size_t entry = rtf.find(L';', table);
    if (entry == npos || entry > end)
        return false;
    // Each entry from after one ";" to the next.
    for (std::size_t next = rtf.find(L';', entry + 1); next != npos && next < end;
         entry = next, next = rtf.find(L';', entry + 1)) {
        std::wstring_view const text = rtf.substr(entry + 1, next - entry - 1);
        std::size_t at = 0;
        unsigned long red = 0, green = 0, blue = 0;
        if (!ReadColourPart(text, L"\\red", L"\\green", at, red) ||
            !ReadColourPart(text, L"\\green", L"\\blue", at, green) || !ReadColourPart(text, L"\\blue", L"", at, blue))
            return false;
        // Red goes in the low byte: 255, 128, 0 gives 0x000080FF. The masks keep a value over 255
        // out of the neighbouring bytes.
        colours.push_back((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
    }
    // A colour after the last semicolon lacks its end, so the table counts as not read whole,
    // though the colours before it stay in the list.
    std::size_t const red = rtf.find(L"\\red", entry);
    return red == npos || red > end;
}
