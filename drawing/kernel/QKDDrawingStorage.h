#pragma once
// The drawing list of an undoable kernel object (a layer, a drawing's
// children, the draw manager's top-level drawings): the list lives in the
// snapshot record of the object that derives from this, so every change of
// membership and order is undoable with it.

#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "CQKSharedVector.h"
#include "IQKDDrawingStorage.h"
#include "QKDActiveZone.h"
#include "RTTIObject.h"

class CQKStateUndoObjectData;
template <class TClassID>
class CQKObjectManagerT;

// The list part of a record; records of classes with a list derive from it
// beside their chain. Lists are shared between the record versions, so an
// undo step keeps only what it changed. No table pointer: a record is
// destroyed through its chain's base (CQKStateUndoObjectData), and the
// list half is found from the record by a cross cast, which needs the
// record alone to be polymorphic. Every drawing's record is 8 bytes
// smaller for it, and every version of it a move leaves in the history: a
// branch line's 192 bytes instead of 200, a topic drawing's and its image
// drawing's 112 instead of 120 (each a smaller class of the pool).
class CQKDDrawingStorageProp {
public:
    CQKSharedVector<CQKDDrawingRef> m_drawings;
};
static_assert(!std::is_polymorphic_v<CQKDDrawingStorageProp>);

class CQKDDrawingStorage : public virtual RTTIObject, public virtual IQKDDrawingStorage {
    QK_DECLARE_RTTI(CQKDDrawingStorage);

public:
    // The record of the object that holds the list.
    virtual CQKStateUndoObjectData* data_x() = 0;
    virtual CQKStateUndoObjectData const* data_x() const = 0;

    unsigned drSize() const override;
    bool drEmpty() const override;
    CQKDDrawing* drGet(unsigned position) const override;
    // The first drawing of exactly this class (derived classes do not count).
    virtual CQKDDrawing* drFindByClassID(ClassID const* record) const;
    int drFind(CQKDDrawing const* drawing) const override;
    void drClear() override;
    void drAdd(CQKDDrawing* drawing) override;
    bool drRemove(CQKDDrawing* drawing) override;
    // Appends without looking for the drawing first: for callers that know
    // from its owner that no list of theirs holds it.
    void drAppend(CQKDDrawing* drawing);
    bool drDelete(CQKDDrawing* drawing) override;
    virtual void drPutToBegin(CQKDDrawing* drawing);
    virtual void drPutToEnd(CQKDDrawing* drawing);
    // Moves a listed drawing so that it ends at the position; a position
    // not below drSize() (a negative one computed by a caller, say) is ignored.
    virtual void drPutToPos(CQKDDrawing* drawing, unsigned position);
    // The move {from, to} that puts the drawing where `other` stands, when
    // both are listed and it stands after `other`. Each is sought outwards
    // from where the last one was found (`other` among the entries before
    // the drawing): a batch places drawings near each other (branch lines
    // beneath their topics, all before one parent), and would otherwise read
    // the whole list per drawing.
    std::optional<std::pair<unsigned, unsigned>> drMoveBefore(CQKDDrawing const* drawing,
                                                              CQKDDrawing const* other) const;
    // Takes the entry out of position `from` and inserts it so that it ends
    // at `to`; both below drSize().
    void drMove(unsigned from, unsigned to) { Move(from, to); }
    // The pre-stages of the drawings first, then the drawings, each pass
    // from the front (the last) to the back.
    virtual CQKDActiveZone* MouseOn(TQKPoint<double> const& point);
    // The pre-stage answers alone (drawings that take the pointer before the
    // rest), front to back.
    CQKDActiveZone* PreStageMouseOn(TQKPoint<double> const& point);
    virtual CQKDActiveZoneRefs MouseOn(TQKRect<double> const& rect);
    // A count and one object ID per drawing.
    using RTTIObject::Serialize;
    virtual void Serialize(CQKArch* archive, CQKObjectManagerT<ClassID const*>* objects);
    // Drops the entries (references, possibly empty) the predicate names;
    // for repairs of lists read from a store.
    // The predicate is asked once per entry, in order, so it may keep state.
    template <class Drop>
    void drEraseIf(Drop&& drop)
    {
        std::vector<char> dropped;
        dropped.reserve(List().m_drawings.size());
        bool any = false;
        for (CQKDDrawingRef const& reference : List().m_drawings) {
            dropped.push_back(drop(reference) ? 1 : 0);
            any = any || dropped.back() != 0;
        }
        auto* list = any ? ListForChange() : nullptr;
        if (list == nullptr)
            return;
        std::size_t position = 0;
        list->m_drawings.EraseIf([&](CQKDDrawingRef const&) { return dropped[position++] != 0; });
    }

    // The entries as they stand, for walks over long lists that would
    // otherwise look the record up once per entry.
    CQKSharedVector<CQKDDrawingRef> const& drEntries() const { return List().m_drawings; }

protected:
    CQKDDrawingStorageProp const& List() const;
    // Null while the holder is deleted.
    CQKDDrawingStorageProp* ListForChange();
    // The list part of the holder's record (null without one). By default a
    // cast across the record's bases; a holder that knows its record's class
    // answers with a static cast, since every read of a list goes here.
    virtual CQKDDrawingStorageProp const* ListRecord() const;
    virtual CQKDDrawingStorageProp* ListRecordForChange();
    // Takes the drawing out of position `from` and inserts it so that it ends at `to`.
    void Move(unsigned from, unsigned to);

private:
    // The drawing's position below the limit, sought outwards from the hint;
    // the limit when it is not there.
    std::size_t FindNear(CQKDDrawing const* drawing, std::size_t hint, std::size_t limit) const;

    // Where drMoveBefore or drRemove last found its drawing: a hint only,
    // neither stored nor undone.
    mutable std::size_t m_moveHint = 0;
    // Where the drawing drMoveBefore last put one before now stands; a hint too.
    mutable std::size_t m_otherHint = 0;
};
