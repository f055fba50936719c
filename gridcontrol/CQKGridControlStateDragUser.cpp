/*
 * Relays a drag to the owner and changes nothing in the grid itself. Moves and redraws go out
 * under one code, the redraw with the graphics to paint on; the release goes out under its own
 * code before the grid returns to idle.
 */
#include "CQKGridControlStateDragUser.h"

#include "CQKGridControlCustom.h"
#include "SQKGridMessageDragUser.h"

bool CQKGridControlStateDragUser::DoMMove(unsigned /*flags*/, TQKPoint<double> /*point*/)
{
    SQKGridStateMemory& memory = Memory();
    CQKGridCellID press = memory.leftClickDownCell;
    Send(kQKGridUserDrag, reinterpret_cast<QKParam>(&press), reinterpret_cast<QKParam>(&memory.lastMousePoint));
    return false;
}

void CQKGridControlStateDragUser::DoDraw(IGYGraphics* graphics)
{
    SQKGridStateMemory& memory = Memory();
    SQKGridMessageDragUser drag{memory.leftClickDownCell.row, memory.leftClickDownCell.column, graphics};
    Send(kQKGridUserDrag, reinterpret_cast<QKParam>(&drag), reinterpret_cast<QKParam>(&memory.lastMousePoint));
}

bool CQKGridControlStateDragUser::DoMLUp(unsigned flags, TQKPoint<double> point)
{
    SQKGridStateMemory& memory = Memory();
    // The owner gets a copy, so writing to it leaves the remembered press unchanged.
    CQKGridCellID press = memory.leftClickDownCell;
    Send(kQKGridUserDragEnd, reinterpret_cast<QKParam>(&press), reinterpret_cast<QKParam>(&memory.lastMousePoint));
    // The owner's drag ends on the release, as the grid's own drags do.
    return HandMoveToIdle(flags, point);
}
