#include "IQKSerializationManager.h"

#include <algorithm>

#include "IQKSerializationItem.h"

IQKSerializationItem::~IQKSerializationItem()
{
    if (m_pManager != nullptr)
        m_pManager->RemoveItem(this);
}

IQKSerializationManager::~IQKSerializationManager()
{
    for (auto const& [code, item] : m_items)
        item->m_pManager = nullptr;
}

bool IQKSerializationManager::AddItem(IQKSerializationItem* item)
{
    if (item == nullptr)
        return false;
    if (item->m_pManager == this)
        return true;
    if (item->m_pManager != nullptr)
        item->m_pManager->RemoveItem(item);
    m_items.emplace(item->GetCode(), item);
    item->m_pManager = this;
    return true;
}

bool IQKSerializationManager::RemoveItem(IQKSerializationItem* item)
{
    auto found = std::find_if(m_items.begin(), m_items.end(), [item](auto const& entry) { return entry.second == item; });
    if (found == m_items.end())
        return false;
    m_items.erase(found);
    item->m_pManager = nullptr;
    return true;
}
