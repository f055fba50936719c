#pragma once
// A layer: an ordered list of top-level drawings (the z-order within the
// layer, back to front) with a visible and an active flag, all undoable.

#include <tuple>

#include "QKDDrawingStorage.h"
#include "QKDLayerHitIndex.h"
#include "QKDObject.h"

class CQKDLayerProp : public TQKDPropT<CQKDLayerProp, CQKDObjectProp>, public CQKDDrawingStorageProp {
public:
    bool m_visible = true;
    bool m_active = true;

    auto Own() const { return std::tie(m_drawings, m_visible, m_active); }
};

class CQKDLayer : public CQKDDrawingStorage, public CQKDObject {
    QK_DECLARE_RTTI(CQKDLayer);

public:
    explicit CQKDLayer(Context* context);
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDLayer(context); }

    CQKStateUndoObjectData* data_x() override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData const* data_x() const override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDLayerProp; }
    // The owner, the drawing list, then visible and active (a byte each).
    using CQKDObject::Serialize;
    using CQKDDrawingStorage::Serialize;
    void Serialize(CQKArch* archive) override;

    virtual bool IsActive() const { return Read<CQKDLayerProp>().m_active; }
    virtual bool IsVisible() const { return Read<CQKDLayerProp>().m_visible; }
    // Undo-tracked writes; nobody is told.
    virtual void SetVisibleProp(bool visible);
    virtual void SetActiveProp(bool active);

    // Hit tests at a point go through the hit index; the answers are the
    // storage's own, front to back.
    CQKDActiveZone* MouseOn(TQKPoint<double> const& point) override;
    using CQKDDrawingStorage::MouseOn;
    // The frontmost drawing for which test answers non-null, among those
    // whose reach holds the point.
    template <class Result, class Test>
    Result* FindFrontmost(TQKPoint<double> const& point, Test const& test) const
    {
        return m_hitIndex.FindFrontmost<Result>(*this, point, test);
    }

protected:
    CQKDDrawingStorageProp const* ListRecord() const override
    {
        return static_cast<CQKDLayerProp const*>(data_x());
    }
    CQKDDrawingStorageProp* ListRecordForChange() override { return static_cast<CQKDLayerProp*>(data_x()); }

private:
    mutable CQKDLayerHitIndex m_hitIndex;
};
