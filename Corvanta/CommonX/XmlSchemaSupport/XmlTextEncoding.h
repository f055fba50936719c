#pragma once
// Text as it may stand in an XML 1.0 file written in UTF-8: escaped for
// element content or for an apostrophe-delimited attribute, or cut into
// CDATA sections. Characters XML 1.0 does not allow (controls other than
// tab, line feed and carriage return; U+FFFE and U+FFFF) are dropped, since
// a reader refuses the whole file for one of them.

#include <string>
#include <string_view>

namespace xml_text {

enum class EPlace { Content, Attribute };

// Appends the wide (UTF-16) text, escaped: "&", "<" and ">" always, a
// carriage return as a character reference (a reader would turn a raw one
// into a line feed), and in an attribute also both quote characters.
void AppendEscaped(std::string& out, std::wstring_view text, EPlace place);
// The same for UTF-8 text; bytes that are not UTF-8 are taken as Latin-1.
void AppendEscaped(std::string& out, std::string_view utf8, EPlace place);

// Appends the text as the content of CDATA sections, the opener and closer
// not included: every "]]>" of the text is split across two sections, so the
// text reads back whole. Carriage returns and backslashes stay as they are.
void AppendCdataContent(std::string& out, std::wstring_view text);

// Whether XML 1.0 allows the character (a surrogate half counts as allowed:
// the UTF-8 conversion pairs or replaces it).
bool IsAllowedCharacter(char32_t character);

}  // namespace xml_text
