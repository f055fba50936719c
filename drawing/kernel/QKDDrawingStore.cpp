// A drawing in the store: its archive form, what it links again after a
// load or a paste, and its two ways of copying.

#include <algorithm>
#include <span>
#include <utility>

#include "CQKObjectManagerT.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDLayer.h"
#include "QKDObjectMarks.h"
#include "QKDStyleManager.h"

// --- Archive form -----------------------------------------------------------------

void CQKDDrawing::Serialize(CQKArch* archive)
{
    CQKDActiveZone::Serialize(archive);
    auto* objects = GetObjectManager();
    CQKDDrawingStorage::Serialize(archive, objects);
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        CQKDDrawingFields const& props = BaseProps();
        *archive << props.m_visible << static_cast<QKLong>(props.m_alignment);
        objects->_WriteObjectPtr(archive, props.m_customStyle);
        // A shared style as an object reference, so that a reader can
        // renumber it; the default style (and a style that is gone) as 0.
        CQKDStyle* shared = props.m_styleID >= 1 ? GetStyle(false) : nullptr;
        if (shared != nullptr && shared->GetID() == props.m_styleID)
            objects->_WriteObjectPtr(archive, CQKDStyleRef(shared));
        else
            *archive << static_cast<QKLong>(0);
        objects->_WriteObjectPtr(archive, props.m_layer);
        objects->_WriteObjVectorT(archive, props.m_zones);
        return;
    }
    // The references read here are bound once the whole store is read, in
    // the block this answers: no copy of the record shares it before then.
    auto* data = ChangeBase();
    if (data == nullptr)
        return;
    QKLong alignment = 0;
    *archive >> data->m_visible >> alignment;
    data->m_alignment = alignment;
    objects->_ReadObjectPtr(archive, data->m_customStyle, true);
    // Bound with the other references at the end of the read, whatever
    // the order of the records (ResolveReadStyleID).
    objects->_ReadObjectPtr(archive, m_readStyle, true);
    QKLong const styleID = m_readStyle.GetID();
    data->m_styleID = styleID < 1 ? 0 : styleID;
    m_styleIDRead = styleID >= 1;
    if (m_styleIDRead) {
        if (CQKDDrawManager* manager = GetDrawManager())
            manager->NoteReadStyleID();
    }
    objects->_ReadObjectPtr(archive, data->m_layer, true);
    objects->_ReadObjVectorT(archive, data->m_zones, false);
    data->m_attachings.clear();
    data->m_attachedTo.clear();
}

bool CQKDDrawing::ResolveReadStyleID()
{
    if (!m_styleIDRead)
        return false;
    m_styleIDRead = false;
    QKLong const raw = BaseProps().m_styleID;
    QKLong id = 0;
    if (CQKDStyle* style = m_readStyle.Get(); style != nullptr && !style->IsDelete()) {
        id = style->GetID();
    } else if (auto* objects = GetObjectManager()) {
        // A paste keeps references to objects it did not bring only
        // inside the same store: a live style under the ID stays.
        auto* object = objects->GetObjectByID(static_cast<int>(raw));
        auto* style = object != nullptr && object->IsKindOf(&class_CQKDStyle) ? dynamic_cast<CQKDStyle*>(object)
                                                                               : nullptr;
        if (style != nullptr && !style->IsDelete())
            id = raw;
    }
    m_readStyle = CQKDStyleRef();
    if (auto* data = ChangeBase())
        data->m_styleID = id;
    return true;
}

