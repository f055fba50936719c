#pragma once
// One value of a style under an attribute identifier. The style that holds
// the attribute is its owner; a change of the value tells that style, which
// tells everybody who listens to it.

#include <tuple>

#include "IQKStyleAttrib.h"
#include "QKDObject.h"
#include "QKDStyleAttribID.h"

class CQKDStyle;

class CQKDStyleAttribProp : public TQKDPropT<CQKDStyleAttribProp, CQKDObjectProp> {
public:
    EQKDStyleAttribID m_id{};

    auto Own() const { return std::tie(m_id); }
};

class CQKDStyleAttrib : public CQKDObject, public virtual IQKStyleAttrib {
    QK_DECLARE_RTTI(CQKDStyleAttrib);

public:
    explicit CQKDStyleAttrib(Context* context) : CQKDObject(context) {}

    // The object part, the identifier, then the value of the kind.
    using CQKDObject::Serialize;
    void Serialize(CQKArch* archive) override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDStyleAttribProp; }

    EQKDStyleAttribID GetAttribID() const override { return Read<CQKDStyleAttribProp>().m_id; }
    void SetAttribID(EQKDStyleAttribID id);
    void SetStyle(CQKDStyle* style);
    // The owner when it is a style.
    CQKDStyle* GetStyle() const;
    // Tells the owning style's listeners that the style changed.
    void NotifyChange();

    // The other attribute's whole record: owner, identifier and value. No
    // one is told; the copying style takes the copy over afterwards.
    CQKDStyleAttrib& operator=(CQKDStyleAttrib const& other);

protected:
    virtual void SerializeValue(CQKArch* archive) = 0;
};
