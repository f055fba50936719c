#pragma once
// A synchronous notification: an ID whose meaning belongs to the family that
// sends it, and a flag word whose bit 0 asks the delivery to go on. The
// sender owns it (usually on its stack) for the length of the delivery.

#include "QKTypes.h"
#include "RTTIObject.h"

class CQKNotification : public RTTIObject {
    QK_DECLARE_RTTI(CQKNotification);

public:
    static constexpr QKULong kContinue = 1u;

    explicit CQKNotification(QKLong id) : m_nID(id) {}

    QKLong GetID() const { return m_nID; }
    void SetID(QKLong id) { m_nID = id; }

    QKULong GetFlags() const { return m_nFlags; }
    void SetFlags(QKULong flags) { m_nFlags = flags; }

    bool IsContinue() const { return (m_nFlags & kContinue) != 0; }
    // A receiver calls this to stop the delivery after itself.
    void StopDelivery() { m_nFlags &= ~kContinue; }

private:
    QKLong m_nID;
    QKULong m_nFlags = kContinue;
};
