#pragma once
// An item of the string-keyed hash table: a narrow name, the check value
// the table computed for it, and the rest of its bucket's chain, which it
// owns (destroying an item destroys the items behind it).

#include <cstdint>
#include <memory>
#include <string>

class CHashItem {
public:
    CHashItem() = default;
    explicit CHashItem(char const* name);
    virtual ~CHashItem();
    CHashItem(CHashItem const&) = delete;
    CHashItem& operator=(CHashItem const&) = delete;

    void SetName(char const* name);
    char const* Name() const { return m_name.c_str(); }

    // Set by the table when the item enters it; 0 before.
    std::uint32_t SecondHash() const { return m_secondHash; }
    void SetSecondHash(std::uint32_t value) { m_secondHash = value; }

    CHashItem* GetNextItem() const { return m_next.get(); }
    // Takes the chain that follows; the old one is destroyed.
    void SetNextItem(CHashItem* item) { m_next.reset(item); }
    // Gives up the chain that follows without destroying it.
    CHashItem* ReleaseNextItem() { return m_next.release(); }

private:
    std::string m_name;
    std::uint32_t m_secondHash = 0;
    std::unique_ptr<CHashItem> m_next;
};
