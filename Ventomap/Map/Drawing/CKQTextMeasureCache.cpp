/*
 * Finds a text and width through a hash index whose values point into a recency list: a hit moves
 * its entry to the front, and a miss asks the service and, at capacity, drops the entry at the
 * back.
 */
#include "CKQTextMeasureCache.h"

#include <algorithm>
#include <functional>

#include "IQKRichTextService.h"

CKQTextMeasureCache::CKQTextMeasureCache(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

std::size_t CKQTextMeasureCache::KeyHash::operator()(Key const& key) const
{
    std::size_t const text = std::hash<std::wstring>()(key.text);
    std::size_t const width = std::hash<double>()(key.width);
    return text ^ (width + 0x9e3779b97f4a7c15ULL + (text << 6) + (text >> 2));
}

void CKQTextMeasureCache::Clear()
{
    m_index.clear();
    m_order.clear();
}

bool CKQTextMeasureCache::Measure(IQKRichTextService* service, TQKSize<double>& size, std::wstring const& text,
                                  double width)
{
    if (service == nullptr)
        return false;
    if (service != m_service) {
        Clear();
        m_service = service;
    }
    Key key{text, width};
    if (auto found = m_index.find(key); found != m_index.end()) {
        // Splicing relinks the node without copying it, so the iterator held in the index stays
        // valid.
        m_order.splice(m_order.begin(), m_order, found->second);
        if (found->second->measured)
            size = found->second->size;
        return found->second->measured;
    }
    ++m_misses;
    TQKSize<double> measured = size;
    bool const ok = service->GetTextDim(measured, text, width) != 0;
    if (ok)
        size = measured;
    if (m_index.size() >= m_capacity) {
        // The erased key is read from the list node, so the index entry goes before the node.
        m_index.erase(m_order.back().key);
        m_order.pop_back();
    }
    m_order.push_front(Entry{std::move(key), ok, measured});
    m_index.emplace(m_order.front().key, m_order.begin());
    return ok;
}
