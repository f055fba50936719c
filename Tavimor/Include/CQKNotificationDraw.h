#pragma once
// Asks a view to draw a rectangle of its visible area (view coordinates).

#include "CQKNotification.h"
#include "TQKRect.h"

enum EQKDrawCommand : QKLong {
    qkDrawDraw = 0,
};

class CQKNotificationDraw : public CQKNotification {
    QK_DECLARE_RTTI(CQKNotificationDraw);

public:
    CQKNotificationDraw(EQKDrawCommand command, TQKRect<double> const& rect)
        : CQKNotification(0), m_Command(command), m_Rect(rect)
    {
    }

    EQKDrawCommand m_Command;
    TQKRect<double> m_Rect;
};
