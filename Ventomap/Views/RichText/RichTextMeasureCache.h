#pragma once
// Sizes of laid-out rich texts, kept by text and wrap width: the map
// measures the same topic texts at the same widths again and again (every
// relayout, every temporary service of a sort), and laying a text out costs
// far more than finding it. Bounded by a number of texts and by the
// characters they hold, the least recently used going first. The font map
// never changes, so a kept size never goes stale.
//
// Main thread only, like the shared font map; MeasureAhead lays texts out
// on helper threads of its own pool and keeps their sizes on the main
// thread once all are done.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "IQKRichTextService.h"
#include "RichTextMeasurePool.h"
#include "TQKSize.h"

class RichTextMeasureCache {
public:
    // What a service may be asked to measure ahead at once.
    static constexpr std::size_t kDefaultTexts = IQKRichTextService::kMostTextsAhead;
    static constexpr std::size_t kDefaultUnits = std::size_t{2} << 20;

    // Helpers: the threads besides the calling one that MeasureAhead lays
    // texts out on; with none it does nothing.
    RichTextMeasureCache(std::size_t maxTexts = kDefaultTexts, std::size_t maxUnits = kDefaultUnits);
    RichTextMeasureCache(std::size_t maxTexts, std::size_t maxUnits, unsigned helpers);
    ~RichTextMeasureCache();
    RichTextMeasureCache(RichTextMeasureCache const&) = delete;
    RichTextMeasureCache& operator=(RichTextMeasureCache const&) = delete;

    // The process's cache, made on first use.
    static RichTextMeasureCache& Shared();

    // The size of a rich text (RTF or plain) wrapped at the width (0 or
    // less, or not a number: not wrapped), laid out when not kept.
    TQKSize<double> Measure(std::wstring const& text, double width);

    using TextAtWidth = std::pair<std::wstring, double>;
    // Starts laying out, on the helpers, the texts at widths not kept yet,
    // for texts a caller is about to ask for one by one, and returns. The
    // sizes are kept (the last text the most recently used) when the batch
    // finishes: at FinishAhead, at the next MeasureAhead or Clear, or when
    // Measure is asked for one of its texts (the calling thread then lays
    // out what the helpers have not). No more are laid out than the cache
    // holds (the rest are left to Measure), each pair once, and none when
    // so few are new that threads would not gain.
    void MeasureAhead(std::vector<TextAtWidth> texts);
    void FinishAhead();
    // For a caller about to measure many texts ahead: the helpers make
    // their fonts meanwhile (RichTextMeasurePool::Prepare). Nothing
    // without helpers or while a batch runs.
    void PrepareAhead();
    static constexpr std::size_t kMinTextsAhead = 64;

    // Whether the size of the text at the width is kept (not whether a
    // batch running ahead has it).
    bool Holds(std::wstring const& text, double width) const;
    std::size_t TextCount() const { return m_entries.size(); }
    std::size_t UnitCount() const { return m_units; }
    void Clear();

private:
    // Made on first use.
    RichTextMeasurePool& Pool();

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

    static double KeyWidth(double width);
    void Keep(std::wstring text, double width, TQKSize<double> size);
    // Takes (moves) the texts of the batch worth laying out ahead, widths
    // as keys.
    void TakeNewTexts(std::vector<TextAtWidth>& texts);

    std::size_t m_maxTexts;
    std::size_t m_maxUnits;
    std::size_t m_units = 0;
    // Most recently used first; the index's views point into these texts.
    Entries m_entries;
    std::unordered_map<KeyView, Entries::iterator, KeyHash> m_index;
    unsigned m_helpers;
    // The batch laid out ahead, while it runs: its texts and their keys.
    std::vector<TextAtWidth> m_aheadTexts;
    std::unordered_set<KeyView, KeyHash> m_aheadKeys;
    // Last: goes, joining a batch's helpers, while its texts are there.
    std::unique_ptr<RichTextMeasurePool> m_pool;
};
