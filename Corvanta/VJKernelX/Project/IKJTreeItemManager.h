#pragma once
// The tree of one page: its root, its project and walks over its items.
// The reverse walks visit exactly the items of the forward walk with the
// same arguments, last first.

#include "IteratorT.h"

class IKJTreeItem;
class IKJProject;

class IKJTreeItemManager {
public:
    virtual ~IKJTreeItemManager() = default;
    virtual IKJTreeItem* GetRoot() = 0;
    virtual IKJProject* GetProject() = 0;
    virtual IteratorT<IKJTreeItem*> CreateIterator(IKJTreeItem* pStart, bool bSubProjects) = 0;
    virtual IteratorT<IKJTreeItem*> CreateRIterator(IKJTreeItem* pStart, bool bSubProjects) = 0;
    virtual IteratorT<IKJTreeItem*> CreateIteratorTaskOnly(IKJTreeItem* pStart, bool bSubProjects) = 0;
    virtual IteratorT<IKJTreeItem*> CreateRIteratorTaskOnly(IKJTreeItem* pStart, bool bSubProjects) = 0;
};
