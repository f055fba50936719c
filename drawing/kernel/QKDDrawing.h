#pragma once
// The abstract base of every drawing: an active zone (its geometry is the
// drawing's), an ordered list of child drawings, and a member of a layer.
// This is the part that lists, layers and the draw manager rely on: the
// child list, the layer, visibility, the pre-stage hit test and the
// request to repaint. Painting itself belongs to each kind of drawing.

#include <tuple>

#include "QKDActiveZone.h"
#include "QKDDrawingStorage.h"

class CQKDDrawManager;
class CQKDLayer;
class IGYGraphics;

using CQKDLayerRef = CQKObjectPtrT<CQKDLayer, ClassID const*>;
extern template class CQKObjectPtrT<CQKDLayer, ClassID const*>;

class CQKDDrawingProp : public TQKDPropT<CQKDDrawingProp, CQKDActiveZoneProp>, public CQKDDrawingStorageProp {
public:
    bool m_visible = true;
    CQKDLayerRef m_layer;

    auto Own() const { return std::tie(m_drawings, m_visible, m_layer); }
};

class CQKDDrawing : public CQKDActiveZone, public CQKDDrawingStorage {
    QK_DECLARE_RTTI(CQKDDrawing);

public:
    explicit CQKDDrawing(Context* context) : CQKDActiveZone(context) {}

    CQKStateUndoObjectData* data_x() override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData const* data_x() const override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDDrawingProp; }
    // The zone's bytes, the child list, the visible flag and the layer.
    using CQKDActiveZone::Serialize;
    using CQKDDrawingStorage::Serialize;
    void Serialize(CQKArch* archive) override;

    // Children first (their pre-stages, then themselves), then the drawing.
    CQKDActiveZone* MouseOn(TQKPoint<double> const& point) override;
    CQKDActiveZoneRefs MouseOn(TQKRect<double> const& rect) override;
    // Its own listeners, then its children's.
    void RestoreSerializedData(CQKDStateManager* stateManager) override;
    CQKDDrawing* GetDrawing() const override { return const_cast<CQKDDrawing*>(this); }
    // A deleted drawing leaves the list it stood in.
    void DoDelete() override;

    virtual void DrawSelf(IGYGraphics* graphics) = 0;
    // Whether the drawing takes part in the first hit-test pass of its list.
    virtual bool HasPreStage() const { return m_preStage; }
    virtual CQKDActiveZone* PreMouseOn(TQKPoint<double> const& /*point*/) { return nullptr; }
    virtual bool IsVisible() const { return Read<CQKDDrawingProp>().m_visible; }
    // A child reports the layer of its top-level ancestor.
    virtual CQKDLayer* GetLayer() const;
    void SetLayerProp(CQKDLayer* layer);
    // The list the drawing stands in: its parent's children or the draw
    // manager's top-level drawings; null when none.
    virtual CQKDDrawingStorage* GetDrawingStorage() const;
    virtual CQKDDrawManager* GetDrawManager() const;
    // Asks the draw manager to repaint the drawing's bounds.
    virtual void Invalidate();
    // The drawing's own zones in front of or behind the others.
    virtual void azPutToBegin(CQKDActiveZone* /*zone*/) {}
    virtual void azPutToEnd(CQKDActiveZone* /*zone*/) {}

protected:
    void SetPreStage(bool preStage) { m_preStage = preStage; }

private:
    bool m_preStage = false;
};