void CQKDDrawing::RepairReadLists(CQKDObjectMarks& seen, std::vector<CQKDDrawing*>& children,
                                  std::vector<TQKPoint<double>> const* zoneOwners, std::size_t steps)
{
    auto keep = [this, &seen](CQKDObject const* object) {
        return object != nullptr && object != this && !object->IsDelete() && seen.Insert(object);
    };
    // A sound store drops nothing: the kept zones are then the read list
    // itself, and a list of its own is made from the first dropped entry on.
    ZoneRefs const& read = BaseProps().m_zones;
    std::vector<CQKDActiveZone*> kept;
    bool dropZone = false;
    for (std::size_t n = 0; n < read.size(); ++n) {
        CQKDActiveZone* zone = read[n].Get();
        bool const keeps = zone != nullptr && zone->AsDrawing() == nullptr && keep(zone);
        if (!keeps && !dropZone) {
            dropZone = true;
            for (std::size_t k = 0; k < n; ++k)
                kept.push_back(read[k].Get());
        }
        if (keeps && dropZone)
            kept.push_back(zone);
    }
    // The handles are set while the zones are at hand: the restore would
    // walk them again for it.
    unsigned const handleMask = ResizeMaskOnRestore();
    unsigned handleSides = 0;
    auto adopt = [&](CQKDActiveZone* zone) {
        AdoptReadZone(zone, zoneOwners, steps);
        if (handleMask != kResizeAsRead)
            handleSides |= SetReadHandle(zone, handleMask, handleSides);
    };
    if (!dropZone) {
        for (CQKDActiveZoneRef const& reference : read)
            adopt(reference.Get());
    } else {
        if (auto* data = ChangeBase())
            data->m_zones.assign(kept.begin(), kept.end());
        for (CQKDActiveZone* zone : kept)
            adopt(zone);
    }
    m_readHandleMask = handleMask;
    m_readHandleSides = handleSides;

    // The kept children go straight to the end of the walk's queue.
    std::size_t const first = children.size();
    bool dropChild = false;
    for (CQKDDrawingRef const& reference : drEntries()) {
        CQKDDrawing* child = reference.Get();
        if (keep(child))
            children.push_back(child);
        else
            dropChild = true;
    }
    auto const keptChildren = std::span(children).subspan(first);
    if (dropChild) {
        std::unordered_set<CQKDDrawing const*> retained;
        drEraseIf([keptChildren, &retained](CQKDDrawingRef const& reference) {
            CQKDDrawing const* drawing = reference.Get();
            return std::find(keptChildren.begin(), keptChildren.end(), drawing) == keptChildren.end() ||
                   !retained.insert(drawing).second;
        });
    }
    // Attaching appends to the attach list once per child.
    if (keptChildren.size() > 1) {
        if (auto* data = ChangeBase())
            data->m_attachings.reserve(data->m_attachings.size() + keptChildren.size());
    }
    for (CQKDDrawing* child : keptChildren) {
        if (child->GetOwner() != static_cast<CQKDObject*>(this))
            child->SetOwnerProp(this);
        // The attach lists are not stored: parent and child find each
        // other again.
        if (!HasListener(child) || !child->HasListener(this) ||
            std::find(GetAttachings().begin(), GetAttachings().end(), CQKDDrawingRef(child)) == GetAttachings().end())
            drAttach(child);
    }
}

void CQKDDrawing::AdoptReadZone(CQKDActiveZone* zone, std::vector<TQKPoint<double>> const* owners,
                                std::size_t steps)
{
    if (owners != nullptr)
        zone->SetReadOwnerAndPlace(this, *owners, steps);
    else if (zone->GetOwner() != static_cast<CQKDObject*>(this))
        zone->SetOwnerProp(this);
    if (!zone->HasListener(this))
        zone->AddListener(this);
}

void CQKDDrawing::LinkRepairedZones(CQKDStateManager* stateManager)
{
    RestoreZoneLinks(stateManager);
    LeaveStylesBut(GetStyle(false));
    m_linkedByRepair = true;
}

void CQKDDrawing::RestoreZoneLinks(CQKDStateManager* stateManager)
{
    for (CQKDActiveZoneRef const& reference : BaseProps().m_zones) {
        if (CQKDActiveZone* zone = reference.Get(); zone != nullptr && zone != this)
            zone->RestoreSerializedData(stateManager);
    }
}

void CQKDDrawing::RestoreSerializedData(CQKDStateManager* stateManager)
{
    CQKDActiveZone::RestoreSerializedData(stateManager);
    if (std::exchange(m_linkedByRepair, false)) {
        JoinStyle(GetStyle(false));
    } else {
        RelinkStyle();
        RestoreZoneLinks(stateManager);
    }
    if (m_restoredByWalk)
        return;
    WalkBelow(true, &CQKDDrawing::m_restoredByWalk, [stateManager](CQKDDrawing* drawing) {
        drawing->RestoreSerializedData(stateManager);
        return true;
    });
}

void CQKDDrawing::PreCopy(CQKPreCopyObjectList<ClassID const*>& list)
{
    for (CQKDActiveZoneRef const& reference : BaseProps().m_zones) {
        if (CQKDActiveZone* zone = reference.Get(); zone != nullptr && !list.Holds(zone))
            list.AddObject(zone);
    }
    if (CQKDStyle* custom = GetStyle(true))
        custom->PreCopyAddStyle(list);
    if (m_copiedByWalk)
        return;
    // Breadth first, as the list has always been ordered, and without
    // recursion (a tree read from a store may nest a hundred thousand
    // deep): each drawing below is listed, then its own PreCopy adds what
    // it needs and stops at itself, then its children are listed. A
    // drawing listed before is not walked again.
    std::vector<CQKDDrawing*> drawings{this};
    for (std::size_t n = 0; n < drawings.size(); ++n) {
        CQKDDrawing* drawing = drawings[n];
        if (n > 0) {
            drawing->m_copiedByWalk = true;
            drawing->PreCopy(list);
            drawing->m_copiedByWalk = false;
        }
        for (CQKDDrawingRef const& reference : drawing->drEntries()) {
            CQKDDrawing* child = reference.Get();
            if (child != nullptr && !list.Holds(child) && list.AddObject(child))
                drawings.push_back(child);
        }
    }
}

