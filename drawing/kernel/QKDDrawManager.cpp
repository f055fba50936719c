#include "QKDDrawManager.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "IGYGraphics.h"
#include "IQKDStockImageProvider.h"
#include "QKCastMemo.h"
#include "QKClassMemo.h"
#include "QKDClicableActiveZone.h"
#include "QKDConnector.h"
#include "QKDObjectMarks.h"
#include "QKDPlaceRepair.h"
#include "QKDPlaceWalk.h"
#include "QKDReadRoots.h"
#include "QKDContext.h"
#include "QKDDrawing.h"
#include "QKDEditTextActiveZone.h"
#include "QKDLayer.h"
#include "QKDResizeActiveZone.h"
#include "QKDSelectionManager.h"
#include "QKDShapeArc.h"
#include "QKDShapeBezier.h"
#include "QKDShapeEllipse.h"
#include "QKDShapeFigure.h"
#include "QKDShapeLine.h"
#include "QKDShapeDrawing.h"
#include "QKDShapeRectangle.h"
#include "QKDStateManager.h"
#include "QKDStyleManager.h"
#include "QKDTextDrawing.h"
#include "QKDVectorDrawing.h"
#include "QKDTriggerActiveZone.h"
#include "QKDWYSIWYGManager.h"
#include "CQKCustomInplaceEdit.h"
#include "QKDrawKernelNotificationMessage.h"

QK_IMPLEMENT_RTTI(CQKDDrawManager, CQKView, CQKDManager, CQKDDrawingStorage)

CQKDDrawManager::CQKDDrawManager(Context* context) : CQKDLayerManager(context)
{
    // Events raised while a delivery runs join it, in further rounds.
    m_bLockWhileFlushing = 0;
    m_bRepeat = 1;
    if (CQKStateUndoManager* undo = UndoManagerOf(context))
        undo->AddListener(this);
}

CQKDDrawManager::~CQKDDrawManager()
{
    m_updateLocked = true;
}

CQKStateUndoManager* CQKDDrawManager::GetKernelUndoManager() const
{
    CQKDContext* context = GetDContext();
    return context != nullptr ? context->GetUndoManager() : nullptr;
}

// --- Store ------------------------------------------------------------------

void CQKDDrawManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories[&class_CQKDActiveZone] = &CQKDActiveZone::Create;
    factories[&class_CQKDHLActiveZone] = &CQKDHLActiveZone::Create;
    factories[&class_CQKDHRActiveZone] = &CQKDHRActiveZone::Create;
    factories[&class_CQKDVTActiveZone] = &CQKDVTActiveZone::Create;
    factories[&class_CQKDVBActiveZone] = &CQKDVBActiveZone::Create;
    factories[&class_CQKDRTActiveZone] = &CQKDRTActiveZone::Create;
    factories[&class_CQKDRBActiveZone] = &CQKDRBActiveZone::Create;
    factories[&class_CQKDLBActiveZone] = &CQKDLBActiveZone::Create;
    factories[&class_CQKDLTActiveZone] = &CQKDLTActiveZone::Create;
    factories[&class_CQKDTriggerActiveZone] = &CQKDTriggerActiveZone::Create;
    factories[&class_CQKDClicableActiveZone] = &CQKDClicableActiveZone::Create;
    factories[&class_CQKDEditTextActiveZone] = &CQKDEditTextActiveZone::Create;
    // A plain connector read from a store is a connector (that draws
    // nothing), not an active zone.
    factories[&class_CQKDConnector] = &CQKDConnector::Create;
    factories[&class_CQKDTextDrawing] = &CQKDTextDrawing::Create;
    factories[&class_CQKDVectorDrawing] = &CQKDVectorDrawing::Create;
    factories[&class_CQKDLayer] = &CQKDLayer::Create;
    factories[&class_CQKDShapeLine] = &CQKDShapeLine::Create;
    factories[&class_CQKDShapeRectangle] = &CQKDShapeRectangle::Create;
    factories[&class_CQKDShapeEllipse] = &CQKDShapeEllipse::Create;
    factories[&class_CQKDShapeArc] = &CQKDShapeArc::Create;
    factories[&class_CQKDShapeBezier] = &CQKDShapeBezier::Create;
    factories[&class_CQKDShapeFigure] = &CQKDShapeFigure::Create;
    factories[&class_CQKDShapeDrawing] = &CQKDShapeDrawing::Create;
}

