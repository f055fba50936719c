/*
 * Wraps one tree item as an outline row and makes rows for its sub-items when asked. The page's ID
 * is passed on unchanged at every level, so a row can name its page without walking up. Without a
 * task the ID is -1 and the text is empty.
 */
#include "KQOutlineTopic.h"

#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "KQOutlineKernel.h"

int KQOutlineTopic::GetNumberOfChildren()
{
    return m_pItem != nullptr ? m_pItem->GetSubTreeItemCount() : 0;
}

KQOutlineTreeItem* KQOutlineTopic::GetChild(int index)
{
    if (m_pItem == nullptr || index < 0 || index >= m_pItem->GetSubTreeItemCount())
        return nullptr;
    IKJTreeItem* item = m_pItem->GetSubTreeItem(index);
    if (item == nullptr || item->AsTask() == nullptr)
        return nullptr;
    return AddItem(new KQOutlineTopic(GetRoot(), item, m_nPageID));
}

std::wstring KQOutlineTopic::GetValue()
{
    IKJTask* task = m_pItem != nullptr ? m_pItem->AsTask() : nullptr;
    KQOutlineKernel* root = GetRoot();
    if (task == nullptr || root == nullptr)
        return {};
    return Cut(root->PlainText(task->GetName()));
}

int KQOutlineTopic::GetID()
{
    IKJTask* task = m_pItem != nullptr ? m_pItem->AsTask() : nullptr;
    return task != nullptr ? static_cast<int>(task->GetID()) : -1;
}

// A top-level topic's parent is its page's row.
int KQOutlineTopic::GetParentID()
{
    // The page's root item has no parent of its own, so a null above means a top-level topic and
    // m_nPageID is answered. One level deeper, above is that root item and the parent's task ID is
    // used.
    IKJTreeItem* parent = m_pItem != nullptr ? m_pItem->GetParent() : nullptr;
    IKJTreeItem* above = parent != nullptr ? parent->GetParent() : nullptr;
    IKJTask* task = parent != nullptr && above != nullptr ? parent->AsTask() : nullptr;
    return task != nullptr ? static_cast<int>(task->GetID()) : m_nPageID;
}
