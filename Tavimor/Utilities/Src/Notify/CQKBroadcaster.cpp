#include "CQKBroadcaster.h"

#include <array>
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
    if (stopped() || set.empty())
        return 0;

    // A listener unlinked during the delivery is still called if it comes
    // later in the copy, but one that has been destroyed is passed over.
    // Every listener of the set is alive when the delivery starts, so the
    // first one called needs no life token, and the others' copies sit on
    // the stack when they are few, as they nearly always are: a new topic's
    // drawings tell their listeners of each place and size they take, and a
    // list and a token made per telling cost more than the telling.
    using Copy = std::pair<CQKListener*, std::weak_ptr<void>>;
    constexpr std::size_t kOnStack = 4;
    std::array<Copy, kOnStack> nearCopy;
    std::vector<Copy> farCopy;
    std::size_t const others = set.size() - 1;
    Copy* const copy = others <= kOnStack ? nearCopy.data() : (farCopy.resize(others), farCopy.data());
    CQKListener* first = nullptr;
    std::size_t copied = 0;
    for (CQKListener* l : set) {
        if (first == nullptr)
            first = l;
        else
            copy[copied++] = Copy(l, l->GetLifeToken());
    }

    // True when the delivery ends with this listener: its answer stops it
    // (kept as the result) or the notification was stopped.
    QKLong result = 0;
    auto ends = [&](CQKListener* listener) {
        QKLong const answer = listener->IsEnabled() ? listener->OnNotify(source, n) : 0;
        if (answer != 0 && !toAll) {
            result = answer;
            return true;
        }
        return stopped();
    };
    if (ends(first))
        return result;
    for (std::size_t i = 0; i < copied; ++i)
        if (!copy[i].second.expired() && ends(copy[i].first))
            return result;
    return 0;
}
