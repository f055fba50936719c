#include "KQPresetItemType.h"

#include <algorithm>

#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"

namespace KQPresetItemType {

namespace {

// Level 0, told by the parent alone: the walk asks this of every ancestor,
// and a level counted up to the root each time would make deep topics cost
// the square of their depth.
bool IsTopLevel(IKQBranchPos* position)
{
    IKJTreeItem* item = position->GetTreeItem();
    IKJTreeItem* parent = item != nullptr ? item->GetParent() : nullptr;
    return parent != nullptr && parent->GetParent() == nullptr;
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

EKQPresetItem OfSubTopic(EKQPresetItem parentItem, IKQBranchPos* position)
{
    if (position == nullptr || position->IsMainTopic() || IsTopLevel(position))
        return Of(position);
    if (IsCallout(position))
        return eKQPresetCallout;
    switch (parentItem) {
    case eKQPresetMainTopic:
    case eKQPresetLevel1:
    case eKQPresetLevel2:
    case eKQPresetLevel3:
    case eKQPresetLevel4:
        return static_cast<EKQPresetItem>(parentItem + 1);
    case eKQPresetLevel5:
        return eKQPresetLevel5;
    case eKQPresetCallout:
    case eKQPresetCalloutSub:
        return eKQPresetCalloutSub;
    case eKQPresetFloating:
    case eKQPresetFloatingSub:
        return eKQPresetFloatingSub;
    default:
        return Of(position);
    }
}

}  // namespace KQPresetItemType
