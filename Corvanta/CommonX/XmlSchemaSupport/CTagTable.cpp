/*
 * Registers elements by UTF-8 name in a hash table and finds them again, keeping the last hit so
 * that a repeated lookup skips the hash search. Registration looks names up through the same
 * one-entry cache, and whatever empties the table drops the cached pointer too, since it would
 * otherwise point to a removed item.
 */
#include "CTagTable.h"

#include "CNewParamCell.h"
#include "CTagDelegate.h"
#include "CTagItem.h"

#include "Utf16Text.h"

#include <cstring>
#include <memory>

CTagTable::CTagTable() : CHashTable(kBucketCount) {}

CTagTable::~CTagTable()
{
    m_lastAccessed = nullptr;
}

bool CTagTable::AddItem(char const* name, char const* parent, CTagDelegateVoid* delegate, CNewParamCell const* cell)
{
    // Owning the delegate from here on lets the early returns destroy it; only a new item takes it
    // over.
    std::unique_ptr<CTagDelegateVoid> ownedDelegate(delegate);
    if (name == nullptr)
        return false;
    CTagItem* parentItem = parent != nullptr ? Find(parent) : nullptr;
    if (CTagItem* registered = Find(name)) {
        registered->AddParent(parentItem);
        return true;
    }
    auto* item = new CTagItem(name, ownedDelegate.release());
    if (cell != nullptr && cell->IsUsed())
        item->SetDefault(*cell);
    // A null parent is ignored by AddParent, so the item keeps an empty parent list, which is what
    // marks a root.
    item->AddParent(parentItem);
    return CHashTable::AddItem(item);
}

CTagItem* CTagTable::FindItem(char const* name)
{
    if (name == nullptr)
        return nullptr;
    if (m_lastAccessed != nullptr && std::strcmp(m_lastAccessed->Name(), name) == 0)
        return m_lastAccessed;
    auto* found = static_cast<CTagItem*>(CHashTable::FindItem(name));
    if (found != nullptr)
        m_lastAccessed = found;
    return found;
}

CTagItem* CTagTable::Find(wchar_t const* name)
{
    if (name == nullptr)
        return nullptr;
    return FindItem(platform::text::WideToUtf8(name).c_str());
}

CNewParamCell* CTagTable::GetData(char const* name)
{
    CTagItem* item = Find(name);
    return item != nullptr ? item->GetData() : nullptr;
}

CNewParamCell* CTagTable::GetData(wchar_t const* name)
{
    CTagItem* item = Find(name);
    return item != nullptr ? item->GetData() : nullptr;
}

void CTagTable::ResetHashTable()
{
    CHashTable::ResetHashTable();
    m_lastAccessed = nullptr;
}

void CTagTable::ClearAll()
{
    CHashTable::ClearAll();
    m_lastAccessed = nullptr;
}
