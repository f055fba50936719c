#pragma once
// The base of the drawing kernel's managers (layers and draw manager,
// styles, selection, live preview): a kernel object and a manager of the
// store. A manager's own part writes and reads nothing.

#include "CQKManager_RTTIObject.h"
#include "QKDObject.h"

class CQKDManager : public CQKDObject, public CQKManager_RTTIObject {
    QK_DECLARE_RTTI(CQKDManager);

public:
    explicit CQKDManager(Context* context) : CQKDObject(context) {}

    using CQKDObject::Serialize;
    void Serialize(CQKArch* /*archive*/) override {}
};
