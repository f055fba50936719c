/*
 * Carries the synchronisation folder from one run to the next through the preferences. MakeDlgData
 * reads it into new data, and the destructor writes the data's current value back; folder name,
 * format and size are not stored.
 */
#include "CKQExportMap2iPodDlgController.h"

#include "CKQExportMap2iPodDlgData.h"
#include "CQKPreferencesArch.h"
#include "IKQAppFunctions.h"

namespace {

constexpr wchar_t const* kPreferences = L"Preferences";
constexpr wchar_t const* kSynchronizeDir = L"iPodImageSynchronizeDir";

std::wstring StoredSynchronizeDir()
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    std::wstring folder;
    // If either the block or the value is missing, the pictures folder is used, or an empty path
    // without application functions.
    if (archive.OpenBlock(kPreferences) && archive.ReadValue(kSynchronizeDir, folder))
        return folder;
    IKQAppFunctions* functions = IKQAppFunctions::GetKQAppFunctions();
    return functions != nullptr ? functions->GetMyPicturesFolder() : std::wstring();
}

}  // namespace

CKQExportMap2iPodDlgController::~CKQExportMap2iPodDlgController()
{
    // Read here because the base class part, which provides GetDlgData, still exists while this
    // destructor body runs.
    CKQExportMap2iPodDlgData const* data = GetMap2iPodData();
    if (data == nullptr)
        return;
    CQKPreferencesArch archive(CQKArch::smStore);
    if (!archive.OpenBlock(kPreferences))
        return;
    archive.WriteValue(kSynchronizeDir, data->m_FileName.GetValue());
    archive.CloseBlock();
    archive.SavePreferences();
}

int CKQExportMap2iPodDlgController::DoModal()
{
    // Each run replaces the folder name with the document title, so a name set earlier doesn't
    // last.
    if (CKQExportMap2iPodDlgData* data = GetMap2iPodData())
        data->SetFolderName(m_documentTitle, eValueStateKeep);
    return CQKDialogController::DoModal();
}

CQKDlgData* CKQExportMap2iPodDlgController::MakeDlgData() const
{
    auto* data = new CKQExportMap2iPodDlgData();
    data->SetFileName(StoredSynchronizeDir(), eValueStateKeep);
    return data;
}

CKQExportMap2iPodDlgData* CKQExportMap2iPodDlgController::GetMap2iPodData() const
{
    return dynamic_cast<CKQExportMap2iPodDlgData*>(GetDlgData());
}
