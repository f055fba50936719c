#include "KQTextNoteCheck.h"

#include "IKJProject.h"
#include "IKJProjectManager.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"

bool KQTextNoteCheck::PageHasNotes(IKJProject* page, IKQBranchManager* branches)
{
    IKJTreeItemManager* tree = page != nullptr ? page->GetTreeItemManager() : nullptr;
    if (tree == nullptr || branches == nullptr)
        return false;
    for (IteratorT<IKJTreeItem*> it = tree->CreateIterator(tree->GetRoot(), true); !it.IsEnd(); ++it) {
        // Most items have no note: their topic is looked up only when the
        // item's own task has one.
        IKJTask* own = (*it)->AsTask();
        if (own == nullptr || own->GetNote().empty())
            continue;
        IKQBranchPos* position = branches->GetBranchPos(*it);
        IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
        IKJTask* task = branch != nullptr ? branch->GetTask() : nullptr;
        if (task != nullptr && !task->GetNote().empty())
            return true;
    }
    return false;
}

bool KQTextNoteCheck::DocumentHasNotes(IKJProjectManager* pages, IKQBranchManager* branches)
{
    if (pages == nullptr)
        return false;
    for (IteratorT<IKJProject*> it = pages->CreateIterator(); !it.IsEnd(); ++it)
        if (PageHasNotes(*it, branches))
            return true;
    return false;
}
