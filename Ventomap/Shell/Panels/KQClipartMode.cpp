/*
 * Reads the mode and collection of a clipart pane and carries them over to another pane. Keep
 * takes the values through Mode and NameIndex, and Restore plays them back through Set. HasData
 * guards these reads and writes, so a null pane or one without data reads as kNone and is left
 * untouched.
 */
#include "KQClipartMode.h"

#include "CKQClipartManager.h"
#include "CKQVozuDevViewController.h"
#include "IKQClipartPane.h"

namespace {

bool HasData(IKQClipartPane const* pane)
{
    return pane != nullptr && pane->HasDlgData();
}

}  // namespace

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

KQClipartMode::SKept KQClipartMode::Keep(IKQClipartPane const* pane, CKQClipartManager const& clipart)
{
    SKept kept;
    kept.mode = Mode(pane);
    kept.nameIndex = NameIndex(pane);
    kept.folder = clipart.GetMyPicturesFolder();
    return kept;
}

void KQClipartMode::Restore(IKQClipartPane* pane, CKQClipartManager& clipart, SKept const& kept)
{
    // A mode of kNone means the pane had no data when it was kept, so the new pane stays as it
    // opened.
    if (!HasData(pane) || kept.mode == kNone)
        return;
    if (kept.mode == kUserPictures && !kept.folder.empty())
        clipart.AddImagesFromFolder(kept.folder);
    Set(pane, kept.mode, kept.nameIndex);
}
