#pragma once
// Dialog 4: keeps the picture export options for the application's life.
// Before the export window opens, the page controller tells it the size of
// the drawings to export, the document's page count and whether the page
// has a selection; the window copies its controls into the data and the
// page controller's picture export reads them.

#include <string>

#include "CQKDialogController.h"
#include "TQKSize.h"

class CKQImExportDlgData;

class CKQImExportDlgController : public CQKDialogController {
public:
    static constexpr int kDialogID = 4;

    CKQImExportDlgController() = default;

    void Show() override {}
    void Hide() override {}
    CQKDlgData* MakeDlgData() const override;
    CKQImExportDlgData* GetImExportData() const;

    // Sets whether the selected drawings can be chosen; nothing without data.
    void EnableExportSelected(bool enable);

    std::wstring const& GetDocTitle() const { return m_docTitle; }
    void SetDocTitle(std::wstring title) { m_docTitle = std::move(title); }
    std::wstring const& GetText() const { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }

    // The size of the drawings the objects choice exports.
    TQKSize<double> GetCurrentSize() const { return m_currentSize; }
    // The current size also becomes the remembered one while no picture
    // width was remembered (below 1): the export window's width and height
    // start from it.
    void SetCurrentSize(TQKSize<double> size);
    TQKSize<double> GetRememberedSize() const { return m_rememberedSize; }
    void SetRememberedSize(TQKSize<double> size) { m_rememberedSize = size; }
    int GetPageCount() const { return m_pageCount; }
    void SetPageCount(int count) { m_pageCount = count; }

private:
    std::wstring m_docTitle;
    std::wstring m_text;
    TQKSize<double> m_currentSize{0.0, 0.0};
    TQKSize<double> m_rememberedSize{0.0, 0.0};
    int m_pageCount = 1;
};
