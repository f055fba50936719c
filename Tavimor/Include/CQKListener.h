#pragma once
// The receiving side of synchronous notifications. A listener records the
// broadcasters it is linked to, so that whichever side dies first unlinks
// itself from the other.

#include <memory>

#include "QKIdentity.h"
#include "QKLinkSet.h"
#include "QKTypes.h"
#include "RTTIObject.h"

class CQKNotification;

class CQKListener : public virtual RTTIObject {
    QK_DECLARE_RTTI(CQKListener);

public:
    CQKListener();
    // Copies the enabled flag only: links are never copied, so that every
    // link stays known to both sides.
    CQKListener(CQKListener const& other);
    CQKListener& operator=(CQKListener const& other);
    ~CQKListener() override;

    // A non-zero answer means the listener handled the notification.
    virtual QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) = 0;

    QKLong AddBroadcaster(CQKBroadcaster* b);
    QKLong RemoveBroadcaster(CQKBroadcaster* b);
    QKLong HasBroadcaster(CQKBroadcaster const* b) const;
    void EraseBroadcasters();

    // Set-level operations: touch only the given set, no virtual calls.
    static bool AddBroadcaster(CQKBroadcasterSet& set, CQKBroadcaster* b);
    static bool RemoveBroadcaster(CQKBroadcasterSet& set, CQKBroadcaster* b);
    static bool HasBroadcaster(CQKBroadcasterSet const& set, CQKBroadcaster const* b);

    bool IsEnabled() const { return m_broadcasters.GetOwnerByte() != 0; }
    void SetEnabled(bool enabled) { m_broadcasters.SetOwnerByte(enabled ? 1 : 0); }

    CQKBroadcasterSet& GetBroadcasters() { return m_broadcasters; }
    CQKBroadcasterSet const& GetBroadcasters() const { return m_broadcasters; }

    QKIdentity GetIdentity() const { return m_identity; }
    // Expires when the listener is destroyed; deliveries hold it so that a
    // listener destroyed during a delivery is not called afterwards.
    std::weak_ptr<void> GetLifeToken() const;

private:
    // Its owner byte is the enabled flag (1 on).
    CQKBroadcasterSet m_broadcasters;
    QKIdentity m_identity;
    // Made with the first token: a map's hundreds of thousands of kernel
    // objects are listeners, and few of them are ever delivered to, so the
    // owner of the token is one pointer in the listener rather than two.
    mutable std::unique_ptr<std::shared_ptr<void>> m_pLife;
};
