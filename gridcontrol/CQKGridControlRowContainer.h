#pragma once
// What holds a row: a tree node holds the row it shows, the header manager
// the header row. The row reference is not undoable; the container writes
// it with its own record.

#include "CQKGridControlObjectProp.h"
#include "RTTIObject.h"

class CQKArch;
class CQKGridControlRow;
template <class TClassID>
class CQKObjectManagerT;

extern template class CQKObjectPtrT<CQKGridControlRow, ClassID const*>;

class CQKGridControlRowContainer : public virtual RTTIObject {
    QK_DECLARE_RTTI(CQKGridControlRowContainer);

public:
    CQKGridControlRowContainer() = default;
    ~CQKGridControlRowContainer() override = default;

    // The previous row forgets this container; the new one points to it.
    void SetRow(CQKGridControlRow* row);
    CQKGridControlRow* GetRow() const;
    virtual bool IsHeader() const { return false; }

    // The row reference as one object ID (-1 for none).
    void SerializeRow(CQKArch* archive, CQKObjectManagerT<ClassID const*>* objects);
    // After a page was read: binds the row to this container, attaches the
    // row and its cells to their styles and numbers the cells.
    void UpdateRowAfterLoading();
    // Deletes the row (marks it deleted for undo).
    void DeleteRow();

protected:
    // Forgets the row without touching it (a row listed by two containers
    // stays with the first).
    void DropRow() { m_row.Reset(); }

private:
    TQKGridRef<CQKGridControlRow> m_row;
};