// --- Copies ---------------------------------------------------------------------------

CQKDDrawing& CQKDDrawing::assign(CQKDDrawing const& other)
{
    if (&other == this || IsDelete())
        return *this;
    CQKDUpdateScope const update(this);
    CQKDActiveZone::assign(other);
    m_margin = other.m_margin;
    if (auto* data = ChangeBase())
        data->m_visible = other.BaseProps().m_visible;
    CQKDStyleManager* styles = GetStyleManager();
    CQKDStyle* const before = GetStyle(true);
    CQKDStyle* const theirs = other.GetStyle(true);
    CQKDStyle* made = nullptr;
    ChangeStyle([&] {
        auto* data = ChangeBase();
        if (data == nullptr)
            return;
        if (theirs != nullptr && styles != nullptr) {
            made = styles->DublicateStyle(theirs, false);
            data->m_customStyle = CQKDStyleRef(made);
        }
        data->m_styleID = other.BaseProps().m_styleID;
    });
    // The custom style it replaces was this drawing's alone.
    if (made != nullptr && before != nullptr && before != made && styles != nullptr)
        styles->RemoveStyle(before);
    SetText(other.GetText());
    CopyChildrenFrom(other);
    CopyZonesFrom(other);
    UpdateGlobalOrigins();
    InvalidateSelf();
    return *this;
}

void CQKDDrawing::CopyChildrenFrom(CQKDDrawing const& other)
{
    if (drSize() == other.drSize()) {
        bool matched = true;
        for (unsigned n = 0; n < drSize() && matched; ++n) {
            CQKDDrawing* ours = drGet(n);
            CQKDDrawing* theirs = other.drGet(n);
            matched = ours != nullptr && theirs != nullptr && ours->GetClassID() == theirs->GetClassID();
            if (matched)
                ours->assign(*theirs);
        }
        if (matched)
            return;
    }
    // Text children keep the text set above.
    std::vector<CQKDDrawing*> const ours(drBegin(), drEnd());
    for (CQKDDrawing* child : ours) {
        if (child == nullptr || child->IsKindOf(&class_CQKDTextDrawing))
            continue;
        drRemove(child);
        if (!child->IsDelete())
            child->Delete();
    }
    std::vector<CQKDDrawing*> const theirs(other.drBegin(), other.drEnd());
    for (CQKDDrawing* child : theirs) {
        if (child == nullptr || child->IsKindOf(&class_CQKDTextDrawing) || child->IsSelfOrAncestor(this))
            continue;
        if (CQKDDrawing* copy = child->Clone())
            drAdd(copy);
    }
}

void CQKDDrawing::ForgetZones()
{
    while (!azEmpty()) {
        CQKDActiveZone* zone = azGet(0);
        if (zone != nullptr && zone != this) {
            azDetach(zone);
            if (!zone->IsDelete())
                zone->Delete();
        }
        auto* data = ChangeBase();
        if (data == nullptr)
            return;
        data->m_zones.erase(data->m_zones.begin());
    }
}

void CQKDDrawing::CopyZonesFrom(CQKDDrawing const& other)
{
    if (azSize() == other.azSize()) {
        bool matched = true;
        for (unsigned n = 0; n < azSize() && matched; ++n) {
            CQKDActiveZone* ours = azGet(n);
            CQKDActiveZone* theirs = other.azGet(n);
            matched = ours != nullptr && theirs != nullptr && ours->GetClassID() == theirs->GetClassID();
            if (matched)
                ours->assign(*theirs);
        }
        if (matched)
            return;
    }
    ForgetZones();
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    for (unsigned n = 0; n < other.azSize(); ++n) {
        CQKDActiveZone* theirs = other.azGet(n);
        if (theirs == nullptr || theirs->IsKindOf(&class_CQKDDrawing))
            continue;
        auto* zone = dynamic_cast<CQKDActiveZone*>(objects->CreateObjectByClassID(theirs->GetClassID()));
        if (zone == nullptr)
            continue;
        zone->assign(*theirs);
        if (auto* data = ChangeBase())
            data->m_zones.emplace_back(zone);
        azAttach(zone);
    }
}

CQKDDrawing& CQKDDrawing::operator=(CQKDDrawing const& other)
{
    if (&other == this)
        return *this;
    CQKDActiveZone::assign(other);
    UpdateGlobalOrigins();
    // The selection and the modes belong to this drawing's own life.
    m_margin = other.m_margin;
    m_remainder = other.m_remainder;
    SetPreStage(other.m_preStage);
    return *this;
}
