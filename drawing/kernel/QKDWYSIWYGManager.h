#pragma once
// The live preview of moves and resizes, as far as this library needs it:
// a manager of the store with a drawing list of its own that the draw
// manager takes with EnableWYSIWYG and owns. Never written, not undoable.

#include <tuple>

#include "QKDDrawingStorage.h"
#include "QKDManager.h"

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
};
