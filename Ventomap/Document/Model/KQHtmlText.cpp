/*
 * Turns document texts, names and links into strings for HTML pages. Escaped, EscapedBytes and
 * PrepareTextToHTML share EntityOf, so they replace the same five characters. PrepareTextToHTML
 * returns wide text that is already HTML and goes out through Markup; Escaped would escape its
 * entities a second time.
 */
#include "KQHtmlText.h"

#include <cwctype>

#include "CKQPdfLinkTarget.h"
#include "IKQAppFunctions.h"
#include "KQHyperLink.h"
#include "QKURLEncoding.h"
#include "Utf16Text.h"

namespace kq_html {

namespace {

// Null means the character is written as it stands.
wchar_t const* EntityOf(wchar_t character)
{
    switch (character) {
    case L'&':
        return L"&amp;";
    case L'<':
        return L"&lt;";
    case L'>':
        return L"&gt;";
    case L'"':
        return L"&quot;";
    case L'\'':
        return L"&#39;";
    default:
        return nullptr;
    }
}

// Whether the text starts with a scheme ("name:"), as a URL does.
bool HasScheme(std::wstring_view text)
{
    std::size_t const colon = text.find(L':');
    if (colon == std::wstring_view::npos || colon == 0 || !std::iswalpha(text[0]))
        return false;
    // Each character before the colon must fit a scheme name: in "page?x=a:b" the colon is at 8,
    // but the "?" at 4 already gives false.
    for (std::size_t at = 1; at < colon; ++at) {
        wchar_t const c = text[at];
        if (!std::iswalnum(c) && c != L'+' && c != L'-' && c != L'.')
            return false;
    }
    return true;
}

}  // namespace

std::string Markup(std::wstring const& html)
{
    return platform::text::WideToUtf8(html);
}

std::string Escaped(std::wstring_view text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t const character : text) {
        if (wchar_t const* entity = EntityOf(character))
            escaped += entity;
        else
            escaped += character;
    }
    return platform::text::WideToUtf8(escaped);
}

std::string EscapedBytes(std::string_view utf8)
{
    std::string escaped;
    escaped.reserve(utf8.size());
    for (char const byte : utf8) {
        // The bytes of a multi-byte UTF-8 character are all 0x80 or above, so none of them matches
        // an entity and the sequence passes unchanged.
        if (wchar_t const* entity = EntityOf(static_cast<unsigned char>(byte)))
            escaped += platform::text::WideToUtf8(entity);
        else
            escaped += byte;
    }
    return escaped;
}

std::wstring PrepareTextToHTML(std::wstring_view text)
{
    std::wstring html;
    html.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        wchar_t const character = text[at];
        // CR LF is taken as a pair and the LF skipped, so it gives one break, not two. A CR alone
        // is copied as it is.
        if (character == L'\r' && at + 1 < text.size() && text[at + 1] == L'\n') {
            html += L"<BR>";
            ++at;
        } else if (character == L'\n') {
            html += L"<BR>";
        } else if (character == L'\t') {
            html += L"&nbsp;&nbsp;&nbsp;&nbsp;";
        } else if (wchar_t const* entity = EntityOf(character)) {
            html += entity;
        } else {
            html += character;
        }
    }
    return html;
}

std::wstring FileSafeName(std::wstring_view name)
{
    std::wstring safe = QKStr::FormatFileTitle(name);
    // Blanks are cut after the name is made file-safe, so those left at the start by that step go
    // too. A name of blanks only comes back empty.
    std::size_t const first = safe.find_first_not_of(L" \t");
    return first == std::wstring::npos ? std::wstring() : safe.substr(first);
}

std::string LinkAddress(CKQHyperLink const& link, std::wstring const& documentPath)
{
    std::wstring const& text = link.GetLink();
    // Stays unset for other link types, and an unset result becomes the empty string at the end.
    std::optional<std::string> address;
    switch (link.GetType()) {
    case eKQHyperLinkURL:
        address = CKQPdfLinkTarget::WebLink(HasScheme(text) ? text : L"http://" + text);
        break;
    case eKQHyperLinkFile:
    case eKQHyperLinkFolder:
        address = CKQPdfLinkTarget::WebLink(IKQAppFunctions::IsDocumentRelativePath(text)
                                                ? IKQAppFunctions::BuildAbsoluteFilePath(text, documentPath)
                                                : text);
        break;
    case eKQHyperLinkEMail:
        address = CKQPdfLinkTarget::MailLink(text);
        break;
    default:
        break;
    }
    return address.value_or(std::string());
}

}  // namespace kq_html
