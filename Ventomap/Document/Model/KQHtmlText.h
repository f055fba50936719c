#pragma once
// Texts of a document as they go into the web exports' pages: UTF-8, with
// every character that would end or open markup written as an entity, so
// a title, a note or an address of the user's never changes the page
// around it.

#include <string>
#include <string_view>

class CKQHyperLink;

namespace kq_html {

// The document's properties the pages show, and the generator they name.
constexpr int kAuthorProperty = 290;
constexpr int kEmailProperty = 291;
constexpr wchar_t kGenerator[] = L"Ventomap";

// A fragment already in HTML (PrepareTextToHTML's), as UTF-8.
std::string Markup(std::wstring const& html);

// The text as UTF-8 with "&", "<", ">", the double and the single quote
// as entities: fit for element content and quoted attribute values.
std::string Escaped(std::wstring_view text);
// The same for UTF-8 bytes (an address made for HREF).
std::string EscapedBytes(std::string_view utf8);

// A plain text as one HTML fragment: line ends (CR LF or LF) become
// "<BR>", a tab four non-breaking spaces, markup characters entities.
std::wstring PrepareTextToHTML(std::wstring_view text);

// A page or file name as a file base: made file-safe and without blanks
// at its start.
std::wstring FileSafeName(std::wstring_view name);

// The address of a web, file, folder or mail link as it goes into HREF,
// percent-encoded (a URL kept as given when it is well formed, a path as
// a file URL, an address as "mailto:"); empty when the link names no such
// place or a scheme that could run something ("javascript:"). A URL
// without a scheme ("www.example.org") is a web address: "http://" goes in
// front, so the link does not become a path inside the export's folder. A
// document-relative file path is taken from `documentPath`'s folder.
std::string LinkAddress(CKQHyperLink const& link, std::wstring const& documentPath);

}  // namespace kq_html
