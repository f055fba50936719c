/*
 * Keeps a connector registered as a listener with the drawings its record names as source and
 * destination. Changing an end takes the connector off the old drawing unless that one stays an
 * end, writes the reference through ChangeEnds and registers with the new drawing. Undo, redo and
 * loading bring in references without these steps, so RelinkEnds then brings the registrations
 * back in line with the record.
 */
#include "QKDConnector.h"

#include <algorithm>
#include <vector>

#include "CQKObjectManagerT.h"

QK_IMPLEMENT_RTTI(CQKDConnector, CQKDDrawing)

void CQKDConnector::Serialize(CQKArch* archive)
{
    CQKDDrawing::Serialize(archive);
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        // Source before destination, after the drawing's own data: the read below takes the IDs in
        // the same order.
        objects->_WriteObjectPtr(archive, Ends().m_source);
        objects->_WriteObjectPtr(archive, Ends().m_destination);
        return;
    }
    if (auto* ends = ChangeEnds()) {
        objects->_ReadObjectPtr(archive, ends->m_source, true);
        objects->_ReadObjectPtr(archive, ends->m_destination, true);
    }
}

// Opens the record for writing, then parts the block of ends from the copies sharing it, so an
// older version keeps its own ends.
CQKDConnectorFields* CQKDConnector::ChangeEnds()
{
    auto* data = Write<CQKDConnectorProp>();
    return data != nullptr ? &data->m_ends.Change() : nullptr;
}

void CQKDConnector::Leave(CQKDDrawing* end)
{
    if (end != nullptr && end != this)
        end->RemoveListener(this);
}

// Passes over null, the connector itself and a deleted drawing. Leave does not test for deletion,
// so a deleted end can still be left.
void CQKDConnector::Join(CQKDDrawing* end)
{
    if (end != nullptr && end != this && !end->IsDelete())
        end->AddListener(this);
}

void CQKDConnector::InitConnector(CQKDDrawing* source, CQKDDrawing* destination, QKULong cursor)
{
    SetCursor(cursor);
    // Taken before ChangeEnds overwrites them. Going from ends A, B to B, C, the loop below leaves
    // only A.
    CQKDDrawing* const oldSource = GetSource();
    CQKDDrawing* const oldDestination = GetDestination();
    if (auto* ends = ChangeEnds()) {
        ends->m_source = CQKDDrawingRef(source);
        ends->m_destination = CQKDDrawingRef(destination);
    }
    // The ends set before are left, unless they stay ends.
    for (CQKDDrawing* old : {oldSource, oldDestination}) {
        if (old != source && old != destination)
            Leave(old);
    }
    Join(source);
    Join(destination);
}

void CQKDConnector::SetSource(CQKDDrawing* drawing)
{
    CQKDDrawing* const old = GetSource();
    // With A at both ends, a new source B must not end the listening to A, which is still the
    // destination.
    if (old != GetDestination())
        Leave(old);
    if (auto* ends = ChangeEnds())
        ends->m_source = CQKDDrawingRef(drawing);
    Join(drawing);
}

void CQKDConnector::SetDestination(CQKDDrawing* drawing)
{
    CQKDDrawing* const old = GetDestination();
    if (old != GetSource())
        Leave(old);
    if (auto* ends = ChangeEnds())
        ends->m_destination = CQKDDrawingRef(drawing);
    Join(drawing);
}

void CQKDConnector::Connect(CQKDDrawing* source, CQKDDrawing* destination)
{
    CQKDUpdateScope const update(this);
    SetSource(source);
    SetDestination(destination);
}

CQKDConnector& CQKDConnector::operator=(CQKDConnector const& other)
{
    if (&other == this)
        return *this;
    CQKDUpdateScope const update(this);
    CQKDDrawing::operator=(other);
    SetSource(other.GetSource());
    SetDestination(other.GetDestination());
    Invalidate();
    return *this;
}

void CQKDConnector::DoDelete()
{
    // The references are not cleared, so RelinkEnds can join the same ends again when an undo
    // brings the connector back.
    Leave(GetSource());
    Leave(GetDestination());
    CQKDDrawing::DoDelete();
}

void CQKDConnector::RelinkEnds()
{
    CQKDDrawing* const source = GetSource();
    CQKDDrawing* const destination = GetDestination();
    // Collected first and left after the loop, so that removing a listener cannot disturb the list
    // being walked.
    std::vector<CQKDDrawing*> stale;
    // The ends are met first by address: each load relinks every connector,
    // and the class walk and cross cast would otherwise be spent on them.
    CQKBroadcaster const* const ends[] = {source, destination};
    for (CQKBroadcaster* broadcaster : GetBroadcasters()) {
        if (broadcaster == ends[0] || broadcaster == ends[1])
            continue;
        auto* drawing = broadcaster->IsKindOf(&class_CQKDDrawing) ? dynamic_cast<CQKDDrawing*>(broadcaster) : nullptr;
        if (drawing == nullptr || drawing == source || drawing == destination)
            continue;
        // Parents and children are listened to for the attachment, not as ends, so they stay.
        bool const attached = std::find(GetAttachedTo().begin(), GetAttachedTo().end(), CQKDDrawingRef(drawing)) !=
                                  GetAttachedTo().end() ||
                              std::find(GetAttachings().begin(), GetAttachings().end(), CQKDDrawingRef(drawing)) !=
                                  GetAttachings().end();
        if (!attached)
            stale.push_back(drawing);
    }
    for (CQKDDrawing* drawing : stale)
        drawing->RemoveListener(this);
    Join(source);
    Join(destination);
}

void CQKDConnector::OnUndoRedo(EQKUndoObjectEventType type)
{
    CQKDDrawing::OnUndoRedo(type);
    // A connector that the step leaves deleted must not start listening again.
    if (!IsDelete())
        RelinkEnds();
}

void CQKDConnector::RestoreSerializedData(CQKDStateManager* stateManager)
{
    CQKDDrawing::RestoreSerializedData(stateManager);
    RelinkEnds();
}
