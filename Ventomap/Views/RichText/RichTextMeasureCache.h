#pragma once
// Sizes of laid-out rich texts, kept by text and wrap width: the map
// measures the same topic texts at the same widths again and again (every
// relayout, every temporary service of a sort), and laying a text out costs
// far more than finding it. Bounded by a number of texts and by the
// characters they hold, the least recently used going first. The font map
// never changes, so a kept size never goes stale.
//
// Main thread only, like the font map.

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "TQKSize.h"

class RichTextMeasureCache {
public:
    static constexpr std::size_t kDefaultTexts = 16384;
    static constexpr std::size_t kDefaultUnits = std::size_t{2} << 20;

    RichTextMeasureCache(std::size_t maxTexts = kDefaultTexts, std::size_t maxUnits = kDefaultUnits);

    // The process's cache, made on first use.
    static RichTextMeasureCache& Shared();

    // The size of a rich text (RTF or plain) wrapped at the width (0 or
    // less, or not a number: not wrapped), laid out when not kept.
    TQKSize<double> Measure(std::wstring const& text, double width);

    std::size_t TextCount() const { return m_entries.size(); }
    std::size_t UnitCount() const { return m_units; }
    void Clear();

private:
    struct KeyView {
        std::wstring_view text;
        double width;
        bool operator==(KeyView const&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(KeyView const& key) const;
    };
    struct Entry {
        std::wstring text;
        double width;
        TQKSize<double> size;
    };
    using Entries = std::list<Entry>;

    void Keep(std::wstring const& text, double width, TQKSize<double> size);

    std::size_t m_maxTexts;
    std::size_t m_maxUnits;
    std::size_t m_units = 0;
    // Most recently used first; the index's views point into these texts.
    Entries m_entries;
    std::unordered_map<KeyView, Entries::iterator, KeyHash> m_index;
};
