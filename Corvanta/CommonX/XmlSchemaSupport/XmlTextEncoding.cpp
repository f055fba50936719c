/*
 * Turns text into bytes that can stand in a UTF-8 XML document. Forbidden characters are dropped
 * from the wide form first, then the text is converted to UTF-8, and only then escaped or split
 * into CDATA sections. The UTF-8 overload of AppendEscaped skips the filter for printable ASCII
 * and sends other input through the wide overload.
 */
#include "XmlTextEncoding.h"

#include "Utf16Text.h"

#include <algorithm>

namespace xml_text {

namespace {

// The wide text without the characters XML 1.0 forbids.
std::wstring AllowedOnly(std::wstring_view text)
{
    std::wstring kept;
    kept.reserve(text.size());
    for (wchar_t unit : text)
        if (IsAllowedCharacter(static_cast<char32_t>(unit) & 0xFFFF))
            kept.push_back(unit);
    return kept;
}

void AppendEscapedUtf8(std::string& out, std::string_view utf8, EPlace place)
{
    // Going byte by byte cannot hit the inside of a longer character: in UTF-8 those bytes are
    // 0x80 or above, and the cases below are ASCII.
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        case '\'':
            if (place == EPlace::Attribute)
                out += "&apos;";
            else
                out.push_back(c);
            break;
        case '"':
            if (place == EPlace::Attribute)
                out += "&quot;";
            else
                out.push_back(c);
            break;
        default: out.push_back(c);
        }
    }
}

}  // namespace

bool IsAllowedCharacter(char32_t character)
{
    if (character < 0x20)
        return character == 0x9 || character == 0xA || character == 0xD;
    return character != 0xFFFE && character != 0xFFFF && character <= 0x10FFFF;
}

void AppendEscaped(std::string& out, std::wstring_view text, EPlace place)
{
    AppendEscapedUtf8(out, platform::text::WideToUtf8(AllowedOnly(text)), place);
}

void AppendEscaped(std::string& out, std::string_view utf8, EPlace place)
{
    // Numbers and dates are plain ASCII: nothing to convert or drop.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        AppendEscapedUtf8(out, utf8, place);
        return;
    }
    std::optional<std::wstring> wide = platform::text::Utf8ToWide(utf8);
    if (!wide) {
        // Latin-1 byte values equal their code points. The unsigned step keeps 0xE9 at U+00E9
        // where char is signed, instead of extending the sign.
        wide.emplace();
        for (char c : utf8)
            wide->push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    AppendEscaped(out, *wide, place);
}

void AppendCdataContent(std::string& out, std::wstring_view text)
{
    // The filter has to run before the search: dropping a control character between "]]" and ">"
    // can create a new "]]>".
    std::string const utf8 = platform::text::WideToUtf8(AllowedOnly(text));
    std::string_view rest = utf8;
    for (std::size_t end = rest.find("]]>"); end != std::string_view::npos; end = rest.find("]]>")) {
        // "]]" ends this section, ">" opens the next.
        out.append(rest.substr(0, end + 2));
        out += "]]><![CDATA[";
        // The ">" stays in rest, so "a]]>b" gives "a]]", the section break, then ">b", and the
        // same match is not found again.
        rest.remove_prefix(end + 2);
    }
    out.append(rest);
}

}  // namespace xml_text
