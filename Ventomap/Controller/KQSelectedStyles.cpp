/*
 * Walks the selected drawings once and sorts them into up to three lists: drawings, topic
 * positions and branches.
 */
#include "KQSelectedStyles.h"

#include "CKQTopicImageDrawing.h"
#include "CKQVozuDevViewController.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IQKDDrawingStorage.h"
#include "QKDDrawing.h"

// Results are appended: the lists are not cleared and repeats are not removed. A null list is
// skipped.
void GetSelectedStyles(CKQVozuDevViewController const& controller, IQKDDrawingStorage const* selection,
                       std::vector<CQKDDrawing*>* drawings, std::vector<IKQBranchPos*>* positions,
                       std::vector<IKQBranch*>* branches)
{
    if (selection == nullptr)
        return;
    for (unsigned n = 0; n < selection->drSize(); ++n) {
        CQKDDrawing* drawing = selection->drGet(n);
        if (drawing == nullptr)
            continue;
        // A topic image stays out of the drawings, yet its position is still looked up below.
        if (drawings != nullptr && !drawing->IsDelete() && !drawing->IsKindOf(&class_CKQTopicImageDrawing))
            drawings->push_back(drawing);
        IKQBranchPos* position = controller.FindBranchPosByDrawing(drawing);
        if (position == nullptr || position->IsDelete())
            continue;
        if (positions != nullptr)
            positions->push_back(position);
        // A position can be listed without its branch, when its tree item is missing or deleted.
        IKJTreeItem* item = position->GetTreeItem();
        if (branches != nullptr && item != nullptr && !item->IsDelete() && position->GetBranch() != nullptr)
            branches->push_back(position->GetBranch());
    }
}
