#pragma once
// The four handles of a relation curve: its two control points and its two
// ends. Each is a plain active zone with an identity of its own, so that a
// relation finds its handles by class and a store writes them by name. A
// drag moves a handle by offsets, which the relation turns into its shape
// (control points) or a new topic at that end (ends).

#include "CKQRelationDrawing.h"
#include "QKDActiveZone.h"

template <ClassID const* Record>
class TKQRelationActiveZone : public CQKDActiveZone {
public:
    explicit TKQRelationActiveZone(Context* context) : CQKDActiveZone(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new TKQRelationActiveZone(context); }

    static ClassID const* GetTypeID() { return Record; }
    ClassID const* GetClassID() const override { return Record; }
    bool IsKindOf(ClassID const* record) const override { return QKRtti::IsKindOf(Record, record); }
    void* AddressOf(ClassID const* record) const override
    {
        if (record == Record)
            return const_cast<TKQRelationActiveZone*>(this);
        return CQKDActiveZone::AddressOf(record);
    }
    void mOffset(TQKPoint<double> const& offset) override { CKQRelationDrawing::OffsetHandle(*this, offset); }
};

using CKQRelationActiveZoneOne = TKQRelationActiveZone<&class_CKQRelationActiveZoneOne>;
using CKQRelationActiveZoneTwo = TKQRelationActiveZone<&class_CKQRelationActiveZoneTwo>;
using CKQRelationActiveZoneBegin = TKQRelationActiveZone<&class_CKQRelationActiveZoneBegin>;
using CKQRelationActiveZoneEnd = TKQRelationActiveZone<&class_CKQRelationActiveZoneEnd>;
