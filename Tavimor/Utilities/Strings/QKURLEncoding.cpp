/*
 * Prepares wide text for two uses: percent-encoded URLs and file titles of limited length.
 * EncodeStr2UTF8URL walks the text by whole characters and passes the unsafe ones to convert.
 * FormatFileTitle first removes unwanted characters and then shortens what is left.
 */
#include "QKURLEncoding.h"

#include "QKStringFunctions.h"
#include "Utf16Text.h"


namespace QKStr {
namespace {

using platform::text::IsHighSurrogate;
using platform::text::IsLowSurrogate;
// The qualified name finds the function declared directly in QKStr, so this does not call itself.
bool IsSpace(wchar_t c) { return QKStr::IsSpace(c); }
bool IsBreak(wchar_t c) { return IsSpace(c) || QKStr::IsPunct(c); }

// Units of the character that starts at i: two for a surrogate pair.
std::size_t CharacterLength(std::wstring_view text, std::size_t i)
{
    return i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

std::wstring StripUnformatted(std::wstring_view title)
{
    std::wstring out;
    bool dropped = false;
    for (wchar_t c : title) {
        if (IsUnformatted(c)) {
            dropped = true;
            continue;
        }
        // A dropped run leaves one space between its neighbours, unless a space follows anyway. If
        // x is dropped, "axxb" becomes "a b", "ax b" becomes "a b" and "abx" becomes "ab".
        if (dropped && !IsSpace(c)) out += L' ';
        dropped = false;
        out += c;
    }
    return out;
}

std::wstring Shorten(std::wstring text)
{
    // The caller must pass a text longer than the limit, since the unit at the cut is read. The
    // cut moves back by one when it would split a surrogate pair.
    std::size_t cut = kMaxFileTitleLength;
    if (IsLowSurrogate(text[cut]) && IsHighSurrogate(text[cut - 1])) --cut;
    // A break near the front would lose most of the title: cut hard then.
    for (std::size_t i = cut; i >= kMaxFileTitleLength / 2; --i) {
        // The break character itself is not kept, because the text is resized to end just before
        // it.
        if (IsBreak(text[i])) {
            cut = i;
            break;
        }
    }
    text.resize(cut);
    while (!text.empty() && IsSpace(text.back())) text.pop_back();
    return text;
}

}  // namespace

bool isUnsafe(wchar_t character)
{
    return character < 33 || character >= 123 || csUnsafeString.find(character) != std::wstring_view::npos;
}

bool IsUnformatted(wchar_t character) { return csUnformattedString.find(character) != std::wstring_view::npos; }

// Writes each UTF-8 byte as a percent sign and two hex digits: U+00E9 is C3 A9 and gives "%C3%A9".
std::wstring convert(std::wstring_view character)
{
    static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring out;
    for (unsigned char byte : platform::text::WideToUtf8(character)) {
        out += L'%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
    return out;
}

std::wstring EncodeStr2UTF8URL(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharacterLength(text, i);
        if (isUnsafe(text[i])) {
            out += convert(text.substr(i, length));
        } else {
            out += text[i];
        }
        i += length;
    }
    return out;
}

std::wstring FormatFileTitle(std::wstring_view title)
{
    std::wstring out = StripUnformatted(title);
    return out.size() <= kMaxFileTitleLength ? out : Shorten(std::move(out));
}

}  // namespace QKStr
