#pragma once
// The base of the document kernel's objects: an object of the system whose
// class is a vj_ClassID value. Each concrete class answers GetClassID with
// its own value and IsKindOf for its own value and its families' values.

#include "CQKObjectT.h"
#include "RTTITyped.h"
#include "vj_ClassID.h"

class CQKObject_RTTITyped : public CQKObjectT<vj_ClassID>, public RTTITyped<vj_ClassID> {
public:
    // Registers the object; the context must be linked to its object manager.
    explicit CQKObject_RTTITyped(CQKContextT<vj_ClassID>* context) { SetContext(context); }

    bool IsKindOf(vj_ClassID /*classID*/) const override { return false; }
    vj_ClassID GetClassID() const override = 0;

protected:
    CQKObject_RTTITyped& operator=(CQKObject_RTTITyped const&) = default;
};
