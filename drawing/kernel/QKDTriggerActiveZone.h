#pragma once
// A button of a drawing that counts its clicks (hyperlink, note, collapse):
// each click on an active trigger counts, asks the drawing to redraw and
// tells the owner. Its state is the count's lowest bit.

#include "QKDClicableActiveZone.h"

class CQKDTriggerActiveZoneProp : public TQKDPropT<CQKDTriggerActiveZoneProp, CQKDClicableActiveZoneProp> {
public:
    QKULong m_clickCount = 0;

    auto Own() const { return std::tie(m_clickCount); }
};

class CQKDTriggerActiveZone : public CQKDClicableActiveZone {
    QK_DECLARE_RTTI(CQKDTriggerActiveZone);

public:
    explicit CQKDTriggerActiveZone(Context* context) : CQKDClicableActiveZone(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDTriggerActiveZone(context); }

    void Init() override;
    // The zone's bytes, then the click count.
    using CQKDClicableActiveZone::Serialize;
    void Serialize(CQKArch* archive) override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDTriggerActiveZoneProp; }

    void mClickMe(TQKPoint<double> const& point) override;
    QKULong GetClickState() const override { return GetClickCount() & 1u; }
    QKULong GetClickCount() const override { return Read<CQKDTriggerActiveZoneProp>().m_clickCount; }
    virtual void SetClickState(bool state) { SetClickCount(state ? 1 : 0); }
    // A new count asks the zone's drawing to redraw.
    virtual void SetClickCount(QKULong count);
};
