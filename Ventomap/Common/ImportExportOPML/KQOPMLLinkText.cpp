#include "KQOPMLLinkText.h"

#include <algorithm>
#include <array>
#include <climits>

#include "IKQAppFunctions.h"

namespace {

// The kinds an outline's "url" names by their labels.
constexpr std::array<EKQHyperLinkType, 5> kLabelledKinds = {
    eKQHyperLinkURL, eKQHyperLinkEMail, eKQHyperLinkFile, eKQHyperLinkFolder, eKQHyperLinkTopic,
};

// ASCII case only: the labels are ASCII, and a locale's own rules (a
// Turkish dotless i) must not decide whether a file reads.
wchar_t AsciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool StartsWithoutCase(std::wstring_view text, std::wstring_view start)
{
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(),
                      [](wchar_t a, wchar_t b) { return AsciiLower(a) == AsciiLower(b); });
}

}  // namespace

std::wstring KQOPMLLinkText(CKQHyperLink const& link)
{
    if (IKQAppFunctions::HyperlinkLabel(link.GetType()).empty())
        return {};
    // A topic is named by its task's ID, which the reader maps back.
    return IKQAppFunctions::BuildHyperlinkString(link, [](int topicID) { return std::to_wstring(topicID); });
}

std::optional<CKQHyperLink> KQReadOPMLLinkText(std::wstring_view text)
{
    for (EKQHyperLinkType const kind : kLabelledKinds) {
        std::wstring_view const label = IKQAppFunctions::HyperlinkLabel(kind);
        if (!StartsWithoutCase(text, label))
            continue;
        std::wstring_view const rest = text.substr(label.size());
        if (kind != eKQHyperLinkTopic)
            return CKQHyperLink(std::wstring(rest), kind, eKQHyperLinkSaveNone);
        std::optional<int> const target = rest.empty() ? std::nullopt : KQOPMLNumber(rest);
        if (!target)
            return std::nullopt;
        return CKQHyperLink(*target, eKQHyperLinkTopic, eKQHyperLinkSaveNone);
    }
    if (text.find_first_not_of(L' ') == std::wstring_view::npos)
        return std::nullopt;
    return CKQHyperLink(std::wstring(text), eKQHyperLinkURL, eKQHyperLinkSaveNone);
}

std::optional<int> KQOPMLNumber(std::wstring_view text)
{
    long long value = 0;
    for (wchar_t const c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + (c - L'0');
        if (value > INT_MAX)
            return std::nullopt;
    }
    return static_cast<int>(value);
}
