#include "RichTextMeasureCache.h"

#include <cmath>
#include <functional>

#include "RichTextLayout.h"
#include "RichTextModel.h"
#include "Utf16Text.h"

RichTextMeasureCache::RichTextMeasureCache(std::size_t maxTexts, std::size_t maxUnits)
    : m_maxTexts(maxTexts), m_maxUnits(maxUnits)
{
}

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

TQKSize<double> RichTextMeasureCache::Measure(std::wstring const& text, double width)
{
    // Every width that does not wrap is one key.
    if (!(width > 0) || !std::isfinite(width))
        width = 0;
    if (auto const found = m_index.find(KeyView{text, width}); found != m_index.end()) {
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return found->second->size;
    }
    platform::text::AttributedText const rich =
        RichTextModel::Read(platform::text::WideToUtf16(text));
    TQKSize<double> const size = RichTextLayout(rich, width).Size();
    Keep(text, width, size);
    return size;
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
