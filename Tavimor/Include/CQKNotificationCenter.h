#pragma once
// A broadcaster with one listener set per notification ID besides its general
// set: a notification goes to the set registered for its ID, or to the
// general set when its ID has never been registered.

#include <map>

#include "CQKBroadcaster.h"

class CQKNotificationCenter : public CQKBroadcaster {
    QK_DECLARE_RTTI(CQKNotificationCenter);

public:
    CQKNotificationCenter() = default;
    CQKNotificationCenter(CQKNotificationCenter const&) = delete;
    CQKNotificationCenter& operator=(CQKNotificationCenter const&) = delete;
    ~CQKNotificationCenter() override;

    // The process-wide centre, created on first use and never deleted.
    static CQKNotificationCenter* CommonCenter();

    using CQKBroadcaster::AddListener;
    using CQKBroadcaster::HasListener;
    using CQKBroadcaster::RemoveListener;

    // Takes l out of the general set and out of every ID set.
    QKLong RemoveListener(CQKListener* l) override;
    QKLong Notify(CQKNotification* n) const override;
    void NotifyAll(CQKNotification* n) const override;

    virtual QKLong AddListener(QKULong id, CQKListener* l);
    virtual QKLong RemoveListener(QKULong id, CQKListener* l);
    virtual QKLong HasListener(QKULong id, CQKListener const* l) const;

private:
    CQKListenerSet const& ChooseSet(CQKNotification const* n) const;
    bool IsInAnySet(CQKListener* l) const;

    // An entry, once made, stays for the life of the centre.
    std::map<QKULong, CQKListenerSet> m_idSets;
};
