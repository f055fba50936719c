/*
 * Keeps an ordered list of drawings inside its holder's record and answers hit tests over it.
 * Reads go through List(), which gives an empty list when there is no record, while changes go
 * through ListForChange() and are dropped when that is null. The last entry is the front: point
 * hit tests walk from the end, and drPutToEnd brings a drawing forward. Two position hints, kept
 * outside the record, shorten the searches of drRemove and drMoveBefore; a stale hint affects only
 * where a search starts.
 */
#include "QKDDrawingStorage.h"

#include <algorithm>
#include <utility>

#include "CQKObjectManagerT.h"
#include "QKCrossCastMemo.h"
#include "QKDDrawing.h"

QK_IMPLEMENT_RTTI(CQKDDrawingStorage, RTTIObject)

namespace {

// The list half lies beside the record's bases: every drawing's list is
// read through it, an undo of thousands of topics some hundred thousand
// times.
TQKCrossCastMemo<CQKDDrawingStorageProp>& ListHalves()
{
    // One memo per thread, so lookups share no state between threads and take no lock.
    thread_local TQKCrossCastMemo<CQKDDrawingStorageProp> memo;
    return memo;
}

}  // namespace

CQKDDrawingStorageProp const* CQKDDrawingStorage::ListRecord() const
{
    return ListHalves().Cast(data_x());
}

CQKDDrawingStorageProp* CQKDDrawingStorage::ListRecordForChange()
{
    return ListHalves().Cast(data_x());
}

CQKDDrawingStorageProp const& CQKDDrawingStorage::List() const
{
    auto const* list = ListRecord();
    if (list == nullptr) {
        // Static, so the returned reference stays valid after the call, and const, so no caller
        // can add to the list that all holders without a record share.
        static CQKDDrawingStorageProp const none;
        return none;
    }
    return *list;
}

CQKDDrawingStorageProp* CQKDDrawingStorage::ListForChange()
{
    return ListRecordForChange();
}

unsigned CQKDDrawingStorage::drSize() const
{
    return static_cast<unsigned>(List().m_drawings.size());
}

bool CQKDDrawingStorage::drEmpty() const
{
    return List().m_drawings.empty();
}

CQKDDrawing* CQKDDrawingStorage::drGet(unsigned position) const
{
    auto const& drawings = List().m_drawings;
    // Null means either a position past the end or an empty reference, so it does not mark the end
    // of the list.
    return position < drawings.size() ? drawings[position].Get() : nullptr;
}

CQKDDrawing* CQKDDrawingStorage::drFindByClassID(ClassID const* record) const
{
    for (CQKDDrawingRef const& reference : List().m_drawings) {
        CQKDDrawing* drawing = reference.Get();
        if (drawing != nullptr && drawing->GetClassID() == record)
            return drawing;
    }
    return nullptr;
}

int CQKDDrawingStorage::drFind(CQKDDrawing const* drawing) const
{
    // Without this test a null argument would match the first empty reference, whose Get() is null
    // as well.
    if (drawing == nullptr)
        return -1;
    auto const& drawings = List().m_drawings;
    for (std::size_t n = 0; n < drawings.size(); ++n) {
        if (drawings[n].Get() == drawing)
            return static_cast<int>(n);
    }
    return -1;
}

void CQKDDrawingStorage::drClear()
{
    // Asked through the reading path, so clearing an empty list never requests the record for
    // change.
    if (drEmpty())
        return;
    if (auto* list = ListForChange())
        list->m_drawings.clear();
}

void CQKDDrawingStorage::drAdd(CQKDDrawing* drawing)
{
    // A drawing already listed keeps its place. The check reads the list from the front, the cost
    // drAppend leaves out.
    if (drawing == nullptr || drFind(drawing) != -1)
        return;
    if (auto* list = ListForChange())
        list->m_drawings.push_back(CQKDDrawingRef(drawing));
}

void CQKDDrawingStorage::drAppend(CQKDDrawing* drawing)
{
    if (drawing == nullptr)
        return;
    if (auto* list = ListForChange())
        list->m_drawings.push_back(CQKDDrawingRef(drawing));
}

