#include "MM5LinkKind.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "VORERecords.h"

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

struct LinkForm {
    std::string_view start;
    int kind;
};

// Checked in order; the first start that matches decides.
constexpr std::array<LinkForm, 11> kForms = {{
    {"http", VORE_HLINK::eURL},
    {"ftp", VORE_HLINK::eURL},
    {"www", VORE_HLINK::eURL},
    {"mailto:", VORE_HLINK::eEMail},
    {"file:", VORE_HLINK::eFile},
    {"/", VORE_HLINK::eFile},
    {"\\", VORE_HLINK::eFile},
    {"./", VORE_HLINK::eFile},
    {"../", VORE_HLINK::eFile},
    {".\\", VORE_HLINK::eFile},
    {"..\\", VORE_HLINK::eFile},
}};

// "name:" at the start, as a scheme of some program begins.
bool HasScheme(std::string_view url)
{
    std::size_t const colon = url.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return false;
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

}  // namespace

std::optional<int> mm5::LinkKind(std::string_view url)
{
    if (url.empty() || url.front() == '#')
        return std::nullopt;
    for (LinkForm const& form : kForms)
        if (StartsWithIgnoringCase(url, form.start))
            return form.kind;
    // A drive letter and its colon.
    if (url.size() >= 2 && url[1] == ':' && std::isalpha(static_cast<unsigned char>(url[0])))
        return VORE_HLINK::eFile;
    if (HasScheme(url))
        return std::nullopt;
    if (url.find('@') != std::string_view::npos && url.find_first_of("/\\") == std::string_view::npos)
        return VORE_HLINK::eEMail;
    // What is left is a name relative to the map's folder.
    return VORE_HLINK::eFile;
}
