#pragma once
// Dialogs 6 and 7: two controllers of this class keep the web exports'
// options for the application's life. The outline export reads the outline
// record of dialog 6's data, the image-map export the map record of dialog
// 7's: each controller has data of its own. Changing a value does nothing
// by itself; the export wizard fills the data and the exports read it.

#include <string>

#include "CQKDialogController.h"

class CKQHtmlExportDlgData;

class CKQHtmlExportDlgController : public CQKDialogController {
public:
    static constexpr int kOutlineDialogID = 6;
    static constexpr int kMapDialogID = 7;

    CKQHtmlExportDlgController() = default;

    void Show() override {}
    void Hide() override {}
    CQKDlgData* MakeDlgData() const override;
    CKQHtmlExportDlgData* GetHtmlExportData() const;

    // The map record's preview bar; nothing else changes.
    void EnablePreview(bool enable);

    std::wstring const& GetText() const { return m_text; }

private:
    std::wstring m_text;
};
