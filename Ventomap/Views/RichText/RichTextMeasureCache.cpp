#include "RichTextMeasureCache.h"

#include <cmath>
#include <functional>
#include <unordered_set>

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
    return width > 0 && std::isfinite(width) ? width : 0;
}

bool RichTextMeasureCache::Holds(std::wstring const& text, double width) const
{
    return m_index.contains(KeyView{text, KeyWidth(width)});
}

TQKSize<double> RichTextMeasureCache::Measure(std::wstring const& text, double width)
{
    width = KeyWidth(width);
    if (auto const found = m_index.find(KeyView{text, width}); found != m_index.end()) {
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return found->second->size;
    }
    TQKSize<double> const size = RichTextMeasurePool::MeasureOne(text, width, RichTextFonts::Shared());
    Keep(text, width, size);
    return size;
}

std::vector<RichTextMeasurePool::Text> RichTextMeasureCache::NewTexts(std::vector<TextAtWidth> const& texts) const
{
    std::vector<RichTextMeasurePool::Text> fresh;
    std::unordered_set<KeyView, KeyHash> taken;
    std::size_t units = 0;
    for (auto const& [text, width] : texts) {
        if (fresh.size() == m_maxTexts)
            break;
        KeyView const key{text, KeyWidth(width)};
        if (text.size() > m_maxUnits || m_index.contains(key) || taken.contains(key))
            continue;
        if (units + text.size() > m_maxUnits)
            break;
        units += text.size();
        taken.insert(key);
        fresh.push_back({&text, key.width});
    }
    return fresh;
}

void RichTextMeasureCache::MeasureAhead(std::vector<TextAtWidth> const& texts)
{
    if (m_helpers == 0 || texts.size() < kMinTextsAhead)
        return;
    std::vector<RichTextMeasurePool::Text> const fresh = NewTexts(texts);
    if (fresh.size() < kMinTextsAhead)
        return;
    if (m_pool == nullptr)
        m_pool = std::make_unique<RichTextMeasurePool>(m_helpers);
    std::vector<TQKSize<double>> const sizes = m_pool->Measure(fresh);
    for (std::size_t i = 0; i < fresh.size(); ++i)
        Keep(*fresh[i].text, fresh[i].width, sizes[i]);
}

void RichTextMeasureCache::Keep(std::wstring const& text, double width, TQKSize<double> size)
{
    if (m_maxTexts == 0 || text.size() > m_maxUnits)
        return;
    while (!m_entries.empty() && (m_entries.size() >= m_maxTexts || m_units + text.size() > m_maxUnits)) {
        Entry const& oldest = m_entries.back();
        m_index.erase(KeyView{oldest.text, oldest.width});
        m_units -= oldest.text.size();
        m_entries.pop_back();
    }
    m_entries.push_front({text, width, size});
    m_index.emplace(KeyView{m_entries.front().text, width}, m_entries.begin());
    m_units += text.size();
}

void RichTextMeasureCache::Clear()
{
    m_index.clear();
    m_entries.clear();
    m_units = 0;
}
