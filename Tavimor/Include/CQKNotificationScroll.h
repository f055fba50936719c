#pragma once
// Scrolling: the autoscroll question, adjustments of a proposed position
// (answered in the result position) and reports of a finished scroll.

#include "CQKNotification.h"

enum EQKScrollCommand : QKLong {
    qkScrollAdjustAutoscroll = 0,
    qkScrollAdjustH = 1,
    qkScrollAdjustV = 2,
    qkScrollH = 3,
    qkScrollV = 4,
};

enum EQKScrollingCode : QKLong {
    qkScrollingOther = 0,
    qkScrollingLine = 1,
    qkScrollingPage = 2,
};

class CQKNotificationScroll : public CQKNotification {
    QK_DECLARE_RTTI(CQKNotificationScroll);

public:
    explicit CQKNotificationScroll(EQKScrollCommand command) : CQKNotification(0), m_Command(command) {}
    CQKNotificationScroll(EQKScrollCommand command, EQKScrollingCode code, double position)
        : CQKNotification(0), m_Command(command), m_Code(code), m_Position(position), m_ResultPosition(position)
    {
    }

    EQKScrollCommand m_Command;
    EQKScrollingCode m_Code = qkScrollingOther;
    double m_Position = 0.0;
    QKLong m_Adjusted = 0;
    double m_ResultPosition = 0.0;
};
