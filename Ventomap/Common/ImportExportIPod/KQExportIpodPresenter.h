#pragma once
// The iPod options of the export wizard (dialog 22's page controller)
// without its window: the state of its controls as values, kept
// consistent as the user clicks, and copied into dialog 21's data. The
// window binds its controls to these values.

#include <string>

class CKQExportMap2iPodDlgData;

class KQExportIpodPresenter {
public:
    static constexpr int kDlgControllerID = 22;
    static constexpr wchar_t const* kPictureLibraryText = L"iPhoto";
    static constexpr wchar_t const* kDocumentsText = L"~/Documents";
    // The rows of ppbSize, by image size.
    static constexpr wchar_t const* kSizeItems[] = {L"320 x 240", L"640 x 480", L"800 x 600", L"1024 x 768"};

    struct Controls {
        int page = 0;             // MatrixIpodExport's row, IpodTab's page
        int sizeIndex = 0;        // ppbSize
        int formatRow = 0;        // mtrFormat: 0 JPEG, 1 PNG
        std::wstring folder;      // edFolder
        int syncRow = 0;          // mtrSync: 0 picture library, 1 a folder
        std::wstring path = kPictureLibraryText;  // edPath, never editable
        bool chooseEnabled = false;               // btnChoose
    };

    // The picture library road, 320 x 240 and option page 0; the controls
    // go into the data at once.
    explicit KQExportIpodPresenter(CKQExportMap2iPodDlgData* data);

    Controls const& GetControls() const { return m_controls; }

    void MatrixIpodExportClicked(int row);
    void SyncClicked(int row);
    void FormatClicked(int row);
    void SizeClicked(int index);
    void FolderEdited(std::wstring const& text);
    // The folder the open panel answered with (OK only); shown with a tilde
    // for the home folder.
    void FolderChosen(std::wstring const& folder);

    // False when there is no data.
    bool Controls2DlgData();

    // The folder with the home folder written "~".
    static std::wstring AbbreviateHome(std::wstring const& folder);

private:
    CKQExportMap2iPodDlgData* m_data;
    Controls m_controls;
};