void CQKDDrawManager::InitLastShapeDrawingStyle()
{
    m_lastShapeFormat = CQKDShapeFormatData{};
    m_lastShapeFormat.SetColor(0xFF808080);
    m_lastShapeFormat.SetLineStyle(1);
    m_lastShapeFormat.SetLineWeight(2);
    m_lastShapeFormat.SetFGColor(0x88C0C0C0);
    m_lastShapeFormat.SetBGColor(0x88000000);
    m_lastShapeFormat.SetPattern(1);
    m_lastShapeFormat.SetArrowBegin(0);
    m_lastShapeFormat.SetArrowEnd(0);
}

void CQKDDrawManager::InitManager()
{
    m_updateLocked = false;
    m_inEditMode = false;
    InitLastShapeDrawingStyle();
    m_selectionManager = nullptr;
    m_wysiwygManager = nullptr;
    m_stateManager = std::make_unique<CQKDStateManager>(this);
    CQKDLayer* layer = CreateLayer();
    if (auto* data = Write<CQKDDrawManagerProp>())
        data->m_currentLayer = CQKDLayerRef(layer);
}

void CQKDDrawManager::Serialize(CQKArch* archive)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    CQKDDrawingStorage::Serialize(archive, objects);
    CQKDLayerManager::Serialize(archive);
    if (archive->IsStoring()) {
        objects->_WriteObjectPtr(archive, Props().m_currentLayer);
    } else if (auto* data = Write<CQKDDrawManagerProp>()) {
        objects->_ReadObjectPtr(archive, data->m_currentLayer, true);
    }
}

void CQKDDrawManager::AfterLoading()
{
    if (m_stateManager == nullptr)
        m_stateManager = std::make_unique<CQKDStateManager>(this);
    std::size_t const readStyleIDs = std::exchange(m_readStyleIDs, 0);
    // A paste ends here too; AfterPaste has linked what it brought, and
    // the drawings that were here already keep their links as they are.
    if (std::exchange(m_pasteDone, false))
        return;
    if (auto const& layers = Layers();
        std::any_of(layers.begin(), layers.end(), [](CQKDLayerRef const& l) { return l.Get() == nullptr; })) {
        if (auto* data = Write<CQKDDrawManagerProp>())
            data->m_layers.EraseIf([](CQKDLayerRef const& l) { return l.Get() == nullptr; });
    }
    // New drawings need a current layer among the layers.
    if (lEmpty())
        CreateLayer();
    if (lFind(GetCurrentLayer()) == -1) {
        if (auto* data = Write<CQKDDrawManagerProp>())
            data->m_currentLayer = CQKDLayerRef(lGet(0));
    }
    // The repair has placed every drawing and zone of the trees on the page
    // and resolved their style IDs. Drawings outside the trees are sought
    // only when some were read with a style ID to resolve: every object of
    // the store would be visited for them.
    std::size_t const resolved = RepairReadDrawings();
    if (auto* objects = GetObjectManager(); objects != nullptr && resolved != readStyleIDs) {
        // Whether an object is a drawing is asked once per class: the
        // object part lies on a path of plain bases, so the cast down is static.
        TQKClassMemo<1> drawings;
        objects->ForEachObject([&drawings](CQKObjectT<ClassID const*>* object) {
            if (drawings.Answer(drawings.KeyOf(*object), [object] { return dynamic_cast<CQKDDrawing*>(object); }))
                static_cast<CQKDDrawing*>(object)->ResolveReadStyleID();
        });
    }
    std::size_t done = 0;
    for (auto it = drBegin(); it != drEnd(); ++it) {
        (*it)->RestoreSerializedData(m_stateManager.get());
        PulseRead(done++);
    }
}

void CQKDDrawManager::PulseRead(std::size_t done) const
{
    constexpr std::size_t kDrawingsPerReadPulse = 1024;
    if (m_readPulse && done % kDrawingsPerReadPulse == kDrawingsPerReadPulse - 1)
        m_readPulse();
}

