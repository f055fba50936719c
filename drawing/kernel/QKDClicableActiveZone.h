#pragma once
// The common base of the zones that turn a click into an inner message to
// their owner drawing. A plain zone in every other respect, bytes included.

#include "QKDActiveZone.h"

class CQKDClicableActiveZoneProp : public TQKDPropT<CQKDClicableActiveZoneProp, CQKDActiveZoneProp> {
public:
    auto Own() const { return std::tie(); }
};

class CQKDClicableActiveZone : public CQKDActiveZone {
    QK_DECLARE_RTTI(CQKDClicableActiveZone);

public:
    explicit CQKDClicableActiveZone(Context* context) : CQKDActiveZone(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDClicableActiveZone(context); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDClicableActiveZoneProp; }
};
