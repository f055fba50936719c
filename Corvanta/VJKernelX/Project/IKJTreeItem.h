/*
 * Lets a view inspect a node (kind, position, parent, children) and rearrange the tree through the
 * shift, move and ChangeParent calls. Children come in two separately counted lists, sub items and
 * slave items, so an index valid in one must not be used in the other.
 */
#pragma once
// One node of a page tree as the views see it.

#include "IQKObject.h"

class IKJTask;
class IKJProject;
class IKJTreeItemManager;

class IKJTreeItem : public virtual IQKObject {
public:
    virtual bool IsTask() = 0;
    virtual bool IsProject() = 0;
    virtual IKJTask* AsTask() = 0;
    virtual IKJProject* AsProject() = 0;
    virtual int GetPos() = 0;
    virtual int GetLevel() = 0;
    virtual int GetTreePos() = 0;
    virtual void ShiftLeft() = 0;
    virtual void ShiftRight() = 0;
    virtual void MoveUp() = 0;
    virtual void MoveDown() = 0;
    virtual bool IsParent(IKJTreeItem* pItem) = 0;
    virtual IKJTreeItem* ChangeParent(IKJTreeItem* pParent, int nPos) = 0;
    virtual IKJTreeItem* GetParent() = 0;
    virtual int GetSubTreeItemCount() = 0;
    virtual IKJTreeItem* GetSubTreeItem(int nIndex) = 0;
    virtual int GetSlaveTreeItemCount() = 0;
    virtual IKJTreeItem* GetSlaveTreeItem(int nIndex) = 0;
    virtual IKJTreeItemManager* GetTreeItemManager() = 0;
};