std::size_t CQKDDrawManager::RepairTreesBelow(std::vector<CQKDDrawing*> roots, CQKDObjectMarks& seen,
                                              bool resolveStyles, CQKDStateManager* stateManager,
                                              CQKDReadRoots* readRoots)
{
    // Breadth first with an explicit queue: a deep tree read from a store
    // costs no stack. Each drawing and its zones are placed on the page as
    // the walk meets them, to the bit as UpdateGlobalOrigins would place
    // them after it, so that no second walk misses on every zone again: the
    // owners above a drawing are its parents in the queue, whose origins and
    // places the walk keeps (CQKDPlaceWalk), and they are final by the time
    // it is met. No drawing walks up to its root: a place adds a bounded
    // number of owners.
    constexpr std::size_t kRoot = CQKDPlaceWalk::kTop;
    std::size_t const rootCount = roots.size();
    auto const* objects = rootCount > 0 ? roots.front()->GetObjectManager() : nullptr;
    // What OwnerWalkSteps answers, and the depth UpdateGlobalOrigins stops
    // at (which binds only without a store).
    std::size_t const steps = objects != nullptr ? objects->GetObjectCount() : 0;
    std::size_t const deepest = objects != nullptr ? steps + 1 : 0;
    std::vector<std::size_t> parents(rootCount, kRoot);
    std::vector<std::size_t> depths;
    CQKDPlaceWalk places(steps);
    places.Reserve(rootCount);
    std::size_t resolved = 0;
    // The roots that a zone owns, met while the walk holds them.
    std::vector<CQKDDrawing*> zoneOwned;
    for (std::size_t n = 0; n < roots.size(); ++n) {
        CQKDDrawing* drawing = roots[n];
        if (n < rootCount) {
            if (readRoots != nullptr)
                AdoptReadRoot(drawing);
            CQKDObject* owner = drawing->GetOwner();
            if (owner != nullptr && owner->AsActiveZone() != nullptr)
                zoneOwned.push_back(drawing);
        }
        if (resolveStyles && drawing->ResolveReadStyleID())
            ++resolved;
        std::size_t const depth = parents[n] == kRoot ? 0 : depths[parents[n]] + 1;
        depths.push_back(depth);
        bool const placed = depth <= deepest;
        // The walk's entries are the queue's: one per drawing met.
        if (placed)
            drawing->SetGlobalOriginProp(places.PlaceOf(places.Add(parents[n], drawing->GetOrigin())));
        else
            places.AddPlaced(parents[n], drawing->GetOrigin(), drawing->GetGlobalOrigin());
        drawing->RepairReadLists(seen, roots, placed ? &places.OwnersFrom(n) : nullptr, steps);
        drawing->LinkRepairedZones(stateManager);
        PulseRead(n);
        if (readRoots != nullptr && n < rootCount)
            readRoots->TakeLayer(n, drawing->GetLayer());
        parents.resize(roots.size(), n);
    }
    // A root that a zone owns adds that zone's place: it is placed again
    // with its owners (neither a load nor a paste makes one). Nothing in the
    // walk changes who owns a root.
    for (CQKDDrawing* drawing : zoneOwned)
        drawing->UpdateGlobalOrigins();
    return resolved;
}

void CQKDDrawManager::AdoptReadRoot(CQKDDrawing* drawing)
{
    if (drawing->GetOwner() != static_cast<CQKDObject*>(this))
        drawing->SetOwnerProp(this);
    if (!drawing->HasListener(this))
        drAttach(drawing);
}

std::size_t CQKDDrawManager::RepairReadDrawings()
{
    // Top-level entries: drawings, once each, owned by this manager and
    // linked to it as the walk below meets them (while it holds their
    // records: this pass reads none). The trees below hold most of the
    // store's objects, so the marks are sized once.
    auto const* objects = GetObjectManager();
    std::size_t const idBound = objects != nullptr ? objects->GetObjectCount() : 0;
    CQKDObjectMarks seen(idBound);
    CQKDReadRoots roots(idBound);
    drEraseIf([&seen, &roots](CQKDDrawingRef const& reference) {
        CQKDDrawing* drawing = reference.Get();
        if (drawing == nullptr || drawing->IsDelete() || !seen.Insert(drawing))
            return true;
        roots.Add(drawing, drawing->GetID());
        return false;
    });
    std::size_t const resolved = RepairTreesBelow(roots.Drawings(), seen, true, m_stateManager.get(), &roots);
    PlaceReadRootsInLayers(roots, idBound);
    return resolved;
}

