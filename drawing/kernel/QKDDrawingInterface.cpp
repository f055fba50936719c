// The application's interface to a drawing: the drawing's own operations
// between interface pointers.

#include "QKDDrawManager.h"
#include "QKDDrawing.h"

CQKDDrawing* CQKDDrawing::FromInterface(IQKDDrawing const* drawing)
{
    return dynamic_cast<CQKDDrawing*>(const_cast<IQKDDrawing*>(drawing));
}

void CQKDDrawing::iDelete()
{
    if (IsDelete())
        return;
    CQKDUpdateScope const update(this);
    Delete();
}

void CQKDDrawing::iSetStyle(IQKStyle* style)
{
    if (auto* typed = dynamic_cast<CQKDStyle*>(style))
        SetStyle(typed);
}

IQKDDrawing* CQKDDrawing::iGetDrawing(unsigned position) const
{
    return drGet(position);
}

IQKDDrawing* CQKDDrawing::iFindDrawingByClassID(ClassID const* record) const
{
    return drFindByClassID(record);
}

int CQKDDrawing::iFindDrawing(IQKDDrawing const* drawing) const
{
    CQKDDrawing const* typed = FromInterface(drawing);
    return typed != nullptr ? drFind(typed) : -1;
}

void CQKDDrawing::iAddDrawing(IQKDDrawing* drawing)
{
    // Any drawing but this one and its ancestors; drAdd takes it out of
    // the list it stands in.
    drAdd(FromInterface(drawing));
}

void CQKDDrawing::iRemoveDrawing(IQKDDrawing* drawing)
{
    CQKDDrawing* typed = FromInterface(drawing);
    CQKDDrawManager* manager = GetDrawManager();
    if (typed != nullptr && manager != nullptr && typed->GetOwner() == static_cast<CQKDObject*>(this))
        manager->drAdd(typed);
}

void CQKDDrawing::iDeleteDrawing(IQKDDrawing* drawing)
{
    if (CQKDDrawing* typed = FromInterface(drawing))
        drDelete(typed);
}
