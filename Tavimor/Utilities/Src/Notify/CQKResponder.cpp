/*
 * Lets an object both handle notifications and pass them on, so that responders form chains.
 * OnNotify tries the object's own message table first, and NotifyNext then decides whether its
 * listeners hear the notification too. AfterCreate and BeforeDestroy enter the object in the
 * common centre under the ids of its table and take it out again.
 */
#include "CQKResponder.h"

#include "CQKNotificationCenter.h"

QK_IMPLEMENT_RTTI(CQKResponder, CQKBroadcaster, CQKListener)

// The responder handles nothing itself: its table is the end entry alone.
QKMessageHandler<CQKResponder> const CQKResponder::m_CQKResponderMessageMap[] = {
    QKMessageHandler<CQKResponder>(kQKMessageEnd),
};

std::span<QKMessageHandler<CQKResponder> const> CQKResponder::GetMessageMap()
{
    return m_CQKResponderMessageMap;
}

void CQKResponder::AfterCreate()
{
    RegisterSelf();
}

void CQKResponder::BeforeDestroy()
{
    UnregisterSelf();
}

QKLong CQKResponder::Notify(CQKNotification* n) const
{
    SetStateBits(kDelivering);
    // Unlike a plain broadcaster, a responder gets the first chance at its own notification; the
    // cast is needed because handling is not const.
    QKLong const result = const_cast<CQKResponder*>(this)->OnNotify(this, n);
    ClearStateBits(kDelivering);
    return result;
}

void CQKResponder::NotifyAll(CQKNotification* n) const
{
    SetStateBits(kDelivering | kDeliveringToAll);
    const_cast<CQKResponder*>(this)->OnNotify(this, n);
    ClearStateBits(kDelivering | kDeliveringToAll);
}

QKLong CQKResponder::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    return NotifyNext(source, n, Dispatch(n)) ? 1 : 0;
}

bool CQKResponder::NotifyNext(CQKBroadcaster const* source, CQKNotification* n, bool handled)
{
    // The source's bits count, not this object's, so the mode holds along the whole chain. If A
    // handles a notification and B listens to A, B still hears it under NotifyAll but not under
    // Notify.
    if (source != nullptr && (source->GetStateWord() & kDeliveringToAll) != 0) {
        CQKBroadcaster::NotifyAll(m_listeners, source, n);
        // The listeners' answers are not collected here; the result tells only whether this object
        // handled it.
        return handled;
    }
    if (handled)
        return true;
    return CQKBroadcaster::Notify(m_listeners, source, n) != 0;
}

bool CQKResponder::Dispatch(CQKNotification* n)
{
    return QKDispatchMessage<CQKResponder>(this, GetMessageMap(), n);
}

bool CQKResponder::RegisterSelf()
{
    // The cast picks the listener half of the object, which is what the centre stores and calls.
    QKForEachMessageID<CQKResponder>(GetMessageMap(), [this](QKULong id) {
        CQKNotificationCenter::CommonCenter()->AddListener(id, static_cast<CQKListener*>(this));
    });
    return true;
}

bool CQKResponder::UnregisterSelf()
{
    // Walks the same table as RegisterSelf, so the ids match those that were added.
    QKForEachMessageID<CQKResponder>(GetMessageMap(), [this](QKULong id) {
        CQKNotificationCenter::CommonCenter()->RemoveListener(id, static_cast<CQKListener*>(this));
    });
    return true;
}
