#pragma once
// Which rows and nodes a walk over the grid's tree met already, by object
// ID (QKIDMarks), sized by the object manager's next ID. An object without
// an ID (never registered) is kept by its address.

#include <cstddef>

#include "QKIDMarks.h"

class QKGridIDMarks {
public:
    // `idBound`: the IDs expected lie below it (the manager's next ID); a
    // larger one grows the marks.
    explicit QKGridIDMarks(long idBound) : m_marks(idBound > 0 ? static_cast<std::size_t>(idBound) : 0) {}
    // Sized for the objects of the manager that `member` belongs to.
    template <class Object>
    static QKGridIDMarks For(Object const* member)
    {
        auto* objects = member != nullptr ? member->GetObjectManager() : nullptr;
        return QKGridIDMarks(objects != nullptr ? static_cast<long>(objects->GetNextID()) : 0);
    }

    // True when the object was not marked before (and marks it now).
    template <class Object>
    bool Mark(Object const* object)
    {
        return m_marks.Insert(QKIDMarks::SlotOfID(object->GetID()), object);
    }

private:
    QKIDMarks m_marks;
};
