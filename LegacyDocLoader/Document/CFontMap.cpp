/*
 * Keeps a table that pairs 16-bit keys with font names and answers lookups from either side.
 * Serialize appends entries read through ReadFontName; AddAnequKey inserts under the caller's key,
 * while AddUnequFont settles for a key already holding the font or makes one from m_maxKey. Lookup
 * by key stops at the first greater key, so it depends on the items being in ascending order.
 */
#include "CFontMap.h"

#include <algorithm>
#include <vector>

#include "CArch.h"
#include "LegacyFormatError.h"
#include "RecordReading.h"

void ReadFontName(CArch& archive, FONTNAME& font)
{
    std::int32_t length = 0;
    archive >> length;
    // Checked before the buffer is sized, since a negative length would convert to a huge size_t.
    if (length < 0)
        throw LegacyFormatError("negative font name length");
    if (!archive.CheckLength(length))
        throw LegacyFormatError("font name past the end of the data");
    std::vector<char> bytes(static_cast<std::size_t>(length));
    legacy_record::ReadBytes(archive, bytes.data(), static_cast<std::uint32_t>(length));
    font = FONTNAME();
    // Every byte of the name has been consumed by now, so the charset byte is found even after a
    // cut: a 40-byte name keeps 31.
    std::size_t const kept = std::min<std::size_t>(bytes.size(), FONTNAME::kNameSize - 1);
    std::copy_n(bytes.begin(), kept, font.name);
    archive >> font.charset;
    legacy_record::CheckComplete(archive, "font name");
}

void CFontMap::Serialize(CArch& archive)
{
    // The smallest entry is a key, a length of zero and the charset byte.
    int const count = legacy_record::ReadCount(archive, 2 + 4 + 1, "font map entries");
    for (int i = 0; i < count; ++i) {
        std::uint16_t key = 0;
        archive.ReadValue(key);
        FONTNAME font;
        ReadFontName(archive, font);
        m_items.push_back(std::make_unique<FontMapItem>(key, font));
    }
    if (count > 0)
        m_maxKey = m_items.back()->key;
}

FontMapItem* CFontMap::GetItemByKey(std::uint16_t key) const
{
    for (auto const& item : m_items) {
        if (item->key > key)
            break;
        if (item->key == key)
            return item.get();
    }
    return nullptr;
}

FontMapItem* CFontMap::GetItemByFontName(FONTNAME const& font) const
{
    for (auto const& item : m_items)
        if (item->font == font)
            return item.get();
    return nullptr;
}

bool CFontMap::AddAnequKey(std::uint16_t key, FONTNAME const& font)
{
    auto at = m_items.begin();
    for (; at != m_items.end(); ++at) {
        if ((*at)->key == key)
            return false;
        if ((*at)->key > key)
            break;
    }
    // Taken before the insertion, which invalidates the iterator.
    bool const last = at == m_items.end();
    m_items.insert(at, std::make_unique<FontMapItem>(key, font));
    if (last)
        m_maxKey = key;
    return true;
}

std::uint16_t CFontMap::AddUnequFont(std::uint16_t key, FONTNAME const& font)
{
    // The key is only a preference: with the font stored at 5, asking with 3 returns 5, and a new
    // font above a highest key of 7 gets 8.
    FontMapItem const* atKey = GetItemByKey(key);
    if (atKey != nullptr && atKey->font == font)
        return key;
    if (FontMapItem const* found = GetItemByFontName(font))
        return found->key;
    ++m_maxKey;
    m_items.push_back(std::make_unique<FontMapItem>(m_maxKey, font));
    return m_maxKey;
}

void CFontMap::Destroy()
{
    m_items.clear();
    m_maxKey = 0;
}
