/*
 * Keeps the ordered list of layers in the undoable record, so a change goes through Write and is
 * dropped when that gives null. Lookups compare pointers in a linear search. The reordering calls
 * find the layer and check the range before they hand over to Move, which checks no positions
 * itself. Taking a layer off the list and deleting it are separate steps, joined in lDelete.
 */
#include "QKDLayerManager.h"

#include "CQKObjectManagerT.h"
#include "QKDLayer.h"

QK_IMPLEMENT_RTTI(CQKDLayerManager, CQKDManager)

void CQKDLayerManager::Serialize(CQKArch* archive)
{
    CQKDManager::Serialize(archive);
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        objects->_WriteObjVectorT(archive, Layers());
        return;
    }
    // The loop works on a copy, so it does not depend on the list staying unchanged while layers
    // are deleted.
    std::vector<CQKDLayerRef> const before(Layers().begin(), Layers().end());
    for (CQKDLayerRef const& layer : before) {
        if (layer.Get() != nullptr && !layer->IsDelete())
            layer->Delete();
    }
    if (auto* data = Write<CQKDLayerManagerProp>())
        objects->_ReadObjVectorT(archive, data->m_layers, false);
}

unsigned CQKDLayerManager::lSize() const
{
    return static_cast<unsigned>(Layers().size());
}

CQKDLayer* CQKDLayerManager::lGet(unsigned position) const
{
    return position < Layers().size() ? Layers()[position].Get() : nullptr;
}

int CQKDLayerManager::lFind(CQKDLayer const* layer) const
{
    if (layer == nullptr)
        return -1;
    auto const& layers = Layers();
    for (std::size_t n = 0; n < layers.size(); ++n) {
        if (layers[n].Get() == layer)
            return static_cast<int>(n);
    }
    return -1;
}

void CQKDLayerManager::lClear()
{
    if (lEmpty())
        return;
    if (auto* data = Write<CQKDLayerManagerProp>())
        data->m_layers.clear();
}

void CQKDLayerManager::lAdd(CQKDLayer* layer)
{
    if (layer == nullptr || lFind(layer) != -1)
        return;
    if (auto* data = Write<CQKDLayerManagerProp>())
        data->m_layers.push_back(CQKDLayerRef(layer));
}

bool CQKDLayerManager::lRemove(CQKDLayer const* layer)
{
    int const position = lFind(layer);
    if (position == -1)
        return false;
    auto* data = Write<CQKDLayerManagerProp>();
    if (data == nullptr)
        return false;
    data->m_layers.erase(data->m_layers.begin() + position);
    return true;
}

bool CQKDLayerManager::lDelete(CQKDLayer* layer)
{
    // A layer that is not in this list is not deleted, and null ends here too, since lFind answers
    // -1 for it.
    if (!lRemove(layer))
        return false;
    layer->Delete();
    return true;
}

void CQKDLayerManager::Move(unsigned from, unsigned to)
{
    auto* data = Write<CQKDLayerManagerProp>();
    if (data == nullptr)
        return;
    // The target position counts in the list after the erase: with A B C, moving 0 to 2 leaves B C
    // and inserts at the end, giving B C A. The reference is copied out first because erase
    // removes its slot.
    CQKDLayerRef const moved = data->m_layers[from];
    data->m_layers.erase(data->m_layers.begin() + from);
    data->m_layers.insert(data->m_layers.begin() + to, moved);
}

void CQKDLayerManager::lPutToBegin(CQKDLayer const* layer)
{
    int const position = lFind(layer);
    if (position > 0)
        Move(static_cast<unsigned>(position), 0);
}

void CQKDLayerManager::lPutToEnd(CQKDLayer const* layer)
{
    int const position = lFind(layer);
    if (position == -1 || position >= static_cast<int>(lSize()) - 1)
        return;
    Move(static_cast<unsigned>(position), lSize() - 1);
}

void CQKDLayerManager::lPutToPos(CQKDLayer const* layer, unsigned position)
{
    if (position >= lSize())
        return;
    int const current = lFind(layer);
    if (current == -1 || static_cast<unsigned>(current) == position)
        return;
    Move(static_cast<unsigned>(current), position);
}