void CQKDDrawManager::PlaceReadRootsInLayers(CQKDReadRoots& roots, std::size_t idBound)
{
    // Layers list top-level drawings, each in one layer: the first entry of
    // a drawing of ours stays. A top-level drawing takes that layer as it is
    // met, found by the ID the entry's reference holds, so that a page of
    // thousands of drawings visits none of them again. Only an entry that
    // names no top-level drawing that way is judged by the drawing it names
    // (the drawings of ours that the walk did not meet stay, once each).
    CQKDObjectMarks placed(idBound);
    std::size_t placedRoots = 0;
    for (unsigned n = 0; n < lSize(); ++n) {
        CQKDLayer* layer = lGet(n);
        layer->drEraseIf([this, layer, &roots, &placed, &placedRoots](CQKDDrawingRef const& reference) {
            CQKDDrawing* drawing = reference.Get();
            std::size_t root = roots.Find(drawing, reference.GetID());
            if (root == CQKDReadRoots::kNone) {
                if (drawing == nullptr || !IsOurs(drawing) || drawing->IsDelete())
                    return true;
                root = roots.Find(drawing, drawing->GetID());
                if (root == CQKDReadRoots::kNone)
                    return !placed.Insert(drawing);
            }
            if (!roots.Place(root))
                return true;
            ++placedRoots;
            if (roots.LayerOf(root) != layer)
                drawing->SetLayerProp(layer);
            return false;
        });
    }
    if (placedRoots == roots.Size())
        return;
    for (std::size_t root = 0; root < roots.Size(); ++root) {
        if (roots.IsPlaced(root))
            continue;
        CQKDDrawing* drawing = roots.Drawings()[root];
        CQKDLayer* layer = roots.LayerOf(root);
        if (lFind(layer) == -1)
            layer = LayerForNewDrawing();
        if (layer != nullptr) {
            layer->CQKDDrawingStorage::drAdd(drawing);
            drawing->SetLayerProp(layer);
        }
    }
}

void CQKDDrawManager::PreCopy(CQKPreCopyObjectList<ClassID const*>& list)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    std::vector<int> const listed = list.GetIDs();
    std::unordered_set<int> asked;
    for (int const id : listed) {
        if (!asked.insert(id).second)
            continue;
        auto* object = objects->GetObjectByID(id);
        if (object == nullptr ||
            !(object->IsKindOf(&class_CQKDShapeDrawing) || object->IsKindOf(&class_CQKDVectorDrawing)))
            continue;
        if (auto* drawing = dynamic_cast<CQKDDrawing*>(object))
            drawing->PreCopy(list);
    }
}

void CQKDDrawManager::AfterPaste(std::vector<int>& newIDs, std::map<int, int> /*parameters*/)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    // Most pasted objects are styles, figures and zones: whether one is a
    // drawing is asked once per class.
    TQKCastMemo<CQKDDrawing> drawings;
    std::vector<CQKDDrawing*> pasted;
    for (int const id : newIDs) {
        auto* drawing = drawings.Cast(objects->GetObjectByID(id));
        if (drawing != nullptr && !drawing->IsDelete()) {
            drawing->ResolveReadStyleID();
            pasted.push_back(drawing);
        }
    }
    m_pasteDone = true;
    CQKDUpdateScope const update(this);
    // The pasted drawings that no pasted drawing owns are the roots; what
    // hangs below them forms a tree. (A set: a paste may bring a chain of
    // a hundred thousand.)
    std::unordered_set<CQKDObject const*> const pastedSet(pasted.begin(), pasted.end());
    std::vector<CQKDDrawing*> roots;
    for (CQKDDrawing* drawing : pasted) {
        CQKDObject* owner = drawing->GetOwner();
        bool const ownedByPasted = owner != nullptr && pastedSet.count(owner) != 0;
        if (!ownedByPasted) {
            // Its owner was not pasted with it, so it stands nowhere yet.
            drawing->SetOwnerProp(nullptr);
            drawing->SetLayerProp(nullptr);
            roots.push_back(drawing);
        }
    }
    CQKDObjectMarks seen;
    for (CQKDDrawing const* drawing : roots)
        seen.Insert(drawing);
    RepairTreesBelow(roots, seen, false, m_stateManager.get());
    for (CQKDDrawing* drawing : roots) {
        drawing->RestoreSerializedData(m_stateManager.get());
        if (drawing->IsKindOf(&class_CQKDShapeDrawing) || drawing->IsKindOf(&class_CQKDVectorDrawing))
            drAdd(drawing);
    }
}

