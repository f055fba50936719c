#pragma once
// The address a topic's hyperlink becomes in a PDF link annotation. The
// text is the user's, so it reaches the file only as a well-formed URL of
// a scheme that names a place, with every byte that could end or escape
// the PDF string it stands in (parentheses, backslashes, blanks, line
// ends, non-ASCII) percent-encoded: Cairo writes it between parentheses
// as it gets it.

#include <optional>
#include <string>
#include <string_view>

class CKQPdfLinkTarget {
public:
    // A web or other URL of a known scheme, or an absolute path as a file
    // URL; none for anything else (no scheme, a relative path, a script
    // scheme such as "javascript:", an empty text). Valid escapes ("%20")
    // are kept, blanks around the text dropped.
    static std::optional<std::string> WebLink(std::wstring const& text);

    // The mail link of an address: "mailto:" and the address, its
    // characters outside the unreserved and "@" percent-encoded. A text
    // that already begins with "mailto:" keeps its address; none for an
    // empty address.
    static std::optional<std::string> MailLink(std::wstring const& address);

private:
    // The bytes with each one outside the unreserved characters and
    // `kept` written as "%XX"; an escape already in the text stays as it
    // is when `keepEscapes` is set.
    static std::string PercentEncoded(std::string_view bytes, std::string_view kept, bool keepEscapes);
};
