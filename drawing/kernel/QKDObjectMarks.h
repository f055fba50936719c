#pragma once
// The objects a repair after a read has met, marked by their store ID. An
// object the store does not list under its ID (none, or one already
// discarded) is remembered by its address.

#include <cstddef>

#include "CQKObjectManagerT.h"
#include "QKDObject.h"
#include "QKIDMarks.h"

class CQKDObjectMarks {
public:
    // Room for the IDs below idBound; higher ones grow it.
    explicit CQKDObjectMarks(std::size_t idBound = 0) : m_marks(idBound) {}

    // True when the object was not marked yet.
    bool Insert(CQKDObject const* object) { return m_marks.Insert(SlotOf(object), object); }
    bool Contains(CQKDObject const* object) const { return m_marks.Contains(SlotOf(object), object); }

private:
    // The object's store ID when the store lists it under it.
    static std::size_t SlotOf(CQKDObject const* object)
    {
        QKLong const id = object->GetID();
        auto const* objects = object->GetObjectManager();
        if (id < 0 || objects == nullptr || objects->GetObjectByID(static_cast<int>(id)) != object)
            return QKIDMarks::kNoSlot;
        return static_cast<std::size_t>(id);
    }

    QKIDMarks m_marks;
};
