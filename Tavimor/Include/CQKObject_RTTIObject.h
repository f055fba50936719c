#pragma once
// The base of the drawing-kernel and grid objects: an object of the system
// whose class is a class record, and a run-time typed object.

#include "CQKObjectT.h"
#include "RTTIObject.h"

class CQKObject_RTTIObject : public CQKObjectT<ClassID const*>, public virtual RTTIObject {
    QK_DECLARE_RTTI(CQKObject_RTTIObject);

    // Registers the object; the context must be linked to its object manager.
    explicit CQKObject_RTTIObject(CQKContextT<ClassID const*>* context);

protected:
    // Copies no identity: the ID and context stay this object's own.
    CQKObject_RTTIObject& operator=(CQKObject_RTTIObject const& other);
};
