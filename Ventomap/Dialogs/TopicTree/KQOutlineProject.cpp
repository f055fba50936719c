/*
 * Makes a page's topic rows on demand. The page's tree item manager gives a root item, whose
 * direct sub-items become the rows, and AddItem hands each new row to the outline's root, which
 * keeps one per ID. A null page reads as no children, an empty name and ID -1.
 */
#include "KQOutlineProject.h"

#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQAppFunctions.h"
#include "KQOutlineTopic.h"

IKJTreeItem* KQOutlineProject::PageRoot() const
{
    IKJTreeItemManager* items = m_pPage != nullptr ? m_pPage->GetTreeItemManager() : nullptr;
    return items != nullptr ? items->GetRoot() : nullptr;
}

int KQOutlineProject::GetNumberOfChildren()
{
    IKJTreeItem* root = PageRoot();
    return root != nullptr ? root->GetSubTreeItemCount() : 0;
}

KQOutlineTreeItem* KQOutlineProject::GetChild(int index)
{
    IKJTreeItem* root = PageRoot();
    if (root == nullptr || index < 0 || index >= root->GetSubTreeItemCount())
        return nullptr;
    IKJTreeItem* item = root->GetSubTreeItem(index);
    if (item == nullptr || item->AsTask() == nullptr)
        return nullptr;
    // The page's ID goes down with the topic, which answers it as its parent's ID when it stands
    // at the top level.
    return AddItem(new KQOutlineTopic(GetRoot(), item, GetID()));
}

std::wstring KQOutlineProject::GetValue()
{
    return m_pPage != nullptr ? Cut(IKQAppFunctions::PageCaption(m_pPage, m_pPage->GetIndex())) : std::wstring();
}

int KQOutlineProject::GetID()
{
    IKJTask* task = m_pPage != nullptr ? m_pPage->AsTask() : nullptr;
    return task != nullptr ? static_cast<int>(task->GetID()) : -1;
}
