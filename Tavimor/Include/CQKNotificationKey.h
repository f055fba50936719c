#pragma once
// A key going down or up, or text typed: a platform virtual key code and
// the modifier flags (1 shift, 2 control, 4 option, 8 command).

#include "CQKNotification.h"

enum EQKKeyboardCommand : QKLong {
    qkKeyDown = 0,
    qkKeyUp = 1,
    qkKeyChar = 2,
};

enum EQKModifierFlags : QKULong {
    qkModifierShift = 1,
    qkModifierControl = 2,
    qkModifierOption = 4,
    qkModifierCommand = 8,
};

class CQKNotificationKey : public CQKNotification {
    QK_DECLARE_RTTI(CQKNotificationKey);

public:
    CQKNotificationKey(EQKKeyboardCommand command, QKLong key, QKULong flags)
        : CQKNotification(0), m_Command(command), m_Key(key), m_Flags(flags)
    {
    }

    EQKKeyboardCommand m_Command;
    QKLong m_Key;
    QKULong m_Flags;
};
