#pragma once
// The preset slot a topic is drawn with, by its kind and depth: the main
// topic, its subtopics level by level, callouts and their subtopics,
// floating topics and theirs. The page controller restyles topics with it
// and the topic data manager sizes them with it, so both agree.

#include "EKQPresetItem.h"

class IKQBranchPos;

namespace KQPresetItemType {

// Null gives the main topic's slot.
EKQPresetItem Of(IKQBranchPos* position);
// The slot of a sub-topic whose parent's slot is known: what Of answers,
// without walking up, for walks down a sub-tree.
EKQPresetItem OfSubTopic(EKQPresetItem parentItem, IKQBranchPos* position);

}  // namespace KQPresetItemType