void CQKDDrawManager::DoDelete()
{
    CQKDUpdateScope const update(this);
    drClear();
    while (!lEmpty())
        lDelete(lGet(0));
    CQKDLayerManager::DoDelete();
}

// --- Drawings -------------------------------------------------------------

bool CQKDDrawManager::IsOurs(CQKDDrawing const* drawing) const
{
    return drawing != nullptr && drawing->GetOwner() == static_cast<CQKDObject const*>(this);
}

void CQKDDrawManager::drAdd(CQKDDrawing* drawing)
{
    if (drawing == nullptr || IsOurs(drawing))
        return;
    CQKDUpdateScope const update(this);
    if (m_batchRemoved.contains(drawing))
        FlushBatchedRemovals();
    if (CQKDDrawingStorage* list = drawing->GetDrawingStorage())
        list->drRemove(drawing);
    // Not ours, so in none of our lists (the lists read from a store are
    // repaired to hold only our drawings).
    drAppend(drawing);
    drAttach(drawing);
    drawing->SetOwner(this);
    if (CQKDLayer* layer = LayerForNewDrawing()) {
        layer->drAppend(drawing);
        drawing->SetLayerProp(layer);
    }
    m_contentChanged = true;
}

CQKDLayer* CQKDDrawManager::LayerForNewDrawing()
{
    if (CQKDLayer* current = GetCurrentLayer())
        return current;
    if (lEmpty())
        SetCurrentLayer(CreateLayer());
    return lGet(0);
}

bool CQKDDrawManager::drRemove(CQKDDrawing* drawing)
{
    if (!IsOurs(drawing))
        return false;
    CQKDUpdateScope const update(this);
    CQKDLayer* layer = drawing->GetLayer();
    if (m_removalBatch > 0) {
        m_batchRemoved.insert(drawing);
    } else {
        CQKDDrawingStorage::drRemove(drawing);
        if (layer != nullptr)
            layer->drRemove(drawing);
    }
    if (layer != nullptr)
        drawing->SetLayerProp(nullptr);
    drDetach(drawing);
    drawing->SetOwner(nullptr);
    m_contentChanged = true;
    return true;
}

void CQKDDrawManager::EndRemovalBatch()
{
    if (m_removalBatch > 0 && --m_removalBatch == 0)
        FlushBatchedRemovals();
}

void CQKDDrawManager::FlushBatchedRemovals()
{
    if (m_batchRemoved.empty())
        return;
    auto const removed = std::exchange(m_batchRemoved, {});
    auto const gone = [&removed](CQKDDrawingRef const& entry) { return removed.contains(entry.Get()); };
    drEraseIf(gone);
    for (unsigned n = 0; n < lSize(); ++n)
        if (CQKDLayer* layer = lGet(n))
            layer->drEraseIf(gone);
}

bool CQKDDrawManager::drDelete(CQKDDrawing* drawing)
{
    if (!IsOurs(drawing))
        return false;
    CQKDUpdateScope const update(this);
    drawing->Delete();
    // A drawing that did not leave the list when deleted leaves it here.
    if (IsOurs(drawing))
        drRemove(drawing);
    m_contentChanged = true;
    return true;
}

