#include "CQKBroadcaster.h"

#include <utility>
#include <vector>

#include "CQKNotification.h"

QK_IMPLEMENT_RTTI(CQKBroadcaster, RTTIObject)

CQKBroadcaster::CQKBroadcaster() : m_identity(QKNextIdentity()) {}

CQKBroadcaster::CQKBroadcaster(CQKBroadcaster const& other)
    : RTTIObject(other), m_identity(QKNextIdentity())
{
    m_listeners.SetOwnerByte(other.m_listeners.GetOwnerByte());
}

CQKBroadcaster& CQKBroadcaster::operator=(CQKBroadcaster const& other)
{
    m_listeners.SetOwnerByte(other.m_listeners.GetOwnerByte());
    return *this;
}

CQKBroadcaster::~CQKBroadcaster()
{
    CQKBroadcaster::EraseListeners();
}

void CQKBroadcaster::EraseListeners()
{
    while (!m_listeners.empty()) {
        CQKListener* l = m_listeners.take_front();
        CQKListener::RemoveBroadcaster(l->GetBroadcasters(), this);
    }
}

QKLong CQKBroadcaster::AddListener(CQKListener* l)
{
    if (!AddListener(m_listeners, l))
        return 0;
    return CQKListener::AddBroadcaster(l->GetBroadcasters(), this) ? 1 : 0;
}

QKLong CQKBroadcaster::RemoveListener(CQKListener* l)
{
    if (!RemoveListener(m_listeners, l))
        return 0;
    return CQKListener::RemoveBroadcaster(l->GetBroadcasters(), this) ? 1 : 0;
}

QKLong CQKBroadcaster::HasListener(CQKListener const* l) const
{
    return HasListener(m_listeners, l) ? 1 : 0;
}

QKLong CQKBroadcaster::Notify(CQKNotification* n) const
{
    SetStateBits(kDelivering);
    QKLong const result = Notify(m_listeners, this, n);
    ClearStateBits(kDelivering);
    return result;
}

void CQKBroadcaster::NotifyAll(CQKNotification* n) const
{
    SetStateBits(kDelivering | kDeliveringToAll);
    NotifyAll(m_listeners, this, n);
    ClearStateBits(kDelivering | kDeliveringToAll);
}

// Identities grow with creation, so a new listener usually goes last: the
// set appends it without a search through what thousands of rows and cells
// of a style have joined.
bool CQKBroadcaster::AddListener(CQKListenerSet& set, CQKListener* l)
{
    return set.insert(l);
}

bool CQKBroadcaster::RemoveListener(CQKListenerSet& set, CQKListener* l)
{
    return l != nullptr && set.erase(l) != 0;
}

bool CQKBroadcaster::HasListener(CQKListenerSet const& set, CQKListener const* l)
{
    return set.contains(l);
}

QKLong CQKBroadcaster::Notify(CQKListenerSet const& set, CQKBroadcaster const* source, CQKNotification* n)
{
    return Deliver(set, source, n, false);
}

void CQKBroadcaster::NotifyAll(CQKListenerSet const& set, CQKBroadcaster const* source, CQKNotification* n)
{
    Deliver(set, source, n, true);
}

QKLong CQKBroadcaster::Deliver(CQKListenerSet const& set, CQKBroadcaster const* source, CQKNotification* n, bool toAll)
{
    auto stopped = [n] { return n != nullptr && !n->IsContinue(); };
    if (stopped())
        return 0;

    // A listener unlinked during the delivery is still called if it comes
    // later in the copy, but one that has been destroyed is passed over.
    std::vector<std::pair<CQKListener*, std::weak_ptr<void>>> copy;
    copy.reserve(set.size());
    for (CQKListener* l : set)
        copy.emplace_back(l, l->GetLifeToken());

    for (auto const& [listener, life] : copy) {
        if (!life.expired() && listener->IsEnabled()) {
            QKLong const result = listener->OnNotify(source, n);
            if (result != 0 && !toAll)
                return result;
        }
        if (stopped())
            return 0;
    }
    return 0;
}
