#pragma once
// The live preview of moves and resizes: clones of the drawings a gesture
// moves, drawn over the map and hit first while the gesture runs. The
// clones are the manager's own: no undo step and no store ever sees them,
// and they are destroyed when they leave the manager.

#include <tuple>

#include "QKDDrawingStorage.h"
#include "QKDManager.h"

class CQKDDrawManager;
class IGYGraphics;

class CQKDWYSIWYGManagerProp : public TQKDPropT<CQKDWYSIWYGManagerProp, CQKDObjectProp>, public CQKDDrawingStorageProp {
public:
    auto Own() const { return std::tie(m_drawings); }
};

class CQKDWYSIWYGManager : public CQKDManager, public CQKDDrawingStorage {
    QK_DECLARE_RTTI(CQKDWYSIWYGManager);

public:
    explicit CQKDWYSIWYGManager(Context* context) : CQKDManager(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDWYSIWYGManager(context); }

    bool IsCanSerialize() override { return false; }
    using CQKDManager::Serialize;
    using CQKDDrawingStorage::Serialize;
    void Serialize(CQKArch* /*archive*/) override {}
    CQKStateUndoObjectData* data_x() override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData const* data_x() const override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDWYSIWYGManagerProp; }
    void InitManager() override;
    void DoDelete() override { drClear(); }

    CQKDDrawManager* GetDrawManager() const;
    // Adds a clone of the drawing; nothing for null, for one of our clones
    // or for a drawing that cannot be cloned.
    void drAdd(CQKDDrawing* drawing) override { drAdd(static_cast<CQKDDrawing const*>(drawing)); }
    virtual void drAdd(CQKDDrawing const* drawing);
    // Our clones only: out of the list (drRemove), and destroyed (drDelete).
    bool drRemove(CQKDDrawing* clone) override;
    bool drDelete(CQKDDrawing* clone) override;
    // Every clone goes, with one repaint.
    void drClear() override;
    // The clones, then their second pass, like a layer.
    virtual void Draw(IGYGraphics* graphics, TQKRect<double> const* clip);
    virtual void Invalidate();

private:
    bool IsOurs(CQKDDrawing const* drawing) const;
    // Takes the drawing, its zones, its children and their custom styles
    // out of undo and out of what the store writes.
    void RemoveDrawingFromUndo(CQKDDrawing* drawing);
    void DeleteDrawing(CQKDDrawing* drawing);
};
