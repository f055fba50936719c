/*
 * Keeps the listener's side of the links between listeners and broadcasters, where each side
 * records the other so that either can be destroyed first. The member functions change both sides,
 * while the static ones touch only the given set and serve the broadcaster's half of the work.
 */
#include "CQKListener.h"

#include "CQKBroadcaster.h"

QK_IMPLEMENT_RTTI(CQKListener, RTTIObject)

CQKListener::CQKListener() : m_identity(QKNextIdentity())
{
    SetEnabled(true);
}

// A copy gets an identity of its own and the enabled flag, but no links: the broadcasters know
// only the original.
CQKListener::CQKListener(CQKListener const& other) : RTTIObject(other), m_identity(QKNextIdentity())
{
    SetEnabled(other.IsEnabled());
}

CQKListener& CQKListener::operator=(CQKListener const& other)
{
    SetEnabled(other.IsEnabled());
    return *this;
}

CQKListener::~CQKListener()
{
    EraseBroadcasters();
}

std::weak_ptr<void> CQKListener::GetLifeToken() const
{
    // Made on first request, so listeners that are never asked carry no token. The listener holds
    // the only strong reference, so the weak one expires with it.
    if (!m_pLife)
        m_pLife = std::make_unique<std::shared_ptr<void>>(std::make_shared<char>(0));
    return *m_pLife;
}

QKLong CQKListener::AddBroadcaster(CQKBroadcaster* b)
{
    if (!AddBroadcaster(m_broadcasters, b))
        return 0;
    // The broadcaster's side finds this side already recorded and answers
    // false; what counts is whether it holds the link now.
    b->AddListener(this);
    if (b->HasListener(this))
        return 1;
    // The broadcaster did not take the link, so this side's record is undone.
    m_broadcasters.erase(b);
    return 0;
}

QKLong CQKListener::RemoveBroadcaster(CQKBroadcaster* b)
{
    if (!RemoveBroadcaster(m_broadcasters, b))
        return 0;
    b->RemoveListener(this);
    return 1;
}

QKLong CQKListener::HasBroadcaster(CQKBroadcaster const* b) const
{
    return HasBroadcaster(m_broadcasters, b) ? 1 : 0;
}

void CQKListener::EraseBroadcasters()
{
    while (!m_broadcasters.empty()) {
        // The entry is taken out before the call, so the broadcaster's call back into this set
        // finds nothing left to remove and the loop always advances.
        CQKBroadcaster* b = m_broadcasters.take_front();
        b->RemoveListener(this);
    }
}

bool CQKListener::AddBroadcaster(CQKBroadcasterSet& set, CQKBroadcaster* b)
{
    return set.insert(b);
}

bool CQKListener::RemoveBroadcaster(CQKBroadcasterSet& set, CQKBroadcaster* b)
{
    return b != nullptr && set.erase(b) != 0;
}

bool CQKListener::HasBroadcaster(CQKBroadcasterSet const& set, CQKBroadcaster const* b)
{
    return set.contains(b);
}
