#include "KQPresetItemType.h"

#include <algorithm>

#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"

namespace KQPresetItemType {

namespace {

bool IsTopLevel(IKQBranchPos* position)
{
    IKJTreeItem* item = position->GetTreeItem();
    return item != nullptr && item->GetLevel() == 0;
}

bool IsPageRoot(IKQBranchPos* position)
{
    IKJTreeItem* item = position->GetTreeItem();
    return item != nullptr && item->IsProject();
}

bool IsCallout(IKQBranchPos* position)
{
    IKQBranch* topic = position->GetBranch();
    return topic != nullptr && topic->IsCallout();
}

}  // namespace

EKQPresetItem Of(IKQBranchPos* position)
{
    if (position == nullptr || position->IsMainTopic())
        return eKQPresetMainTopic;
    if (IsCallout(position))
        return eKQPresetCallout;
    if (IsTopLevel(position))
        return eKQPresetFloating;
    int depth = 0;
    for (IKQBranchPos* ancestor = position->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent()) {
        if (IsPageRoot(ancestor))
            return eKQPresetLevel2;
        if (ancestor->IsMainTopic())
            return static_cast<EKQPresetItem>(eKQPresetLevel1 + std::min(depth, 4));
        if (IsCallout(ancestor))
            return eKQPresetCalloutSub;
        if (IsTopLevel(ancestor))
            return eKQPresetFloatingSub;
        ++depth;
    }
    // A topic cut off from every kind of ancestor is drawn as the level
    // below the main topic.
    return eKQPresetLevel1;
}

}  // namespace KQPresetItemType
