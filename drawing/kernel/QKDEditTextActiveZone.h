#pragma once
// The text area of a drawing: a click or double click on it asks the
// drawing, by an inner message with the point relative to the zone, to
// start editing the text.

#include "QKDClicableActiveZone.h"

class CQKDEditTextActiveZoneProp : public TQKDPropT<CQKDEditTextActiveZoneProp, CQKDClicableActiveZoneProp> {
public:
    auto Own() const { return std::tie(); }
};

class CQKDEditTextActiveZone : public CQKDClicableActiveZone {
    QK_DECLARE_RTTI(CQKDEditTextActiveZone);

public:
    explicit CQKDEditTextActiveZone(Context* context) : CQKDClicableActiveZone(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDEditTextActiveZone(context); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDEditTextActiveZoneProp; }

    void mClickMe(TQKPoint<double> const& point) override;
    void mDblClickMe(TQKPoint<double> const& point);

private:
    void SendTextMessage(TQKPoint<double> const& point, bool doubleClick);
};
