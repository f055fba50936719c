#pragma once
// The row of the column captions, held by the grid's header manager.

#include "CQKGridControlRow.h"

class CQKGridControlHeaderRow : public CQKGridControlRow {
    QK_DECLARE_RTTI(CQKGridControlHeaderRow);

public:
    explicit CQKGridControlHeaderRow(CQKContextT<ClassID const*>* context) : CQKGridControlRow(context) {}
};
