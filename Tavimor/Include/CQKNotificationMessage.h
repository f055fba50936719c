/*
 * Hands a handler an ID, kept by the base class, and two words that can be overwritten later, so
 * whoever still holds the object reads the new values; it frees no pointer stored in them.
 */
#pragma once
// A notification carrying two parameter words, wide enough for a pointer.

#include "CQKNotification.h"

class CQKNotificationMessage : public CQKNotification {
    QK_DECLARE_RTTI(CQKNotificationMessage);

public:
    CQKNotificationMessage(QKLong id, QKParam first, QKParam second)
        : CQKNotification(id), m_nFirst(first), m_nSecond(second)
    {
    }

    QKParam GetFirst() const { return m_nFirst; }
    QKParam GetSecond() const { return m_nSecond; }
    void SetFirst(QKParam value) { m_nFirst = value; }
    void SetSecond(QKParam value) { m_nSecond = value; }

private:
    QKParam m_nFirst;
    QKParam m_nSecond;
};
