#include "KQClipartMode.h"

#include "CKQVozuDevViewController.h"
#include "IKQClipartPane.h"

namespace {

bool HasData(IKQClipartPane const* pane)
{
    return pane != nullptr && pane->HasDlgData();
}

} // namespace

IKQClipartPane* KQClipartMode::PaneOf(CKQVozuDevViewController const* page)
{
    return page != nullptr ? page->GetClipartView() : nullptr;
}

int KQClipartMode::Mode(IKQClipartPane const* pane)
{
    return HasData(pane) ? pane->GetViewMode() : kNone;
}

int KQClipartMode::NameIndex(IKQClipartPane const* pane)
{
    return HasData(pane) ? pane->GetCurrentClipart() : kNone;
}

void KQClipartMode::Set(IKQClipartPane* pane, int mode, int nameIndex)
{
    if (!HasData(pane))
        return;
    pane->EraseImageList();
    // The assignment decides whether the field counts as changed.
    pane->SetCurrentClipart(nameIndex, eValueStateKeep);
    pane->SetViewMode(mode, eValueStateKeep);
    pane->DoChangeMode(mode);
    pane->DlgData2Controls();
}
