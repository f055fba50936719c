#pragma once
// The document's font numbers (16-bit keys) and their names, in ascending
// key order, with the highest key assigned. The map owns its items.

#include <cstdint>
#include <memory>
#include <vector>

#include "FONTNAME.h"

class CArch;

struct FontMapItem {
    FontMapItem(std::uint16_t itemKey, FONTNAME const& itemFont) : key(itemKey), font(itemFont) {}

    std::uint16_t key;
    FONTNAME font;
};

class CFontMap {
public:
    // Reads a font map record, appending its entries in file order.
    void Serialize(CArch& archive);

    FontMapItem* GetItemByKey(std::uint16_t key) const;
    FontMapItem* GetItemByFontName(FONTNAME const& font) const;
    // Inserts before the first greater key; false for a key present.
    bool AddAnequKey(std::uint16_t key, FONTNAME const& font);
    // The key holding this font, or a new one above the highest.
    std::uint16_t AddUnequFont(std::uint16_t key, FONTNAME const& font);
    void Destroy();

    int GetCount() const { return static_cast<int>(m_items.size()); }
    FontMapItem const& GetAt(int index) const { return *m_items.at(static_cast<std::size_t>(index)); }
    std::uint16_t GetMaxKey() const { return m_maxKey; }

private:
    std::vector<std::unique_ptr<FontMapItem>> m_items;
    std::uint16_t m_maxKey = 0;
};

// A font name record: int32 n, n bytes of which the first 31 are kept,
// the character-set byte. A negative n throws LegacyFormatError.
void ReadFontName(CArch& archive, FONTNAME& font);
