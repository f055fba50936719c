// Select All and Deselect All on the map.

#include "CKQVozuDevViewController.h"

#include "CKQTopicImageDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "QKDDrawing.h"
#include "QKDObject.h"
#include "QKDSelectionManager.h"

namespace page_select_all {

// Topic lines and topic pictures belong to their topics: selecting them
// on their own would let Delete and the palettes act on a part alone.
bool IsSelectable(CQKDDrawing const* drawing)
{
    return drawing != nullptr && !drawing->IsDelete() && !drawing->IsKindOf(&class_CKQTopicTail) &&
           !drawing->IsKindOf(&class_CKQTopicImageDrawing);
}

}  // namespace page_select_all

void CKQVozuDevViewController::SelectAllOnMap()
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = map != nullptr ? map->GetSelectionManager() : nullptr;
    if (selection == nullptr)
        return;
    // The listeners walk the whole selection per event: one event at the
    // end, not one per drawing; the view's update once.
    CQKDUpdateScope const update(map);
    selection->BeginSelectionTransaction();
    selection->drClear(false);
    for (auto it = map->drBegin(); it != map->drEnd(); ++it)
        if (page_select_all::IsSelectable(*it))
            map->SelectDrawing(*it);
    selection->EndSelectionTransaction();
}

void CKQVozuDevViewController::DeselectAllOnMap()
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return;
    map->ClearSelection();
    DoChangeSelection(false);
    SelectAppropriateGridRows();
}
