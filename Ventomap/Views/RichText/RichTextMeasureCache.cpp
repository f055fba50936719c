/*
 * Answers size requests from a list ordered by last use, with a hash index whose keys view the
 * strings held in the list's nodes. Measure looks there first, then finishes a running batch that
 * has the text, and otherwise lays the text out itself. MeasureAhead hands new texts to the pool's
 * helpers; FinishAhead later moves them and their sizes into the list through Keep, which also
 * evicts. While a batch runs, its strings must stay put, as both the helpers and the key set point
 * at them.
 */
#include "RichTextMeasureCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "RichTextFonts.h"
#include "RichTextMeasurePool.h"

RichTextMeasureCache::RichTextMeasureCache(std::size_t maxTexts, std::size_t maxUnits)
    : RichTextMeasureCache(maxTexts, maxUnits, RichTextMeasurePool::DefaultHelpers())
{
}

RichTextMeasureCache::RichTextMeasureCache(std::size_t maxTexts, std::size_t maxUnits, unsigned helpers)
    : m_maxTexts(maxTexts), m_maxUnits(maxUnits), m_helpers(helpers)
{
}

RichTextMeasureCache::~RichTextMeasureCache() = default;

RichTextMeasureCache& RichTextMeasureCache::Shared()
{
    static RichTextMeasureCache cache;
    return cache;
}

std::size_t RichTextMeasureCache::KeyHash::operator()(KeyView const& key) const
{
    std::size_t const text = std::hash<std::wstring_view>()(key.text);
    std::size_t const width = std::hash<double>()(key.width);
    return text ^ (width + 0x9E3779B97F4A7C15ull + (text << 6) + (text >> 2));
}

// Every width that does not wrap is one key.
double RichTextMeasureCache::KeyWidth(double width)
{
    // NaN must not become a key: it never equals itself, so its entry could be neither found nor
    // erased. So -5, infinity and NaN all give 0, while 120.5 stays as it is.
    return width > 0 && std::isfinite(width) ? width : 0;
}

bool RichTextMeasureCache::Holds(std::wstring const& text, double width) const
{
    return m_index.contains(KeyView{text, KeyWidth(width)});
}

TQKSize<double> RichTextMeasureCache::Measure(std::wstring const& text, double width)
{
    // A text of the batch running ahead is not kept until the batch
    // finishes, and a kept one is never in the batch: the batch is asked
    // only for what is not kept.
    KeyView const key{text, KeyWidth(width)};
    auto found = m_index.find(key);
    if (found == m_index.end() && m_aheadKeys.contains(key)) {
        FinishAhead();
        found = m_index.find(key);
    }
    if (found != m_index.end()) {
        // Splicing relinks the node without moving the entry, so the index's iterator and view
        // stay valid.
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return found->second->size;
    }
    width = key.width;
    TQKSize<double> const size = RichTextMeasurePool::MeasureOne(text, width, RichTextFonts::Shared());
    Keep(text, width, size);
    return size;
}

void RichTextMeasureCache::TakeNewTexts(std::vector<TextAtWidth>& texts)
{
    // Room for every text the batch may take: the keys view the texts where
    // the batch holds them, which must not move.
    std::size_t const room = std::min(texts.size(), m_maxTexts);
    m_aheadTexts.reserve(room);
    m_aheadKeys.reserve(room);
    std::size_t units = 0;
    for (auto& [text, width] : texts) {
        if (m_aheadTexts.size() == m_maxTexts)
            break;
        KeyView const key{text, KeyWidth(width)};
        // A text too long for the cache is passed over, but one that overflows the batch's total
        // ends the batch. With room for 100 units, texts of 60, 150, 30 and 20 give a batch of 60
        // and 30.
        if (text.size() > m_maxUnits || m_index.contains(key) || m_aheadKeys.contains(key))
            continue;
        if (units + text.size() > m_maxUnits)
            break;
        units += text.size();
        auto const& taken = m_aheadTexts.emplace_back(std::move(text), key.width);
        // The key is made anew from the stored string, as the one above views a string that has
        // been moved from.
        m_aheadKeys.insert(KeyView{taken.first, taken.second});
    }
}

void RichTextMeasureCache::MeasureAhead(std::vector<TextAtWidth> texts)
{
    FinishAhead();
    if (m_helpers == 0 || texts.size() < kMinTextsAhead)
        return;
    TakeNewTexts(texts);
    if (m_aheadTexts.size() < kMinTextsAhead) {
        // Keys left behind would make Measure look for these texts in a batch that never started.
        m_aheadTexts.clear();
        m_aheadKeys.clear();
        return;
    }
    std::vector<RichTextMeasurePool::Text> batch;
    batch.reserve(m_aheadTexts.size());
    for (auto const& [text, width] : m_aheadTexts)
        batch.push_back({&text, width});
    Pool().Start(std::move(batch));
}

void RichTextMeasureCache::PrepareAhead()
{
    if (m_helpers != 0)
        Pool().Prepare();
}

RichTextMeasurePool& RichTextMeasureCache::Pool()
{
    if (m_pool == nullptr)
        m_pool = std::make_unique<RichTextMeasurePool>(m_helpers);
    return *m_pool;
}

void RichTextMeasureCache::FinishAhead()
{
    if (m_pool == nullptr || !m_pool->Running())
        return;
    // After PrepareAhead the batch has no texts: this then only joins the threads making fonts,
    // and no sizes come back.
    std::vector<TQKSize<double>> const sizes = m_pool->Finish();
    m_aheadKeys.clear();
    // Room for the whole batch at once, rather than growing as it is kept.
    m_index.reserve(std::min(m_maxTexts, m_index.size() + sizes.size()));
    for (std::size_t i = 0; i < sizes.size(); ++i)
        Keep(std::move(m_aheadTexts[i].first), m_aheadTexts[i].second, sizes[i]);
    m_aheadTexts.clear();
}

void RichTextMeasureCache::Keep(std::wstring text, double width, TQKSize<double> size)
{
    // Without this check, a text that can never fit would empty the whole cache in the loop below.
    if (m_maxTexts == 0 || text.size() > m_maxUnits)
        return;
    while (!m_entries.empty() && (m_entries.size() >= m_maxTexts || m_units + text.size() > m_maxUnits)) {
        Entry const& oldest = m_entries.back();
        // Erased from the index first, as its key views the text that goes with the node.
        m_index.erase(KeyView{oldest.text, oldest.width});
        m_units -= oldest.text.size();
        m_entries.pop_back();
    }
    std::size_t const units = text.size();
    m_entries.push_front({std::move(text), width, size});
    // The key must be new to the index: for one already there emplace does nothing, and the list
    // would hold the text twice.
    m_index.emplace(KeyView{m_entries.front().text, width}, m_entries.begin());
    m_units += units;
}

void RichTextMeasureCache::Clear()
{
    // A batch left running would put its sizes into the cache after it was cleared.
    FinishAhead();
    m_index.clear();
    m_entries.clear();
    m_units = 0;
}
