#pragma once
// The sending side of synchronous notifications: a set of linked listeners,
// called at once, in identity order, on the caller's thread.

#include <cstdint>

#include "CQKListener.h"
#include "QKIdentity.h"
#include "QKLinkSet.h"
#include "QKTypes.h"
#include "RTTIObject.h"

class CQKNotification;

class CQKBroadcaster : public virtual RTTIObject {
    QK_DECLARE_RTTI(CQKBroadcaster);

public:
    // State word: a delivery runs; that delivery goes to every listener.
    static constexpr QKULong kDelivering = 1u;
    static constexpr QKULong kDeliveringToAll = 2u;

    CQKBroadcaster();
    // Copies the state word only; links are never copied.
    CQKBroadcaster(CQKBroadcaster const& other);
    CQKBroadcaster& operator=(CQKBroadcaster const& other);
    ~CQKBroadcaster() override;

    virtual void EraseListeners();
    virtual QKLong AddListener(CQKListener* l);
    virtual QKLong RemoveListener(CQKListener* l);
    virtual QKLong HasListener(CQKListener const* l) const;
    // Stops at the first listener that answers non-zero and returns that answer.
    virtual QKLong Notify(CQKNotification* n) const;
    // Every enabled listener, until one clears the continue bit.
    virtual void NotifyAll(CQKNotification* n) const;

    // Set-level operations: touch only the given set and the other side's set.
    static bool AddListener(CQKListenerSet& set, CQKListener* l);
    static bool RemoveListener(CQKListenerSet& set, CQKListener* l);
    static bool HasListener(CQKListenerSet const& set, CQKListener const* l);
    // Deliveries over a live set: each works on a copy taken at its start, and
    // skips a listener of the copy that has been destroyed meanwhile.
    static QKLong Notify(CQKListenerSet const& set, CQKBroadcaster const* source, CQKNotification* n);
    static void NotifyAll(CQKListenerSet const& set, CQKBroadcaster const* source, CQKNotification* n);

    QKULong GetStateWord() const { return m_listeners.GetOwnerByte(); }
    CQKListenerSet const& GetListeners() const { return m_listeners; }
    QKIdentity GetIdentity() const { return m_identity; }

protected:
    void SetStateBits(QKULong bits) const { m_listeners.SetOwnerByte(static_cast<std::uint8_t>(GetStateWord() | bits)); }
    void ClearStateBits(QKULong bits) const { m_listeners.SetOwnerByte(static_cast<std::uint8_t>(GetStateWord() & ~bits)); }

    // Its owner byte is the state word (every state bit fits in it).
    CQKListenerSet m_listeners;

private:
    static QKLong Deliver(CQKListenerSet const& set, CQKBroadcaster const* source, CQKNotification* n, bool toAll);

    QKIdentity m_identity;
};
