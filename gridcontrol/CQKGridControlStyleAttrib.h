#pragma once
// One typed value of a grid style, kept under an attribute ID and owned by
// the style that holds it. A change of the value is announced to everybody
// who listens to the style.

#include "CQKGridControlObject.h"
#include "CQKGridControlStyleAttribProp.h"
#include "IQKStyleAttrib.h"

class CQKGridControlStyle;

class CQKGridControlStyleAttrib : public CQKGridControlObject, public virtual IQKStyleAttrib {
    QK_DECLARE_RTTI(CQKGridControlStyleAttrib);

public:
    explicit CQKGridControlStyleAttrib(CQKContextT<ClassID const*>* context) : CQKGridControlObject(context) {}

    void Serialize(CQKArch* archive) override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlStyleAttribProp; }

    EQKDStyleAttribID GetAttribID() const override;
    void SetAttribID(EQKDStyleAttribID id);
    void SetStyle(CQKGridControlStyle* style);
    // The owner when it is a grid style, else null.
    CQKGridControlStyle* GetStyle() const;
    void NotifyChange();

    // Takes the other attribute's owner, ID and, for the same class, value;
    // no bracket and no notification.
    void CopyFrom(CQKGridControlStyleAttrib const& other);
    CQKGridControlStyleAttrib& operator=(CQKGridControlStyleAttrib const& other)
    {
        CopyFrom(other);
        return *this;
    }
};
