#pragma once
// A link of the synchronous notification chain: a notification that reaches a
// responder is first offered to its message map, then passed on to its own
// listeners (to all of them when it arrived through a deliver-to-all).

#include <span>

#include "CQKBroadcaster.h"
#include "CQKListener.h"
#include "QKMessageHandler.h"

class CQKResponder : public virtual CQKBroadcaster, public virtual CQKListener {
    QK_DECLARE_RTTI(CQKResponder);

public:
    CQKResponder() = default;
    ~CQKResponder() override = default;

    void AfterCreate() override;
    void BeforeDestroy() override;

    QKLong Notify(CQKNotification* n) const override;
    void NotifyAll(CQKNotification* n) const override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    virtual bool NotifyNext(CQKBroadcaster const* source, CQKNotification* n, bool handled);
    virtual bool Dispatch(CQKNotification* n);
    virtual bool RegisterSelf();
    virtual bool UnregisterSelf();

    static QKMessageHandler<CQKResponder> const m_CQKResponderMessageMap[];
    static std::span<QKMessageHandler<CQKResponder> const> GetMessageMap();
};
