#pragma once
// A string-keyed hash table with chaining. A name is hashed twice: the
// first hash picks the bucket, the second is kept in the item, so walking
// a chain compares integers and compares names only when they match.
// Items keep their order of arrival within a bucket. The table owns its
// items.

#include <cstdint>
#include <memory>
#include <vector>

class CHashItem;

class CHashTable {
public:
    explicit CHashTable(unsigned short bucketCount);
    virtual ~CHashTable();
    CHashTable(CHashTable const&) = delete;
    CHashTable& operator=(CHashTable const&) = delete;

    static std::uint16_t HashValue(char const* name);
    unsigned short HashFunc(char const* name) const;
    static std::uint32_t HashFuncSecond(char const* name);

    virtual CHashItem* FindItem(char const* name);
    // Takes the item in every case: false (and the item destroyed) when an
    // item of that name is in the table already, or there are no buckets.
    bool AddItem(CHashItem* item);
    bool AddItem(char const* name);
    // Unlinks and destroys the item of that name; false when there is none.
    bool DeleteItem(char const* name);

    // The last item of the bucket's chain; null when the bucket is empty or
    // holds the name already.
    CHashItem* GetLastInRow(unsigned short bucket, char const* name) const;
    static bool CheckIsThisItem(CHashItem const* item, char const* name, std::uint32_t secondHash);
    static bool CheckIsThisItem(CHashItem const* item, char const* name);

    // Empties every bucket without destroying anything: the caller keeps
    // the items it took out beforehand.
    virtual void ResetHashTable();
    // Destroys every chain.
    virtual void ClearAll();

    unsigned short BucketCount() const { return static_cast<unsigned short>(m_buckets.size()); }
    CHashItem* FirstInBucket(unsigned short bucket) const { return m_buckets[bucket]; }

private:
    std::vector<CHashItem*> m_buckets;
};
