// The parts of CQKDate that follow the user's locale.

#include "CQKDate.h"

#include "DateStyles.h"

#include <algorithm>
#include <cwctype>

namespace {

using platform::locale::DateStyle;

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// The Basic-style tokens of one run of a date pattern symbol; none for
// symbols the Basic tokens cannot show (eras, time zones, fractions).
std::wstring_view BasicTokens(wchar_t symbol, std::size_t count)
{
    switch (symbol) {
    // Any run other than two letters shows the full year, so a single y becomes yyyy.
    case L'y': case L'Y': case L'u': return count == 2 ? L"yy" : L"yyyy";
    case L'M': case L'L': return count == 1 ? L"m" : count == 2 ? L"mm" : count == 3 ? L"mmm" : L"mmmm";
    case L'd': return count == 1 ? L"d" : L"dd";
    case L'E': case L'c': case L'e': return count <= 3 ? L"ddd" : L"dddd";
    case L'h': case L'H': case L'k': case L'K': return count == 1 ? L"h" : L"hh";
    // Minutes become n because m already stands for the month in the Basic tokens: "H:mm" turns
    // into h, an escaped colon and nn.
    case L'm': return count == 1 ? L"n" : L"nn";
    case L's': return count == 1 ? L"s" : L"ss";
    case L'a': case L'b': case L'B': return L"AMPM";
    case L'Q': case L'q': return L"q";
    default: return {};
    }
}

// A locale pattern (date pattern symbols, quoted literal text) rewritten in
// Basic-style tokens, with every literal character protected by a backslash.
std::wstring ToBasicPattern(std::wstring_view pattern)
{
    std::wstring out;
    for (std::size_t i = 0; i < pattern.size();) {
        const wchar_t c = pattern[i];
        if (c == L'\'') {
            // A doubled quote outside quoted text is a literal apostrophe and opens nothing.
            if (i + 1 < pattern.size() && pattern[i + 1] == L'\'') {
                out += L"\\'";
                i += 2;
                continue;
            }
            // Inside quotes letters are literal too, so they are escaped one by one instead of
            // being read as symbols. A quote that is not closed runs to the end of the pattern.
            for (++i; i < pattern.size(); ++i) {
                if (pattern[i] == L'\'') {
                    if (i + 1 < pattern.size() && pattern[i + 1] == L'\'') {
                        out += L"\\'";
                        ++i;
                        continue;
                    }
                    break;
                }
                out += L'\\';
                out += pattern[i];
            }
            ++i;
            continue;
        }
        if (IsAsciiLetter(c)) {
            std::size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c) ++run;
            // A symbol without tokens adds nothing, which can leave the space before it at the
            // end: "HH:mm z" gives hh\:nn and an escaped space. The loop after the walk strips
            // such trailing escaped spaces, backslash and space together.
            out += BasicTokens(c, run);
            i += run;
            continue;
        }
        out += L'\\';
        out += c;
        ++i;
    }
    while (out.size() >= 2 && out[out.size() - 2] == L'\\' && std::iswspace(out.back())) out.resize(out.size() - 2);
    return out;
}

std::wstring ShortDatePattern() { return ToBasicPattern(platform::locale::DatePattern(DateStyle::Short)); }
std::wstring LongDatePattern() { return ToBasicPattern(platform::locale::DatePattern(DateStyle::Long)); }
std::wstring TimePattern() { return ToBasicPattern(platform::locale::TimePattern()); }

// Expands the named patterns: "dddddd" long date, "ddddd" short date, "ttttt"
// time, "c" short date and time (the date alone at midnight, the time alone
// on 30 December 1899).
std::wstring CorrectDateFormat(std::wstring_view pattern, const CQKDate& date)
{
    std::wstring out;
    for (std::size_t i = 0; i < pattern.size();) {
        // An escaped character is copied with its backslash, so an escaped c or d is not taken for
        // a named pattern. The expanded text goes straight to out and is not scanned again, so the
        // d runs of a locale pattern are not expanded a second time.
        if (pattern[i] == L'\\' && i + 1 < pattern.size()) {
            out.append(pattern.substr(i, 2));
            i += 2;
        } else if (pattern.substr(i, 6) == L"dddddd") {
            // Six d must be tested before five, or "dddddd" would become the short date followed
            // by a stray d.
            out += LongDatePattern();
            i += 6;
        } else if (pattern.substr(i, 5) == L"ddddd") {
            out += ShortDatePattern();
            i += 5;
        } else if (pattern.substr(i, 5) == L"ttttt") {
            out += TimePattern();
            i += 5;
        } else if (pattern[i] == L'c') {
            const bool noDate = date.m_Year == 1899 && date.m_Month == 12 && date.m_Day == 30;
            const bool noTime = date.m_Hour == 0 && date.m_Minute == 0 && date.m_Second == 0;
            // Midnight on 30 December 1899 meets both conditions; testing noDate first makes it
            // show the time.
            if (noDate) out += TimePattern();
            else if (noTime) out += ShortDatePattern();
            else out += ShortDatePattern() + L" " + TimePattern();
            ++i;
        } else if (pattern[i] == L'd') {
            // A shorter run of d is a token of its own: copy it whole.
            std::size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == L'd') ++run;
            // The run is one to four letters long here, since five or more were caught above.
            out.append(pattern.substr(i, run));
            i += run;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

void CopyInto(const std::wstring& text, wchar_t* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0) return;
    // Text that does not fit is cut to size - 1 characters to leave room for the terminator: with
    // size 5, "12/30/99" becomes "12/3".
    const std::size_t count = std::min(text.size(), size - 1);
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = 0;
}

}  // namespace

void FormatDateBySystemSettings(std::wstring& text, int style, double oleDate)
{
    CQKDate date;
    date.LoadDouble(oleDate);
    // Style 0 gives the long date and any other value the short one. The time part of oleDate does
    // not reach the formatter.
    text = platform::locale::FormatDate(date.m_Year, date.m_Month, date.m_Day,
                                        style == 0 ? DateStyle::Long : DateStyle::Short);
}

void CQKDate::GetDate(wchar_t* buffer, std::size_t size) const
{
    std::wstring text;
    FormatDateBySystemSettings(text, 1, CreateDouble());
    CopyInto(text, buffer, size);
}

std::wstring CQKDate::GetDateFormat(std::wstring_view pattern, int first, int rule) const
{
    // Named patterns are expanded first, because FormatTokens then works on plain tokens and
    // escaped literals.
    return FormatTokens(CorrectDateFormat(pattern, *this), first, rule);
}

void CQKDate::GetDateFormat(wchar_t* buffer, std::size_t size, int first, int rule) const
{
    if (buffer == nullptr || size == 0) return;
    // The buffer is both input and output: it holds the pattern on entry and the result on return,
    // so the pattern is copied out before anything is written. The search stops at size when there
    // is no terminator.
    const std::wstring pattern(buffer, std::find(buffer, buffer + size, L'\0'));
    CopyInto(GetDateFormat(pattern, first, rule), buffer, size);
}
