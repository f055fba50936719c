#pragma once
// Text sizes by (text, wrap width), in front of a rich-text service: a map
// re-laid out after a batch touching every topic asks again for sizes of
// texts that did not change. Bounded: beyond its capacity the entry used
// longest ago goes. Failed measurements are remembered too, so a service
// that cannot measure a text is not asked again for it.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "TQKSize.h"

class IQKRichTextService;

class CKQTextMeasureCache {
public:
    static constexpr std::size_t kDefaultCapacity = 20000;

    explicit CKQTextMeasureCache(std::size_t capacity = kDefaultCapacity);

    // The text's size wrapped at `width`; false (size untouched) when the
    // service is null or could not measure it.
    bool Measure(IQKRichTextService* service, TQKSize<double>& size, std::wstring const& text, double width);

    // A different service measures differently: forget every size.
    void Clear();
    std::size_t Size() const { return m_index.size(); }
    std::size_t Capacity() const { return m_capacity; }
    std::size_t Misses() const { return m_misses; }

private:
    struct Key {
        std::wstring text;
        double width;
        bool operator==(Key const&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(Key const& key) const;
    };
    struct Entry {
        Key key;
        bool measured;
        TQKSize<double> size;
    };
    using Order = std::list<Entry>;

    std::size_t m_capacity;
    std::size_t m_misses = 0;
    IQKRichTextService* m_service = nullptr;
    Order m_order;  // most recently used first
    std::unordered_map<Key, Order::iterator, KeyHash> m_index;
};