void CQKDDrawManager::drClear()
{
    CQKDUpdateScope const update(this);
    // From the last drawing: every list it leaves loses its last entry.
    while (!drEmpty()) {
        CQKDDrawing* drawing = drGet(drSize() - 1);
        if (drDelete(drawing) || CQKDDrawingStorage::drRemove(drawing))
            continue;
        // An entry that names no drawing of ours goes by itself.
        unsigned const last = drSize() - 1;
        unsigned position = 0;
        drEraseIf([&](CQKDDrawingRef const&) { return position++ == last; });
        if (drSize() == last + 1)
            break;
    }
}

void CQKDDrawManager::drAttach(CQKDDrawing* drawing)
{
    if (drawing != nullptr)
        drawing->AddListener(this);
}

void CQKDDrawManager::drDetach(CQKDDrawing* drawing)
{
    if (drawing != nullptr)
        drawing->RemoveListener(this);
}

CQKDDrawing* CQKDDrawManager::CreateDrawing(ClassID const* record)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr || record == nullptr || !record->IsDerivedFrom(&class_CQKDDrawing))
        return nullptr;
    CQKDUpdateScope const update(this);
    auto* drawing = dynamic_cast<CQKDDrawing*>(objects->CreateObjectByClassID(record));
    if (drawing != nullptr)
        drAdd(drawing);
    return drawing;
}

CQKDShape* CQKDDrawManager::CreateShape(ClassID const* /*record*/)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    CQKDUpdateScope const update(this);
    return dynamic_cast<CQKDShapeBezier*>(objects->CreateObjectByClassID(&class_CQKDShapeBezier));
}

CQKDDrawing* CQKDDrawManager::CreateTextDrawing(QKLong /*kind*/, QKULong /*cursor*/)
{
    return nullptr;
}

IQKDDrawing* CQKDDrawManager::iCreateTextDrawing(QKLong kind, QKULong cursor)
{
    return CreateTextDrawing(kind, cursor);
}

void CQKDDrawManager::SetOverlappedDrawing(CQKDDrawing* drawing)
{
    if (drawing == m_overlapped)
        return;
    CQKDUpdateScope const update(this);
    if (m_overlapped != nullptr)
        m_overlapped->Invalidate();
    m_overlapped = drawing;
    if (m_overlapped != nullptr)
        m_overlapped->Invalidate();
}

void CQKDDrawManager::iSetOverlappedDrawing(IQKDDrawing* drawing)
{
    SetOverlappedDrawing(CQKDDrawing::FromInterface(drawing));
}

IQKDDrawing* CQKDDrawManager::iGetOverlappedDrawing() const
{
    return m_overlapped;
}

bool CQKDDrawManager::iIsOverlapped(IQKDDrawing const* drawing) const
{
    return IsOverlapped(CQKDDrawing::FromInterface(drawing));
}

GYBMContext* CQKDDrawManager::GetSpecialImageFromZV(int id) const
{
    return m_specialImages != nullptr ? m_specialImages->GetSpecialImage(id) : nullptr;
}

CQKDActiveZone* CQKDDrawManager::MouseOn(TQKPoint<double> const& point)
{
    if (IsWYSIWYGEnabled() && IsInWYSIWYGMode())
        return m_wysiwygManager->MouseOn(point);
    for (unsigned n = lSize(); n > 0; --n) {
        CQKDLayer* layer = lGet(n - 1);
        if (layer == nullptr || !layer->IsVisible() || !layer->IsActive())
            continue;
        if (CQKDActiveZone* hit = layer->MouseOn(point))
            return hit;
    }
    return nullptr;
}

CQKDActiveZoneRefs CQKDDrawManager::MouseOn(TQKRect<double> const& rect)
{
    CQKDActiveZoneRefs hits;
    for (unsigned n = lSize(); n > 0; --n) {
        CQKDLayer* layer = lGet(n - 1);
        if (layer == nullptr || !layer->IsVisible() || !layer->IsActive())
            continue;
        CQKDActiveZoneRefs const found = layer->MouseOn(rect);
        hits.insert(hits.end(), found.begin(), found.end());
    }
    return hits;
}

// --- Layers ---------------------------------------------------------------

