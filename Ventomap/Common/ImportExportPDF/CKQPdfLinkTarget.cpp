#include "CKQPdfLinkTarget.h"

#include <array>
#include <cstdio>

#include "Utf16Text.h"

namespace {

using platform::text::WideToUtf8;

// What must follow a scheme's colon for the URL to name a place.
enum class SchemeForm {
    Host,    // "//" and a host: "https://example.org/"
    Path,    // an absolute path, perhaps after a host: "file:///home/ann"
    Opaque,  // anything not empty: "mailto:ann@example.org"
};

struct LinkScheme {
    std::string_view name;
    SchemeForm form;
};

// The schemes a link may open. Others stay out, chiefly those that run
// something in the reader ("javascript:") or carry their own content
// ("data:").
constexpr std::array<LinkScheme, 8> kLinkSchemes = {{
    {"http", SchemeForm::Host},
    {"https", SchemeForm::Host},
    {"ftp", SchemeForm::Host},
    {"sftp", SchemeForm::Host},
    {"file", SchemeForm::Path},
    {"mailto", SchemeForm::Opaque},
    {"news", SchemeForm::Opaque},
    {"tel", SchemeForm::Opaque},
}};

// ASCII alone, whatever the user's locale calls a letter.
bool IsLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(unsigned char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

char Lower(unsigned char c)
{
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// RFC 3986's unreserved characters, which never need an escape.
bool IsUnreserved(unsigned char c)
{
    return IsLetter(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// The characters a URL keeps as they are besides the unreserved: the
// delimiters of its parts. Parentheses are left out: Cairo writes the URL
// into a PDF string whose end a lone parenthesis would move.
constexpr std::string_view kUrlDelimiters = ":/?#[]@!$&'*+,;=";

// A host and its port or user: reserved and non-ASCII characters may
// stand there, blanks, quotes and the like may not.
bool IsAuthorityCharacter(unsigned char c)
{
    return IsUnreserved(c) || c >= 0x80 || c == '%' || c == '(' || c == ')' ||
           kUrlDelimiters.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsEscape(std::string_view bytes, std::size_t at)
{
    return at + 2 < bytes.size() && bytes[at] == '%' && IsHexDigit(static_cast<unsigned char>(bytes[at + 1])) &&
           IsHexDigit(static_cast<unsigned char>(bytes[at + 2]));
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    std::size_t const first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The scheme the URL names, from the table; none when the text has no
// scheme or one not in it.
LinkScheme const* SchemeOf(std::string_view url)
{
    std::size_t const colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsLetter(static_cast<unsigned char>(url[0])))
        return nullptr;
    for (LinkScheme const& scheme : kLinkSchemes) {
        if (scheme.name.size() != colon)
            continue;
        bool same = true;
        for (std::size_t i = 0; i < colon && same; ++i)
            same = Lower(static_cast<unsigned char>(url[i])) == scheme.name[i];
        if (same)
            return &scheme;
    }
    return nullptr;
}

bool HasForm(std::string_view rest, SchemeForm form)
{
    switch (form) {
    case SchemeForm::Host: {
        if (rest.substr(0, 2) != "//")
            return false;
        std::string_view const authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        if (authority.empty())
            return false;
        for (char const c : authority) {
            if (!IsAuthorityCharacter(static_cast<unsigned char>(c)))
                return false;
        }
        return true;
    }
    case SchemeForm::Path:
        return !rest.empty() && rest.front() == '/';
    case SchemeForm::Opaque:
        return !rest.empty();
    }
    return false;
}

}  // namespace

std::string CKQPdfLinkTarget::PercentEncoded(std::string_view bytes, std::string_view kept, bool keepEscapes)
{
    std::string encoded;
    encoded.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto const c = static_cast<unsigned char>(bytes[at]);
        bool const plain = IsUnreserved(c) || kept.find(static_cast<char>(c)) != std::string_view::npos ||
                           (keepEscapes && IsEscape(bytes, at));
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            std::array<char, 4> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "%%%02X", c);
            encoded += escaped.data();
        }
    }
    return encoded;
}

std::optional<std::string> CKQPdfLinkTarget::WebLink(std::wstring const& text)
{
    std::string const bytes = WideToUtf8(text);
    std::string_view const link = Trimmed(bytes);
    if (link.empty())
        return std::nullopt;
    // A path is a file on this machine; the escapes it seems to hold are
    // characters of its name.
    if (link.front() == '/')
        return "file://" + PercentEncoded(link, "/", false);
    LinkScheme const* scheme = SchemeOf(link);
    if (scheme == nullptr)
        return std::nullopt;
    std::string_view const rest = link.substr(scheme->name.size() + 1);
    if (!HasForm(rest, scheme->form))
        return std::nullopt;
    return std::string(scheme->name) + ":" + PercentEncoded(rest, kUrlDelimiters, true);
}

std::optional<std::string> CKQPdfLinkTarget::MailLink(std::wstring const& address)
{
    std::string const bytes = WideToUtf8(address);
    std::string_view mailbox = bytes;
    for (std::string_view const prefix : {"mailto://", "mailto:"}) {
        if (mailbox.substr(0, prefix.size()) == prefix) {
            mailbox.remove_prefix(prefix.size());
            break;
        }
    }
    if (mailbox.empty())
        return std::nullopt;
    return "mailto:" + PercentEncoded(mailbox, "@", false);
}
