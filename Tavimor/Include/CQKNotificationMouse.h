/*
 * Bundles one mouse event's command, point, flags and count; the base always gets 0, so only
 * m_Command tells events apart.
 */
#pragma once
// A mouse event at a point of the visible area (view coordinates).

#include "CQKNotification.h"
#include "TQKPoint.h"

enum EQKMouseCommand : QKLong {
    qkMouseEnter = 0,
    qkMouseExit = 1,
    qkMouseMove = 2,
    qkMouseDblClick = 3,
    // From here each button takes three values in the order down, dragged, up: 8 - 4 = 4 is the
    // second button's second step, qkMouseRBDragged.
    qkMouseLBDown = 4,
    qkMouseLBDragged = 5,
    qkMouseLBUp = 6,
    qkMouseRBDown = 7,
    qkMouseRBDragged = 8,
    qkMouseRBUp = 9,
    qkMouseMBDown = 10,
    qkMouseMBDragged = 11,
    qkMouseMBUp = 12,
    qkMouseWheel = 13,
};

class CQKNotificationMouse : public CQKNotification {
    QK_DECLARE_RTTI(CQKNotificationMouse);

public:
    CQKNotificationMouse(EQKMouseCommand command, TQKPoint<double> const& point, QKULong flags, int count)
        : CQKNotification(0), m_Command(command), m_Point(point), m_Flags(flags), m_Count(count)
    {
    }

    EQKMouseCommand m_Command;
    TQKPoint<double> m_Point;
    QKULong m_Flags;
    int m_Count;
};
