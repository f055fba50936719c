#pragma once
// A topic's row in the topic chooser: the plain text of its title, its
// task's ID, and its sub-topics as children.

#include "KQOutlineTreeItem.h"

class IKJTreeItem;

class KQOutlineTopic : public KQOutlineTreeItem {
public:
    // pageID: the ID of the page's row, the parent of a top-level topic.
    KQOutlineTopic(KQOutlineKernel* root, IKJTreeItem* item, int pageID)
        : KQOutlineTreeItem(root), m_pItem(item), m_nPageID(pageID)
    {
    }

    KQOutlineTreeItem* GetChild(int index) override;
    bool IsExpandable() override { return GetNumberOfChildren() > 0; }
    int GetNumberOfChildren() override;
    std::wstring GetValue() override;
    int GetID() override;
    int GetParentID() override;

    IKJTreeItem* GetTreeItem() const { return m_pItem; }

private:
    IKJTreeItem* m_pItem;
    int m_nPageID;
};
