/*
 * Turns single and double clicks on the zone into one kind of message for its listeners.
 */
#include "QKDEditTextActiveZone.h"

#include "QKDInnerMessage.h"

QK_IMPLEMENT_RTTI(CQKDEditTextActiveZone, CQKDClicableActiveZone)

void CQKDEditTextActiveZone::mClickMe(TQKPoint<double> const& point)
{
    SendTextMessage(point, false);
}

void CQKDEditTextActiveZone::mDblClickMe(TQKPoint<double> const& point)
{
    SendTextMessage(point, true);
}

void CQKDEditTextActiveZone::SendTextMessage(TQKPoint<double> const& point, bool doubleClick)
{
    if (!IsActive() || !CanSendInnerMessage())
        return;
    // With the zone's origin at (100, 50), a click at (130, 60) is sent as (30, 10).
    CQKDInnerMessageTextZone message(this, point - GetGlobalOrigin(), doubleClick);
    NotifyAll(&message);
}
