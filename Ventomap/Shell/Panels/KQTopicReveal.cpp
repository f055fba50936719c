#include "KQTopicReveal.h"

#include "CKQVozuDevViewController.h"
#include "IKJTask.h"
#include "IKQBranchPos.h"
#include "KQBranchManager.h"

bool KQTopicReveal::Reveal(CKQVozuDevViewController& page, IKJTask* task)
{
    CKQBranchManager* branches = page.GetBranchManager();
    IKJTreeItem* item = task != nullptr ? task->FindTreeItemForTaskByProjectIn(page.GetProject()) : nullptr;
    IKQBranchPos* position = branches != nullptr && item != nullptr
                                 ? static_cast<IKQBranchManager*>(branches)->GetBranchPos(item)
                                 : nullptr;
    if (position == nullptr)
        return false;
    if (position->IsVisible())
        return true;
    page.KernelBeginUpdate();
    for (IKQBranchPos* above = position->GetParent(); above != nullptr; above = above->GetParent()) {
        if (!above->IsVisibleSubItems())
            above->ShowSubItems(true);
        if (above->IsVisible())
            break;
    }
    page.KernelEndUpdate();
    return position->IsVisible();
}
