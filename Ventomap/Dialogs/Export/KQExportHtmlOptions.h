#pragma once
// The HTML options window (bound to dialog 6) without its window: which
// kind's page shows, the author and e-mail fields enabled by their check
// boxes, and the zoom field kept to a positive whole number with its
// stepper. The window reads nothing back into the data: the export wizard
// carries the HTML options.

#include <string>

class CKQHtmlExportDlgController;

class KQExportHtmlOptions {
public:
    static constexpr int kDlgControllerID = 6;

    // The controller of dialog 6 (may be null); not owned.
    explicit KQExportHtmlOptions(CKQHtmlExportDlgController* controller);

    int Page() const { return m_page; }
    // A row of the kinds' matrix shows its page.
    void KindClicked(int row) { m_page = row; }

    bool AuthorChecked() const { return m_authorChecked; }
    bool EmailChecked() const { return m_emailChecked; }
    bool AuthorFieldEnabled() const { return m_authorChecked; }
    bool EmailFieldEnabled() const { return m_emailChecked; }
    void AuthorClicked(bool checked) { m_authorChecked = checked; }
    void EmailClicked(bool checked) { m_emailChecked = checked; }

    std::wstring const& ZoomText() const { return m_zoomText; }
    int ZoomStep() const { return m_zoomStep; }
    // The stepper's value goes into the field.
    void ZoomStepped(int value);
    // Typed into the field: empty stays empty, a positive whole number is
    // written back and sets the stepper, zero or less empties the field.
    void ZoomTyped(std::wstring const& text);

    // True when the controller has data standing for something; no control
    // changes.
    bool DlgData2Controls() const;

private:
    CKQHtmlExportDlgController* m_controller;
    int m_page = 0;
    bool m_authorChecked = false;
    bool m_emailChecked = false;
    std::wstring m_zoomText = L"100";
    int m_zoomStep = 100;
};
