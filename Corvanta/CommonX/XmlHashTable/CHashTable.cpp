/*
 * Keeps named items in linked chains, one chain per bucket. Adding walks the chain once, both to
 * find its tail and to detect a duplicate name, then stamps the second hash that later lookups
 * compare. An item's name must therefore stay unchanged while it is in the table. A table made
 * with zero buckets accepts nothing and finds nothing.
 */
#include "CHashTable.h"

#include "CHashItem.h"

#include <cstring>

namespace {

// Bytes are taken as signed chars widened with their sign, so a byte of
// 0x80 and above also flips the high bits: stored tables rely on these
// exact values.
std::int32_t SignedByte(char c)
{
    return static_cast<signed char>(c);
}

}  // namespace

CHashTable::CHashTable(unsigned short bucketCount) : m_buckets(bucketCount, nullptr) {}

CHashTable::~CHashTable()
{
    // During destruction this runs the ClearAll of this class, not an override in a derived one.
    ClearAll();
}

// Rotates 16 bits left by one, then XORs in the next byte. For "ab", 0x61 rotates to 0xC2, and XOR
// with 0x62 gives 0xA0, or 160; with 100 buckets that is bucket 60.
std::uint16_t CHashTable::HashValue(char const* name)
{
    std::uint16_t h = 0;
    for (char const* c = name; *c != '\0'; ++c) {
        const auto rotated = static_cast<std::uint16_t>((h << 1) | (h >> 15));
        h = static_cast<std::uint16_t>(rotated ^ static_cast<std::uint16_t>(SignedByte(*c)));
    }
    return h;
}

unsigned short CHashTable::HashFunc(char const* name) const
{
    // Avoids a remainder by zero; the 0 returned is then no usable bucket, so callers test for an
    // empty table first.
    if (m_buckets.empty())
        return 0;
    return static_cast<unsigned short>(HashValue(name) % m_buckets.size());
}

// For "ab", 0x61 shifted left by three is 0x308, and XOR with 0x62 gives 0x36A. The result is
// never 0xFFFFFFFF: a name of the single byte 0xFF reaches that value and is returned as 0.
std::uint32_t CHashTable::HashFuncSecond(char const* name)
{
    std::uint32_t g = 0;
    for (char const* c = name; *c != '\0'; ++c)
        g = ((g << 3) | (g >> 11)) ^ static_cast<std::uint32_t>(SignedByte(*c));
    return g == 0xFFFFFFFFu ? 0 : g;
}

bool CHashTable::CheckIsThisItem(CHashItem const* item, char const* name, std::uint32_t secondHash)
{
    return item->SecondHash() == secondHash && std::strcmp(item->Name(), name) == 0;
}

bool CHashTable::CheckIsThisItem(CHashItem const* item, char const* name)
{
    return CheckIsThisItem(item, name, HashFuncSecond(name));
}

CHashItem* CHashTable::FindItem(char const* name)
{
    if (m_buckets.empty() || name == nullptr)
        return nullptr;
    const std::uint32_t second = HashFuncSecond(name);
    for (CHashItem* item = m_buckets[HashFunc(name)]; item != nullptr; item = item->GetNextItem())
        if (CheckIsThisItem(item, name, second))
            return item;
    return nullptr;
}

// Null can also mean a bucket number out of range. AddItem asks only about a bucket that is not
// empty, so there null can only mean a duplicate.
CHashItem* CHashTable::GetLastInRow(unsigned short bucket, char const* name) const
{
    if (bucket >= m_buckets.size())
        return nullptr;
    const std::uint32_t second = HashFuncSecond(name);
    CHashItem* last = nullptr;
    for (CHashItem* item = m_buckets[bucket]; item != nullptr; item = item->GetNextItem()) {
        if (CheckIsThisItem(item, name, second))
            return nullptr;
        last = item;
    }
    return last;
}

bool CHashTable::AddItem(CHashItem* item)
{
    // Ownership is taken at once, so each early return destroys the item.
    std::unique_ptr<CHashItem> owned(item);
    if (!owned || m_buckets.empty())
        return false;
    const unsigned short bucket = HashFunc(owned->Name());
    if (m_buckets[bucket] != nullptr) {
        CHashItem* last = GetLastInRow(bucket, owned->Name());
        if (last == nullptr)
            return false;
        owned->SetSecondHash(HashFuncSecond(owned->Name()));
        last->SetNextItem(owned.release());
        return true;
    }
    owned->SetSecondHash(HashFuncSecond(owned->Name()));
    m_buckets[bucket] = owned.release();
    return true;
}

bool CHashTable::AddItem(char const* name)
{
    if (name == nullptr)
        return false;
    return AddItem(new CHashItem(name));
}

bool CHashTable::DeleteItem(char const* name)
{
    if (m_buckets.empty() || name == nullptr)
        return false;
    const std::uint32_t second = HashFuncSecond(name);
    CHashItem** link = &m_buckets[HashFunc(name)];
    CHashItem* previous = nullptr;
    for (CHashItem* item = *link; item != nullptr; previous = item, item = item->GetNextItem()) {
        if (!CheckIsThisItem(item, name, second))
            continue;
        // Cut the item out before destroying it, so only it goes.
        CHashItem* following = item->ReleaseNextItem();
        if (previous == nullptr) {
            *link = following;
            delete item;
        } else {
            // The previous item still owns the one being deleted. Without this release,
            // SetNextItem would destroy it and the delete below would do so again.
            previous->ReleaseNextItem();
            previous->SetNextItem(following);
            delete item;
        }
        return true;
    }
    return false;
}

void CHashTable::ResetHashTable()
{
    // Items not taken out beforehand can no longer be reached through the table.
    std::fill(m_buckets.begin(), m_buckets.end(), nullptr);
}

void CHashTable::ClearAll()
{
    for (CHashItem*& first : m_buckets) {
        // Deleting the first item takes its whole chain along.
        delete first;
        first = nullptr;
    }
}
