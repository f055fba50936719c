/*
 * Keeps a toolbar arrangement as an ordered list of identifiers and turns it to and from the
 * comma-joined text held in the preferences. Parsing feeds each piece through Add, so stored text
 * obeys the same rules as an edit: unknown names and repeated items other than gaps fall away. The
 * default set is copied straight from the item tables, without that check.
 */
#include "KQToolbarConfig.h"

#include <algorithm>
#include <utility>

#include "CQKPreferencesArch.h"
#include "KQToolbarItems.h"

namespace kq_toolbar_config {

constexpr wchar_t const* kPreferences = L"Preferences";
constexpr wchar_t kSeparator = L',';

bool IsAllowed(std::string_view identifier)
{
    std::span<std::string_view const> const allowed = KQToolbarAllowedItems();
    return std::find(allowed.begin(), allowed.end(), identifier) != allowed.end();
}

}  // namespace kq_toolbar_config

KQToolbarConfig::KQToolbarConfig()
{
    Reset();
}

void KQToolbarConfig::Reset()
{
    m_items.clear();
    for (std::string_view const identifier : KQToolbarDefaultItems())
        m_items.emplace_back(identifier);
}

bool KQToolbarConfig::IsDefault() const
{
    // Order counts: one swapped pair already makes the arrangement differ from the default.
    return m_items == KQToolbarConfig().m_items;
}

bool KQToolbarConfig::Contains(std::string_view identifier) const
{
    return std::find(m_items.begin(), m_items.end(), identifier) != m_items.end();
}

bool KQToolbarConfig::Add(std::string_view identifier)
{
    if (!kq_toolbar_config::IsAllowed(identifier) || (!kq_toolbar::IsGap(identifier) && Contains(identifier)))
        return false;
    m_items.emplace_back(identifier);
    return true;
}

void KQToolbarConfig::RemoveAt(std::size_t index)
{
    if (index < m_items.size())
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
}

void KQToolbarConfig::Move(std::size_t index, int step)
{
    if (index >= m_items.size())
        return;
    // Signed arithmetic lets index 0 with step -1 give -1, which the range test refuses; unsigned
    // it would wrap to a huge index.
    std::ptrdiff_t const to = static_cast<std::ptrdiff_t>(index) + step;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(m_items.size()))
        return;
    std::swap(m_items[index], m_items[static_cast<std::size_t>(to)]);
}

std::wstring KQToolbarConfig::Serialize() const
{
    std::wstring text;
    for (std::string const& identifier : m_items) {
        if (!text.empty())
            text += kq_toolbar_config::kSeparator;
        // Identifiers are ASCII.
        text.append(identifier.begin(), identifier.end());
    }
    return text;
}

KQToolbarConfig KQToolbarConfig::Parse(std::wstring const& text)
{
    KQToolbarConfig config;
    config.m_items.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(kq_toolbar_config::kSeparator, start);
        // The last piece has no comma after it. Ending it at the text's size also puts the next
        // start past the size, which ends the loop; npos + 1 would wrap to 0.
        if (end == std::wstring::npos)
            end = text.size();
        std::string identifier;
        bool ascii = true;
        for (std::size_t i = start; i < end; ++i) {
            // Tested on the wide character, before narrowing: 0x154 cut to eight bits would read
            // as 'T' (0x54), and a foreign text could pass for a known identifier.
            ascii = ascii && text[i] > 0 && text[i] < 0x80;
            identifier.push_back(static_cast<char>(text[i]));
        }
        if (ascii && !identifier.empty())
            config.Add(identifier);
        start = end + 1;
    }
    return config;
}

KQToolbarConfig KQToolbarConfig::Load()
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    std::wstring text;
    // A missing block or value gives the default set, but a stored empty text goes on to Parse and
    // yields an empty toolbar.
    if (!archive.OpenBlock(kq_toolbar_config::kPreferences) || !archive.ReadValue(kPreferenceKey, text))
        return KQToolbarConfig();
    return Parse(text);
}

bool KQToolbarConfig::Store() const
{
    CQKPreferencesArch archive(CQKArch::smStore);
    return archive.OpenBlock(kq_toolbar_config::kPreferences) && archive.WriteValue(kPreferenceKey, Serialize());
}
