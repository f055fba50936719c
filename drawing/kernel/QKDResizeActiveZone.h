#pragma once
// The eight resize handles of a drawing: plain zones that differ only in
// their class and in the cursor they start with (2 for the two horizontal
// sides, 3 for the vertical sides and the corners). What a drag of one
// means is the drawing's business.

#include "QKDActiveZone.h"

template <ClassID const* Record, QKULong Cursor>
class TQKDResizeActiveZone : public CQKDActiveZone {
public:
    explicit TQKDResizeActiveZone(Context* context) : CQKDActiveZone(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new TQKDResizeActiveZone(context); }

    static ClassID const* GetTypeID() { return Record; }
    ClassID const* GetClassID() const override { return Record; }
    bool IsKindOf(ClassID const* record) const override { return QKRtti::IsKindOf(Record, record); }
    void* AddressOf(ClassID const* record) const override
    {
        if (record == Record)
            return const_cast<TQKDResizeActiveZone*>(this);
        return CQKDActiveZone::AddressOf(record);
    }

    void Init() override
    {
        CQKDActiveZone::Init();
        SetCursor(Cursor);
    }
};

using CQKDHLActiveZone = TQKDResizeActiveZone<&class_CQKDHLActiveZone, 2>;
using CQKDHRActiveZone = TQKDResizeActiveZone<&class_CQKDHRActiveZone, 2>;
using CQKDVTActiveZone = TQKDResizeActiveZone<&class_CQKDVTActiveZone, 3>;
using CQKDVBActiveZone = TQKDResizeActiveZone<&class_CQKDVBActiveZone, 3>;
using CQKDRTActiveZone = TQKDResizeActiveZone<&class_CQKDRTActiveZone, 3>;
using CQKDRBActiveZone = TQKDResizeActiveZone<&class_CQKDRBActiveZone, 3>;
using CQKDLBActiveZone = TQKDResizeActiveZone<&class_CQKDLBActiveZone, 3>;
using CQKDLTActiveZone = TQKDResizeActiveZone<&class_CQKDLTActiveZone, 3>;
