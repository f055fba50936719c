#pragma once
// The ordered list of a kernel's layers (undoable). The draw manager is the
// kernel's layer manager and adds the current layer to it.

#include <tuple>

#include "CQKSharedVector.h"
#include "QKDManager.h"

class CQKDLayer;

using CQKDLayerRef = CQKObjectPtrT<CQKDLayer, ClassID const*>;
extern template class CQKObjectPtrT<CQKDLayer, ClassID const*>;

class CQKDLayerManagerProp : public TQKDPropT<CQKDLayerManagerProp, CQKDObjectProp> {
public:
    CQKSharedVector<CQKDLayerRef> m_layers;

    auto Own() const { return std::tie(m_layers); }
};

class CQKDLayerManager : public CQKDManager {
    QK_DECLARE_RTTI(CQKDLayerManager);

public:
    explicit CQKDLayerManager(Context* context) : CQKDManager(context) {}

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDLayerManagerProp; }
    // The manager part writes nothing, then the layers as references.
    // Reading first deletes (undoably) the layers listed before.
    using CQKDManager::Serialize;
    void Serialize(CQKArch* archive) override;

    unsigned lSize() const;
    bool lEmpty() const { return lSize() == 0; }
    CQKDLayer* lGet(unsigned position) const;
    int lFind(CQKDLayer const* layer) const;
    // Forgets the layers; they stay as they are.
    void lClear();
    void lAdd(CQKDLayer* layer);
    bool lRemove(CQKDLayer const* layer);
    // Removes the layer and deletes it undoably.
    bool lDelete(CQKDLayer* layer);
    void lPutToBegin(CQKDLayer const* layer);
    void lPutToEnd(CQKDLayer const* layer);
    void lPutToPos(CQKDLayer const* layer, unsigned position);

protected:
    CQKSharedVector<CQKDLayerRef> const& Layers() const { return Read<CQKDLayerManagerProp>().m_layers; }

private:
    void Move(unsigned from, unsigned to);
};
