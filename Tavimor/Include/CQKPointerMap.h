#pragma once
// A hash map keyed by object pointer, for indexes that are looked up once or
// more per object in passes over whole documents. The entries lie in one
// array (open addressing, linear probing), so a look-up is a multiplication
// and usually a single cache line, and neither an insertion nor a removal
// allocates once the table has grown to its size.
//
// The null pointer is no key: it is never found, and Insert and operator[]
// refuse it with std::invalid_argument.
//
// Pointers to values stay valid until the next insertion of a new key,
// removal or Clear; a removal moves later entries of its run back into the
// gap instead of leaving a marker, so look-ups never slow down with use.
// Clear keeps a table fit for the most the map held since the last Clear,
// and lets go of one far larger, so that a map filled once with every
// object of a document does not make each later small use walk it. The
// order of ForEach is that of the table, which depends on addresses: sort
// what it gives where an order matters. Nothing may be inserted or removed
// from inside ForEach.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

template <class TKey, class TValue>
class CQKPointerMap {
    static_assert(std::is_pointer_v<TKey>, "keyed by pointer");

public:
    CQKPointerMap() = default;

    std::size_t Size() const { return m_nSize; }
    bool IsEmpty() const { return m_nSize == 0; }
    std::size_t Capacity() const { return m_aSlots.size(); }

    TValue* Find(TKey pKey)
    {
        std::size_t const n = SlotOf(pKey);
        return n != kNone ? &m_aSlots[n].m_value : nullptr;
    }
    TValue const* Find(TKey pKey) const
    {
        std::size_t const n = SlotOf(pKey);
        return n != kNone ? &m_aSlots[n].m_value : nullptr;
    }
    bool Contains(TKey pKey) const { return SlotOf(pKey) != kNone; }

    // Adds the key with a value made from the arguments unless it is there
    // already, when the stored value stays. The value, and whether it is new.
    template <class... TArgs>
    std::pair<TValue*, bool> Insert(TKey pKey, TArgs&&... args)
    {
        if (pKey == nullptr)
            throw std::invalid_argument("CQKPointerMap: null key");
        if (std::size_t const n = SlotOf(pKey); n != kNone)
            return {&m_aSlots[n].m_value, false};
        Reserve(m_nSize + 1);
        std::size_t n = Home(pKey);
        while (m_aSlots[n].m_pKey != nullptr)
            n = (n + 1) & Mask();
        m_aSlots[n].m_pKey = pKey;
        m_aSlots[n].m_value = TValue(std::forward<TArgs>(args)...);
        ++m_nSize;
        m_nPeak = std::max(m_nPeak, m_nSize);
        return {&m_aSlots[n].m_value, true};
    }

    TValue& operator[](TKey pKey) { return *Insert(pKey).first; }

    // True when the key was there.
    bool Erase(TKey pKey)
    {
        std::size_t const n = SlotOf(pKey);
        if (n == kNone)
            return false;
        EraseSlot(n);
        return true;
    }

    // Removes the key and hands back its value; nothing when it was absent.
    std::optional<TValue> Take(TKey pKey)
    {
        std::size_t const n = SlotOf(pKey);
        if (n == kNone)
            return std::nullopt;
        std::optional<TValue> value(std::move(m_aSlots[n].m_value));
        EraseSlot(n);
        return value;
    }

    // Empties the map; its table stays unless it is far larger than the
    // most the map held since the last Clear.
    void Clear()
    {
        std::size_t const nFit = SlotsFor(m_nPeak);
        m_nPeak = 0;
        if (m_aSlots.size() > kShrinkFactor * nFit) {
            m_aSlots = std::vector<Slot>(nFit);
            m_nShift = ShiftFor(nFit);
            m_nSize = 0;
            return;
        }
        if (m_nSize == 0)
            return;
        for (Slot& slot : m_aSlots)
            if (slot.m_pKey != nullptr)
                slot = Slot{};
        m_nSize = 0;
    }