CQKDLayer* CQKDDrawManager::CreateLayer()
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    CQKDUpdateScope const update(this);
    auto* layer = dynamic_cast<CQKDLayer*>(objects->CreateObjectByClassID(&class_CQKDLayer));
    lAdd(layer);
    return layer;
}

bool CQKDDrawManager::DeleteLayer(CQKDLayer* layer)
{
    if (lSize() < 2 || lFind(layer) == -1)
        return false;
    CQKDUpdateScope const update(this);
    // Undoably, like every deletion: undo brings the layer back with its
    // drawings, and no record is left naming a freed drawing.
    while (!layer->drEmpty()) {
        CQKDDrawing* drawing = layer->drGet(0);
        layer->drRemove(drawing);
        if (drawing == nullptr)
            continue;
        drRemove(drawing);
        if (!drawing->IsDelete())
            drawing->Delete();
    }
    bool const wasCurrent = GetCurrentLayer() == layer;
    lDelete(layer);
    if (wasCurrent)
        SetCurrentLayer(lGet(0));
    return true;
}

bool CQKDDrawManager::SetCurrentLayer(CQKDLayer* layer)
{
    if (lFind(layer) == -1)
        return false;
    if (auto* data = Write<CQKDDrawManagerProp>())
        data->m_currentLayer = CQKDLayerRef(layer);
    return true;
}

CQKDLayer* CQKDDrawManager::GetCurrentLayer() const
{
    CQKDLayer* layer = Props().m_currentLayer.Get();
    return layer != nullptr && !layer->IsDelete() ? layer : nullptr;
}

// --- Managers -------------------------------------------------------------

void CQKDDrawManager::EnableSelection()
{
    if (m_selectionManager != nullptr || GetObjectManager() == nullptr)
        return;
    m_selectionManager =
        dynamic_cast<CQKDSelectionManager*>(GetObjectManager()->GetManagerT(&class_CQKDSelectionManager));
    if (m_selectionManager != nullptr)
        m_selectionManager->SetDrawManager(this);
}

void CQKDDrawManager::DisableSelection()
{
    m_selectionManager = nullptr;
}

void CQKDDrawManager::EnableWYSIWYG()
{
    if (m_wysiwygManager != nullptr || GetObjectManager() == nullptr)
        return;
    m_wysiwygManager = dynamic_cast<CQKDWYSIWYGManager*>(GetObjectManager()->GetManagerT(&class_CQKDWYSIWYGManager));
    if (m_wysiwygManager != nullptr)
        m_wysiwygManager->SetOwnerProp(this);
}

void CQKDDrawManager::DisableWYSIWYG()
{
    m_wysiwygManager = nullptr;
}

CQKDStyleManager* CQKDDrawManager::GetStyleManager() const
{
    auto* objects = GetObjectManager();
    return objects != nullptr ? dynamic_cast<CQKDStyleManager*>(objects->GetManagerT(&class_CQKDStyleManager)) : nullptr;
}

// --- Repaints and the bracket -----------------------------------------------

bool CQKDDrawManager::IsPrinting() const
{
    IGYGraphics* graphics = GetGraphics();
    return graphics != nullptr && graphics->IsPrinting();
}

void CQKDDrawManager::InvalidateRect(TQKRect<double> const* rect, bool now)
{
    if (IsPrinting() || m_updateLocked)
        return;
    TQKRect<double> area;
    if (rect == nullptr) {
        area = GetFrame();
        ViewRect2ContentRect(area);
    } else {
        UnitsToPixels(*rect, area);
    }
    if (GetUpdateDepth() < 1 && !IsUpdateClosing()) {
        if (now)
            Redraw(area);
        else
            InvalidateContentRect(area);
        return;
    }
    // A drawing tends to ask again for what it just asked (its frame, then
    // its branch line inside it): an area inside the last one repaints
    // nothing more, and a big batch would otherwise queue it many times.
    if (!m_pending.empty()) {
        TQKRect<double> const& last = m_pending.back();
        if (last.left <= area.left && last.top <= area.top && area.right <= last.right && area.bottom <= last.bottom)
            return;
    }
    // A batch that touches thousands of drawings (an import, a paste) would
    // queue an area for each and hand the view as many: past a screenful of
    // areas their union repaints the same in one.
    if (m_pending.size() >= kMostPendingAreas) {
        TQKRect<double> all = area;
        for (TQKRect<double> const& queued : m_pending) {
            all.left = std::min(all.left, queued.left);
            all.top = std::min(all.top, queued.top);
            all.right = std::max(all.right, queued.right);
            all.bottom = std::max(all.bottom, queued.bottom);
        }
        m_pending.assign(1, all);
        return;
    }
    m_pending.push_back(area);
}

