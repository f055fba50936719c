#pragma once
// The row of the column captions, held by the grid's header manager.

#include "CQKGridControlRow.h"

class CQKGridControlHeaderRow : public CQKGridControlRow {
    QK_DECLARE_RTTI(CQKGridControlHeaderRow);

public:
    explicit CQKGridControlHeaderRow(CQKContextT<ClassID const*>* context) : CQKGridControlRow(context) {}

    // Takes over the cells and the record of a plain row that an old file
    // kept as its header row; the old row is left without cells.
    void RestoreFromOldRow(CQKGridControlRow* old);
};
