/*
 * Sorts listeners by notification id: a notification whose id has a set goes to that set alone,
 * any other to the plain listeners. A listener may stand in several sets but holds a single
 * back-link to the centre, which has to last as long as its last registration. Delivery itself is
 * left to CQKBroadcaster.
 */
#include "CQKNotificationCenter.h"

#include "CQKNotification.h"

QK_IMPLEMENT_RTTI(CQKNotificationCenter, CQKBroadcaster)

CQKNotificationCenter::~CQKNotificationCenter()
{
    // The base destructor unlinks only the plain listeners, so those in the id sets are unlinked
    // here. For a listener in two sets the second removal finds nothing and does no harm.
    while (!m_idSets.empty()) {
        auto entry = m_idSets.begin();
        for (CQKListener* l : entry->second)
            CQKListener::RemoveBroadcaster(l->GetBroadcasters(), this);
        m_idSets.erase(entry);
    }
}

CQKNotificationCenter* CQKNotificationCenter::CommonCenter()
{
    // Never deleted, so listeners destroyed during program exit can still unlink from it.
    static CQKNotificationCenter* const s_common = new CQKNotificationCenter();
    return s_common;
}

QKLong CQKNotificationCenter::RemoveListener(CQKListener* l)
{
    if (l == nullptr)
        return 0;
    bool removed = CQKBroadcaster::RemoveListener(m_listeners, l);
    // Takes the listener out of every set, since the back-link is dropped next. The removal stands
    // left of the "or", because otherwise the first success would skip the remaining sets.
    for (auto& [id, set] : m_idSets)
        removed = CQKBroadcaster::RemoveListener(set, l) || removed;
    CQKListener::RemoveBroadcaster(l->GetBroadcasters(), this);
    return removed ? 1 : 0;
}

QKLong CQKNotificationCenter::AddListener(QKULong id, CQKListener* l)
{
    CQKListenerSet& set = m_idSets[id];
    if (!CQKBroadcaster::AddListener(set, l))
        return 0;
    return CQKListener::AddBroadcaster(l->GetBroadcasters(), this) ? 1 : 0;
}

QKLong CQKNotificationCenter::RemoveListener(QKULong id, CQKListener* l)
{
    // Uses find rather than the index operator, which would create a set for an unknown id.
    auto entry = m_idSets.find(id);
    if (entry == m_idSets.end() || !CQKBroadcaster::RemoveListener(entry->second, l))
        return 0;
    // The back-link stays while l is still registered elsewhere here, so that
    // destroying l still unlinks it from the centre.
    if (!IsInAnySet(l))
        CQKListener::RemoveBroadcaster(l->GetBroadcasters(), this);
    return 1;
}

QKLong CQKNotificationCenter::HasListener(QKULong id, CQKListener const* l) const
{
    auto entry = m_idSets.find(id);
    return entry != m_idSets.end() && CQKBroadcaster::HasListener(entry->second, l) ? 1 : 0;
}

QKLong CQKNotificationCenter::Notify(CQKNotification* n) const
{
    SetStateBits(kDelivering);
    QKLong const result = CQKBroadcaster::Notify(ChooseSet(n), this, n);
    ClearStateBits(kDelivering);
    return result;
}

void CQKNotificationCenter::NotifyAll(CQKNotification* n) const
{
    // CQKResponder::NotifyNext reads the second bit from the source, to keep passing the
    // notification on after it was handled.
    SetStateBits(kDelivering | kDeliveringToAll);
    CQKBroadcaster::NotifyAll(ChooseSet(n), this, n);
    ClearStateBits(kDelivering | kDeliveringToAll);
}

CQKListenerSet const& CQKNotificationCenter::ChooseSet(CQKNotification const* n) const
{
    // Without a notification there is no id to look up, so the plain listeners are chosen.
    if (n != nullptr) {
        auto entry = m_idSets.find(static_cast<QKULong>(n->GetID()));
        if (entry != m_idSets.end())
            return entry->second;
    }
    return m_listeners;
}

bool CQKNotificationCenter::IsInAnySet(CQKListener* l) const
{
    if (CQKBroadcaster::HasListener(m_listeners, l))
        return true;
    for (auto const& [id, set] : m_idSets)
        if (CQKBroadcaster::HasListener(set, l))
            return true;
    return false;
}