void CQKDDrawManager::FlushPendingInvalidations()
{
    // By index: a repaint may ask for another, which joins this delivery.
    for (std::size_t n = 0; n < m_pending.size(); ++n) {
        TQKRect<double> const area = m_pending[n];
        InvalidateContentRect(area);
    }
    m_pending.clear();
}

void CQKDDrawManager::OnBeginUpdate()
{
    m_contentChanged = false;
    if (CQKStateUndoManager* undo = GetKernelUndoManager())
        undo->BeginGroup(nullptr);
}

void CQKDDrawManager::OnEndUpdate()
{
    FlushPendingInvalidations();
    if (m_contentChanged)
        UpdateContentFrame();
    if (CQKStateUndoManager* undo = GetKernelUndoManager())
        undo->EndGroup();
}

void CQKDDrawManager::OnCancelUpdate()
{
    // What the cancelled changes painted over is shown as it is again.
    FlushPendingInvalidations();
    if (CQKStateUndoManager* undo = GetKernelUndoManager())
        undo->CancelGroup();
    if (m_contentChanged)
        UpdateContentFrame();
}

TQKRect<double> CQKDDrawManager::GetAllDrawingsBoundRect(bool selectedOnly) const
{
    TQKRect<double> bound;
    bool first = true;
    // The entries looked up once: the frame follows every edit, and a big
    // page would otherwise look the record up twice per drawing.
    for (CQKDDrawingRef const& entry : drEntries()) {
        CQKDDrawing const* drawing = entry.Get();
        if (drawing == nullptr || !drawing->IsVisible() || (selectedOnly && !drawing->IsSelected()))
            continue;
        TQKRect<double> const area(drawing->GetOrigin(), drawing->GetSize());
        if (first) {
            bound = area;
            first = false;
        } else {
            bound.left = std::min(bound.left, area.left);
            bound.top = std::min(bound.top, area.top);
            bound.right = std::max(bound.right, area.right);
            bound.bottom = std::max(bound.bottom, area.bottom);
        }
    }
    return bound;
}

void CQKDDrawManager::UpdateContentFrame()
{
    TQKRect<double> frame = GetAllDrawingsBoundRect();
    UpdateByZoom(frame, false);
    CQKDrawKernelNotificationMessage message(CQKDrawKernelNotificationMessage::kContentFrame,
                                             reinterpret_cast<QKParam>(&frame), 0);
    NotifyAll(&message);
    SetContentFrame(frame);
}

QKLong CQKDDrawManager::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    if (auto* undo = QKRttiCast<CQKStateUndoNotification>(n)) {
        if (IsDelete())
            return 0;
        EQKStateUndoCommand const command = undo->GetCommand();
        // A running text edit is committed before an undo, a redo or any
        // other change of the kernel takes effect.
        if (command == kQKStateUpdateBegins && GetActiveInplaceEdit() != nullptr)
            PostEdit();
        // The places the switched records owe, before anyone asks for one.
        if (undo->IsStateSwitched() && CQKDPlaceRepair::Waiting())
            CQKDPlaceRepair::Run();
        if (command == kQKStateUndoDone || command == kQKStateRedoDone) {
            if (GetUpdateDepth() < 1 && !IsUpdateClosing())
                UpdateContentFrame();
            else
                m_contentChanged = true;
            InvalidateRect(nullptr, false);
            if (m_stateManager != nullptr)
                m_stateManager->SetActiveZone(nullptr);
        }
        return 0;
    }
    if (source != nullptr && source->IsKindOf(&class_CQKDActiveZone)) {
        m_contentChanged = true;
        return 0;
    }
    return CQKView::OnNotify(source, n);
}
