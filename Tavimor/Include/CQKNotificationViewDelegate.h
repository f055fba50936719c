/*
 * Sends one view command through a single class, with either a size or an integer argument, or
 * neither; the base always gets 0, so receivers must branch on m_Command before reading a payload.
 */
#pragma once
// Attaching and detaching a view, edit commands, focus, menu validation
// and size changes.

#include "CQKNotification.h"
#include "TQKSize.h"

enum EViewDelegateCommand : QKLong {
    qkViewAttach = 0,
    qkViewDetach = 1,
    qkViewSelectAll = 2,
    qkViewDeselectAll = 3,
    qkViewCopy = 4,
    qkViewCut = 5,
    qkViewPaste = 6,
    qkViewDelete = 7,
    qkViewKillFocus = 8,
    qkViewUpdateMenuItem = 9,
    qkViewSize = 10,
};

class CQKNotificationViewDelegate : public CQKNotification {
    QK_DECLARE_RTTI(CQKNotificationViewDelegate);

public:
    explicit CQKNotificationViewDelegate(EViewDelegateCommand command) : CQKNotification(0), m_Command(command) {}
    CQKNotificationViewDelegate(EViewDelegateCommand command, TQKSize<double> const& size)
        : CQKNotification(0), m_Command(command), m_Size(size)
    {
    }
    CQKNotificationViewDelegate(EViewDelegateCommand command, QKULong argument)
        : CQKNotification(0), m_Command(command), m_Argument(argument)
    {
    }

    EViewDelegateCommand m_Command;
    TQKSize<double> m_Size;
    // The zero covers the two constructors that take no argument, which would otherwise leave this
    // indeterminate; 0 therefore does not show whether an argument was passed.
    QKULong m_Argument = 0;
};
