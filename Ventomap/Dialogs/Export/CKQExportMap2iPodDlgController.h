#pragma once
// Dialog 21: keeps the options of the map pictures for the iPod for the
// application's life. The synchronisation folder starts as the stored
// "iPodImageSynchronizeDir" of the "Preferences" block, else the user's
// pictures folder, and is stored back when the controller goes. It shows
// no window of its own: the export wizard's iPod page writes the options.

#include <string>

#include "CQKDialogController.h"

class CKQExportMap2iPodDlgData;

class CKQExportMap2iPodDlgController : public CQKDialogController {
public:
    static constexpr int kDialogID = 21;

    CKQExportMap2iPodDlgController() = default;
    ~CKQExportMap2iPodDlgController() override;

    // The title of the document the pictures come from; DoModal makes it
    // the folder name.
    void SetDocumentTitle(std::wstring title) { m_documentTitle = std::move(title); }
    int DoModal() override;
    void Show() override {}
    void Hide() override {}

    CQKDlgData* MakeDlgData() const override;
    CKQExportMap2iPodDlgData* GetMap2iPodData() const;

private:
    std::wstring m_documentTitle;
};
