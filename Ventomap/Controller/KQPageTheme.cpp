/*
 * Loads a theme file as a preset, switches the page to it and drops the preset the page had if it
 * is no longer needed. All of this happens inside one undo group, which is cancelled when loading
 * fails. A null document or preset manager ends the call before anything is touched.
 */
#include "KQPageTheme.h"

#include "CKQStylePresetManager.h"
#include "CKQViewManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKStateUndoManager.h"
#include "IKQPageDocument.h"

namespace kq_page_theme {

bool UsedByAPage(CKQViewManager const& views, int preset)
{
    for (int id : views.GetPages())
        if (CKQVozuDevViewController const* page = views.GetController(id);
            page != nullptr && page->GetCurrentPresetID() == preset)
            return true;
    return false;
}

}  // namespace kq_page_theme

int KQApplyThemeFile(CKQVozuDevViewController& page, std::wstring const& path)
{
    IKQPageDocument* document = page.GetKQDoc();
    CKQStylePresetManager* presets = document != nullptr ? document->GetStylePresetManager() : nullptr;
    if (presets == nullptr)
        return CKQStylePresetManager::kNoPreset;
    CQKStateUndoManager* undo = document->GetStateUndoManager();
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    // Read before the switch, which replaces the page's current preset.
    int const left = page.GetCurrentPresetID();
    int const builtIn = presets->GetFirstPresetIndex();
    int const id = presets->LoadPresetFromFile(path);
    if (id == CKQStylePresetManager::kNoPreset) {
        if (undo != nullptr)
            undo->CancelGroup();
        return id;
    }
    // Thumbnail updates are held back during the switch; one explicit update follows at the end.
    page.SetNotUpdateThumbnail(true);
    page.SetPreset(id);
    page.SetNotUpdateThumbnail(false);
    CKQViewManager const* views = document->GetViewManager();
    // Runs after SetPreset, so this page no longer counts as a user. Going from 5 to 6 with 0 as
    // the first preset removes 5 unless another page still has it.
    if (left != id && left != builtIn && left >= 0 && views != nullptr && !kq_page_theme::UsedByAPage(*views, left))
        presets->RemovePreset(left);
    if (undo != nullptr)
        undo->EndGroup();
    // The page looks otherwise: the document differs from its file, and
    // closing it asks to save.
    document->SetModified(true);
    page.UpdateThumbnail();
    return id;
}
