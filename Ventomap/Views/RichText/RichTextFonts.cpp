#include "RichTextFonts.h"

#include "GYFontMap.h"
#include "PlatformString.h"

RichTextFonts& RichTextFonts::Shared()
{
    static RichTextFonts fonts(GYFontMap::Shared());
    return fonts;
}

RichTextFonts::RichTextFonts() : m_own(std::make_unique<GYFontMap>()), m_map(m_own.get())
{
}

RichTextFonts::RichTextFonts(GYFontMap const& map) : m_map(&map)
{
}

RichTextFonts::~RichTextFonts() = default;

std::string const& RichTextFonts::FamilyFor(std::u16string const& name)
{
    // Names are few and the font map never changes, so each is resolved
    // once; texts from outside may name any number, so the table starts
    // over rather than grow without end.
    constexpr std::size_t kMaxNames = 256;
    auto found = m_families.find(name);
    if (found == m_families.end()) {
        if (m_families.size() >= kMaxNames)
            m_families.clear();
        std::string const utf8 = platform::text::PlatformString(name).ToUtf8();
        found = m_families.emplace(name, m_map->FamilyOf(m_map->FindFamily(utf8))).first;
    }
    return found->second;
}
