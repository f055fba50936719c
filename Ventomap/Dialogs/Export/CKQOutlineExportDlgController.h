#pragma once
// Dialogs 13 and 14: the text outline's and the RTF outline's options,
// one data each, kept for the application's life. Neither shows a window
// of its own (the export wizard's text and RTF pages edit them), so a
// modal run answers confirmed at once; OK and Cancel change nothing.

#include "CQKDialogController.h"

class CKQOutlineExportDlgData;

class CKQOutlineExportDlgController : public CQKDialogController {
public:
    static constexpr int kDialogID = 13;

    CKQOutlineExportDlgController() = default;

    int DoModal() override { return 1; }
    void Show() override {}
    void Hide() override {}
    void OnOK() {}
    void OnCancel() {}
    CQKDlgData* MakeDlgData() const override;
    CKQOutlineExportDlgData* GetOutlineExportData() const;
};

