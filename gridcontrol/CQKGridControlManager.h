#pragma once
// The base of the grid's managers (the style manager, the header manager
// and through it the grid control): a grid object that the object manager
// keeps as the one manager of its class.

#include "CQKGridControlObject.h"
#include "CQKManager_RTTIObject.h"

class CQKGridControlManagerProp : public CQKStateUndoObjectDataT<CQKGridControlManagerProp, CQKGridControlObjectProp> {
public:
    auto Fields() const { return std::tie(owner); }
};

class CQKGridControlManager : public CQKGridControlObject, public CQKManager_RTTIObject {
    QK_DECLARE_RTTI(CQKGridControlManager);

public:
    explicit CQKGridControlManager(CQKContextT<ClassID const*>* context) : CQKGridControlObject(context) {}

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlManagerProp; }
};