    // Room for this many keys without growing.
    void Reserve(std::size_t nCount)
    {
        m_nPeak = std::max(m_nPeak, nCount);
        if (nCount * kLoadDen <= m_aSlots.size() * kLoadNum)
            return;
        Rehash(SlotsFor(nCount));
    }

    // Visits every entry as f(key, value&), in table order.
    template <class F>
    void ForEach(F&& visit)
    {
        if (m_nSize == 0)
            return;
        for (Slot& slot : m_aSlots)
            if (slot.m_pKey != nullptr)
                visit(slot.m_pKey, slot.m_value);
    }
    template <class F>
    void ForEach(F&& visit) const
    {
        if (m_nSize == 0)
            return;
        for (Slot const& slot : m_aSlots)
            if (slot.m_pKey != nullptr)
                visit(slot.m_pKey, slot.m_value);
    }

private:
    struct Slot {
        TKey m_pKey = nullptr;
        TValue m_value{};
    };

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kMinSlots = 16;
    // Grown before more than three quarters of the table is taken.
    static constexpr std::size_t kLoadNum = 3;
    static constexpr std::size_t kLoadDen = 4;
    static constexpr std::size_t kShrinkFactor = 4;

    static std::size_t SlotsFor(std::size_t nCount)
    {
        std::size_t nSlots = kMinSlots;
        while (nCount * kLoadDen > nSlots * kLoadNum)
            nSlots *= 2;
        return nSlots;
    }
    static int ShiftFor(std::size_t nSlots) { return 64 - std::countr_zero(static_cast<std::uint64_t>(nSlots)); }

    std::size_t Mask() const { return m_aSlots.size() - 1; }

    // Fibonacci hashing: the multiplication spreads the low bits, which
    // alignment leaves mostly equal, into the high bits taken.
    std::size_t Home(TKey pKey) const
    {
        auto const nValue = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pKey));
        return static_cast<std::size_t>((nValue * 0x9E3779B97F4A7C15ull) >> m_nShift);
    }

    std::size_t SlotOf(TKey pKey) const
    {
        if (pKey == nullptr || m_nSize == 0)
            return kNone;
        for (std::size_t n = Home(pKey);; n = (n + 1) & Mask()) {
            if (m_aSlots[n].m_pKey == pKey)
                return n;
            if (m_aSlots[n].m_pKey == nullptr)
                return kNone;
        }
    }

    // Entries after the gap that may sit in it (their home lies at or before
    // the gap, cyclically) move back, so no run has a hole.
    void EraseSlot(std::size_t nGap)
    {
        std::size_t const nMask = Mask();
        for (std::size_t n = (nGap + 1) & nMask; m_aSlots[n].m_pKey != nullptr; n = (n + 1) & nMask) {
            std::size_t const nHome = Home(m_aSlots[n].m_pKey);
            if (((n - nHome) & nMask) >= ((n - nGap) & nMask)) {
                m_aSlots[nGap] = std::move(m_aSlots[n]);
                nGap = n;
            }
        }
        m_aSlots[nGap] = Slot{};
        --m_nSize;
    }

    void Rehash(std::size_t nSlots)
    {
        std::vector<Slot> aOld(nSlots);
        aOld.swap(m_aSlots);
        m_nShift = ShiftFor(nSlots);
        std::size_t const nMask = Mask();
        for (Slot& slot : aOld) {
            if (slot.m_pKey == nullptr)
                continue;
            std::size_t n = Home(slot.m_pKey);
            while (m_aSlots[n].m_pKey != nullptr)
                n = (n + 1) & nMask;
            m_aSlots[n] = std::move(slot);
        }
    }

    std::vector<Slot> m_aSlots;
    std::size_t m_nSize = 0;
    // The most entries held (or reserved for) since the last Clear.
    std::size_t m_nPeak = 0;
    int m_nShift = 64;
};