bool CQKDDrawingStorage::drRemove(CQKDDrawing* drawing)
{
    // A list holds a drawing once; the last entry is the one clearing
    // removes, so it is looked at first. Otherwise the search starts where
    // the last removal (or move) found its drawing: a batch deleting
    // topics removes neighbours one after the other, and searching from
    // the front read the whole list per drawing.
    auto const& drawings = List().m_drawings;
    std::size_t const size = drawings.size();
    if (drawing == nullptr || size == 0)
        return false;
    // In A B C D, removing B finds position 1 and stores it as the hint; C then moves down to 1,
    // so removing C next hits at once. The size doubles as the "not found" answer.
    std::size_t const position = drawings.back().Get() == drawing ? size - 1 : FindNear(drawing, m_moveHint, size);
    if (position == size)
        return false;
    auto* list = ListForChange();
    if (list == nullptr)
        return false;
    m_moveHint = position;
    list->m_drawings.erase(list->m_drawings.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

bool CQKDDrawingStorage::drDelete(CQKDDrawing* drawing)
{
    return drRemove(drawing);
}

void CQKDDrawingStorage::Move(unsigned from, unsigned to)
{
    // Positions are not checked here; callers must pass both below drSize().
    if (auto* list = ListForChange())
        list->m_drawings.Move(from, to);
}

void CQKDDrawingStorage::drPutToBegin(CQKDDrawing* drawing)
{
    int const position = drFind(drawing);
    // Covers both cases with nothing to do: -1 for an unlisted drawing and 0 for one already
    // first.
    if (position > 0)
        Move(static_cast<unsigned>(position), 0);
}

void CQKDDrawingStorage::drPutToEnd(CQKDDrawing* drawing)
{
    int const position = drFind(drawing);
    // -1 has to be ruled out before the cast: as unsigned it is the largest value, adding 1 wraps
    // to 0, and the comparison would let it through to Move.
    if (position == -1 || static_cast<unsigned>(position) + 1 >= drSize())
        return;
    Move(static_cast<unsigned>(position), drSize() - 1);
}

void CQKDDrawingStorage::drPutToPos(CQKDDrawing* drawing, unsigned position)
{
    // On an empty list this refuses every position, so Move always gets a valid target.
    if (position >= drSize())
        return;
    int const current = drFind(drawing);
    if (current == -1 || static_cast<unsigned>(current) == position)
        return;
    Move(static_cast<unsigned>(current), position);
}

std::optional<std::pair<unsigned, unsigned>> CQKDDrawingStorage::drMoveBefore(CQKDDrawing const* drawing,
                                                                             CQKDDrawing const* other) const
{
    if (drawing == nullptr || other == nullptr)
        return std::nullopt;
    // Only computes the move; the caller carries it out with drMove. In A B C D, placing D before
    // B gives ours 3 and theirs 1, so {3, 1}; the move makes A D B C, with B now at 2, the value
    // kept in m_otherHint. A drawing at position 0 has nothing before it and yields no move.
    std::size_t const size = List().m_drawings.size();
    std::size_t const ours = FindNear(drawing, m_moveHint, size);
    if (ours == size)
        return std::nullopt;
    m_moveHint = ours;
    // `other` only counts before ours; after the move it stands one further on.
    std::size_t const theirs = FindNear(other, m_otherHint, ours);
    if (theirs == ours)
        return std::nullopt;
    m_otherHint = theirs + 1;
    return std::pair{static_cast<unsigned>(ours), static_cast<unsigned>(theirs)};
}

std::size_t CQKDDrawingStorage::FindNear(CQKDDrawing const* drawing, std::size_t hint, std::size_t limit) const
{
    // A list holds a drawing once, so the first hit is the only one.
    return List().m_drawings.FindNear(hint, limit,
                                      [drawing](CQKDDrawingRef const& entry) { return entry.Get() == drawing; });
}

CQKDActiveZone* CQKDDrawingStorage::PreStageMouseOn(TQKPoint<double> const& point)
{
    // The entries looked up once: a hit test of a long list reads each
    // entry, not the record, per drawing.
    auto const& entries = drEntries();
    // Counts from size down to 1 and reads n - 1, since an unsigned index could not drop below 0
    // to end the loop.
    for (std::size_t n = entries.size(); n > 0; --n) {
        CQKDDrawing* drawing = entries[n - 1].Get();
        if (drawing == nullptr || !drawing->HasPreStage())
            continue;
        if (CQKDActiveZone* hit = drawing->PreMouseOn(point))
            return hit;
    }
    return nullptr;
}

CQKDActiveZone* CQKDDrawingStorage::MouseOn(TQKPoint<double> const& point)
{
    if (CQKDActiveZone* hit = PreStageMouseOn(point))
        return hit;
    // Drawings with a pre-stage that did not answer there are asked again here for their ordinary
    // zones.
    auto const& entries = drEntries();
    for (std::size_t n = entries.size(); n > 0; --n) {
        CQKDDrawing* drawing = entries[n - 1].Get();
        if (drawing == nullptr)
            continue;
        if (CQKDActiveZone* hit = drawing->MouseOn(point))
            return hit;
    }
    return nullptr;
}

CQKDActiveZoneRefs CQKDDrawingStorage::MouseOn(TQKRect<double> const& rect)
{
    // Unlike the point test, this gathers the hits of all drawings and makes no separate pre-stage
    // pass.
    CQKDActiveZoneRefs hits;
    for (auto it = drRBegin(); it != drREnd(); ++it) {
        CQKDDrawing* drawing = *it;
        if (drawing == nullptr)
            continue;
        CQKDActiveZoneRefs const found = drawing->MouseOn(rect);
        hits.insert(hits.end(), found.begin(), found.end());
    }
    return hits;
}

void CQKDDrawingStorage::Serialize(CQKArch* archive, CQKObjectManagerT<ClassID const*>* objects)
{
    // Drawings are stored as object references, which need the manager both ways; without one the
    // archive is left untouched.
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        objects->_WriteObjVectorT(archive, List().m_drawings);
        return;
    }
    if (auto* list = ListForChange())
        objects->_ReadObjVectorT(archive, list->m_drawings, false);
}
