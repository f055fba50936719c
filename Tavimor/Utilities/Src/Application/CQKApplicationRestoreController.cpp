/*
 * Offers the autosave copies left by an earlier session and acts on the answer. DoRestore gathers
 * the listed copies whose files exist, hands them to the delegate, and then deletes or restores
 * each record according to its action; a record left at keep stays listed. The list is a block of
 * the preferences, so collecting and deleting both open that block, change it and save it.
 */
#include "CQKApplicationRestoreController.h"

#include "CQKAutosaveStore.h"
#include "CQKDocument.h"
#include "CQKPreferencesArch.h"
#include "IQKApplication.h"
#include "IQKRestoreDelegate.h"

#include <string_view>

CQKApplicationRestoreController& CQKApplicationRestoreController::GetSharedApplicationRestoreController()
{
    static CQKApplicationRestoreController controller;
    return controller;
}

std::wstring CQKApplicationRestoreController::DisplayName(std::wstring const& key)
{
    std::wstring_view const marker = CQKAutosaveStore::kUntitledMarker;
    if (key.find(marker) == std::wstring::npos)
        return key;
    // An untitled key is the marker, a number and an extension; cutting the marker off the front
    // turns the key for number 3 into Untitled3 plus the extension.
    return L"Untitled" + key.substr(marker.size());
}

void CQKApplicationRestoreController::CollectRecords()
{
    // Records of an earlier run are not offered twice.
    m_records.clear();
    // Opened for storing, because entries whose copy is gone are deleted along the way.
    CQKPreferencesArch arch(CQKArch::smStore);
    if (!arch.OpenBlock(CQKAutosaveStore::kBlockName))
        return;
    // The names are read into a list first, so deleting an entry does not disturb the walk.
    std::vector<std::wstring> names;
    arch.ReadValues(names);
    for (std::wstring const& name : names) {
        std::wstring path;
        if (!arch.ReadValue(name, path) || path.empty())
            continue;
        if (CQKAutosaveStore::CopyExists(path))
            m_records.emplace_back(name, path, qkRestoreKeep);
        else
            arch.DeleteValue(name);
    }
    arch.CloseBlock();
    arch.SavePreferences();
    // What a session killed while autosaving left unlisted goes now.
    CQKAutosaveStore::RemoveUnlistedCopies();
}

bool CQKApplicationRestoreController::DoRestore()
{
    if (m_delegate == nullptr)
        return false;
    CollectRecords();
    // When the delegate returns false, no record is restored or deleted.
    if (m_records.empty() || !m_delegate->WaitForUserReaction(m_records))
        return false;
    bool restored = false;
    // Restore is called before the earlier result is looked at, so one success does not keep later
    // records from being opened.
    for (CQKDocRestoreInfo const& record : m_records) {
        if (record.m_Action == qkRestoreDelete)
            Delete(record);
        else if (record.m_Action == qkRestoreRestore)
            restored = Restore(record) || restored;
    }
    return restored;
}

bool CQKApplicationRestoreController::Restore(CQKDocRestoreInfo record)
{
    IQKDocument* document = IQKApplication::GetApplication()->OpenDocument(record.m_Path.c_str());
    if (document == nullptr)
        return false;
    // The copy stays listed under the document's key until the document is
    // saved or autosaved again: it is the only copy of the work so far.
    if (auto* base = QKRttiCast<CQKDocument>(static_cast<RTTIObject const*>(document)))
        base->AdoptAutosaveCopy(record.m_Name, record.m_Path);
    // The document was opened from the copy's path; its own name comes back from the key under
    // which the copy was listed.
    std::wstring const name = DisplayName(record.m_Name);
    document->Restore(name.c_str());
    return true;
}

void CQKApplicationRestoreController::Delete(CQKDocRestoreInfo record)
{
    CQKPreferencesArch arch(CQKArch::smStore);
    if (!arch.OpenBlock(CQKAutosaveStore::kBlockName))
        return;
    arch.DeleteValue(record.m_Name);
    CQKAutosaveStore::DeleteCopy(record.m_Path);
    arch.CloseBlock();
    arch.SavePreferences();
}
