/*
 * Holds the state of the controls and mirrors part of it into the dialog data. The constructor and
 * the click handlers end in Controls2DlgData, which copies only the folder name, format and size;
 * the page, the synchronisation row and the path stay here.
 */
#include "KQExportIpodPresenter.h"

#include "CKQExportMap2iPodDlgData.h"
#include "UserFolders.h"
#include "Utf16Text.h"

KQExportIpodPresenter::KQExportIpodPresenter(CKQExportMap2iPodDlgData* data) : m_data(data)
{
    Controls2DlgData();
}

void KQExportIpodPresenter::MatrixIpodExportClicked(int row)
{
    m_controls.page = row;
    Controls2DlgData();
}

void KQExportIpodPresenter::SyncClicked(int row)
{
    m_controls.syncRow = row;
    m_controls.chooseEnabled = row == 1;
    // Each click puts back the row's default path, so a folder chosen earlier is dropped, even
    // when row 1 is clicked again.
    m_controls.path = row == 1 ? kDocumentsText : kPictureLibraryText;
    Controls2DlgData();
}

void KQExportIpodPresenter::FormatClicked(int row)
{
    m_controls.formatRow = row;
    Controls2DlgData();
}

void KQExportIpodPresenter::SizeClicked(int index)
{
    m_controls.sizeIndex = index;
    Controls2DlgData();
}

void KQExportIpodPresenter::FolderEdited(std::wstring const& text)
{
    // Only stored here: the data gets the name with the next Controls2DlgData.
    m_controls.folder = text;
}

void KQExportIpodPresenter::FolderChosen(std::wstring const& folder)
{
    m_controls.path = AbbreviateHome(folder);
}

bool KQExportIpodPresenter::Controls2DlgData()
{
    if (m_data == nullptr)
        return false;
    m_data->SetFolderName(m_controls.folder, eValueStateKeep);
    m_data->SetImageFormat(m_controls.formatRow == 1 ? 1 : 0, eValueStateKeep);
    m_data->SetImageSize(m_controls.sizeIndex, eValueStateKeep);
    return true;
}

std::wstring KQExportIpodPresenter::AbbreviateHome(std::wstring const& folder)
{
    std::wstring const home = platform::text::Utf8ToWide(platform::filesystem::HomeFolder()).value_or(L"");
    // With an empty home, every absolute path would pass the prefix test below.
    if (home.empty() || home == L"/")
        return folder;
    if (folder == home)
        return L"~";
    // The slash keeps "/Users/ann2" from matching the home "/Users/ann", while "/Users/ann/Music"
    // becomes "~/Music".
    if (folder.starts_with(home + L"/"))
        return L"~" + folder.substr(home.size());
    return folder;
}
