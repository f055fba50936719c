#include "CQKGridControlHeaderRow.h"

#include "CQKGridControlCell.h"

QK_IMPLEMENT_RTTI(CQKGridControlHeaderRow, CQKGridControlRow)

void CQKGridControlHeaderRow::RestoreFromOldRow(CQKGridControlRow* old)
{
    if (old == nullptr || old == this)
        return;
    auto* mine = Write<CQKGridControlRowProp>();
    auto* theirs = old->IsDelete() ? nullptr : old->data_t<CQKGridControlRowProp>();
    if (mine == nullptr || theirs == nullptr)
        return;
    for (auto const& cell : theirs->cells) {
        if (cell.Get() != nullptr)
            cell->SetOwner(this);
    }
    mine->assign(theirs);
    theirs->cells.clear();
    // The style is this row's now; deleting the old row must not take it.
    theirs->customStyle.Reset();
    UpdateCellIndexes();
}
