#pragma once
// An arrow-key move; the variants that extend the selection add the shift
// bit to the flags.

#include "CQKNotification.h"

enum EQKKeyMoveCommand : QKLong {
    qkMoveLeft = 0,
    qkMoveRight = 1,
    qkMoveUp = 2,
    qkMoveDown = 3,
};

class CQKNotificationKeyMove : public CQKNotification {
    QK_DECLARE_RTTI(CQKNotificationKeyMove);

public:
    CQKNotificationKeyMove(EQKKeyMoveCommand command, QKULong flags)
        : CQKNotification(0), m_Command(command), m_Flags(flags)
    {
    }

    EQKKeyMoveCommand m_Command;
    QKULong m_Flags;
};
