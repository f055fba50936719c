/*
 * Keeps only a number and a name for each format and works out the MIME types from the name on
 * every request. Both directions of conversion try the built-in table before the derived own type,
 * so a number and its types agree whichever way they are asked. Names must be registered before
 * types are converted: a built-in type gives 0 until then.
 */
#include "CQKClpBrdFormatManager.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace clpbrd_format_manager {

struct SBuiltIn {
    wchar_t const* name;
    std::array<char const*, 2> types;
};

// Text as UTF-8 (the toolkit offers it to older programs as UTF8_STRING),
// pictures as PNG, rich text as RTF; the first type is the one written.
constexpr std::array<SBuiltIn, 3> kBuiltIns = {{
    {kQKImageFormat, {"image/png", nullptr}},
    {kQKUnicodeStringFormat, {"text/plain;charset=utf-8", "text/plain"}},
    {kQKRtfTextFormat, {"text/rtf", "application/rtf"}},
}};

constexpr char kOwnPrefix[] = "application/x-ventomap-";

// Names that differ only in case, or only in characters from 0x80 up, share one type, since each
// such character becomes an underscore. CBF_KQ_BRANCH gives application/x-ventomap-cbf_kq_branch.
std::string OwnType(std::wstring const& name)
{
    std::string type = kOwnPrefix;
    for (wchar_t c : name)
        type.push_back(c < 0x80 ? static_cast<char>(std::towlower(static_cast<wint_t>(c))) : '_');
    return type;
}

}  // namespace clpbrd_format_manager

CQKClpBrdFormatManager& CQKClpBrdFormatManager::GetInstance()
{
    static CQKClpBrdFormatManager registry;
    return registry;
}

unsigned CQKClpBrdFormatManager::RegisterFormat(wchar_t const* name)
{
    // Counting starts at 1, which leaves 0 free to mean no format in the lookups.
    unsigned const format = m_next++;
    m_registry[format] = name != nullptr ? name : L"";
    return format;
}

unsigned CQKClpBrdFormatManager::FindFormat(std::wstring_view name) const
{
    // The map runs in ascending number order, so of duplicate names the earliest registered is
    // found.
    for (auto const& [format, registered] : m_registry)
        if (registered == name)
            return format;
    return 0;
}

std::wstring CQKClpBrdFormatManager::GetName(unsigned format) const
{
    auto const found = m_registry.find(format);
    return found != m_registry.end() ? found->second : std::wstring();
}

bool CQKClpBrdFormatManager::IsNamed(unsigned format, std::wstring_view name) const
{
    auto const found = m_registry.find(format);
    return found != m_registry.end() && found->second == name;
}

std::vector<std::string> CQKClpBrdFormatManager::GetFormatName(unsigned format) const
{
    auto const found = m_registry.find(format);
    if (found == m_registry.end())
        return {};
    for (auto const& builtIn : clpbrd_format_manager::kBuiltIns)
        if (found->second == builtIn.name) {
            std::vector<std::string> types;
            for (char const* type : builtIn.types)
                if (type != nullptr)
                    types.emplace_back(type);
            return types;
        }
    return {clpbrd_format_manager::OwnType(found->second)};
}

unsigned CQKClpBrdFormatManager::ConvertSysFmt2Our(std::string_view type) const
{
    for (auto const& builtIn : clpbrd_format_manager::kBuiltIns) {
        // The null test has to come first: comparing a string view with a null pointer would read
        // through it, and the image entry has an empty second slot.
        bool const listed = std::any_of(builtIn.types.begin(), builtIn.types.end(),
                                        [&](char const* t) { return t != nullptr && type == t; });
        if (!listed)
            continue;
        // Returns even when this is 0, so a built-in type never falls through to the own formats.
        return FindFormat(builtIn.name);
    }
    for (auto const& [format, name] : m_registry)
        if (clpbrd_format_manager::OwnType(name) == type)
            return format;
    return 0;
}

void CQKClpBrdFormatManager::ConvertSysFmts2Our(std::vector<std::string> const& types,
                                                std::set<unsigned>& formats) const
{
    // Adds to what the caller's set already holds; both text types end up as one number.
    for (std::string const& type : types)
        if (unsigned const format = ConvertSysFmt2Our(type); format != 0)
            formats.insert(format);
}
