#pragma once
// The Document Properties sheet (dialog 32) over a document window: the
// document's information and print settings. OK and Apply store what was
// typed, each changed value one kernel change; Cancel (and Escape) store
// nothing. Page Setup runs the toolkit's page-setup dialog.

#include <functional>

#include <gtkmm/checkbutton.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/entry.h>
#include <gtkmm/textview.h>

#include "KQDialogWindow.h"

class CKQDocPropDlgController;
class IQKKernel;

class KQDlgDocProp : public KQDialogWindow {
public:
    // owner: the document window the sheet shows over; help opens the
    // "DocProp" help page.
    KQDlgDocProp(CQKDialogFactory& factory, Gtk::Window& owner, std::function<void()> help);

    int GetDlgControllerID() const override;
    // The kernel the sheet shows and stores into; then DoModal.
    void SetKernel(IQKKernel* kernel) { m_pKernel = kernel; }
    // Runs the storing of OK and Apply, so that the document window makes
    // it one undo step.
    using Edit = std::function<void(const std::function<void()>&)>;
    void SetEdit(Edit edit) { m_edit = std::move(edit); }
    // Loads the kernel, fills the controls and shows the sheet.
    int DoModal() override;
    bool DlgData2Controls() override;
    bool Controls2DlgData() override;

private:
    CKQDocPropDlgController* DocPropController() const;
    void OnOK();
    void OnPrintSize();
    void EnableApply() const;

    Gtk::Window& m_owner;
    IQKKernel* m_pKernel = nullptr;
    Edit m_edit;
    Gtk::Entry* m_fields[6] = {};
    Gtk::TextView* m_comments = nullptr;
    Gtk::CheckButton* m_size[3] = {};
    Gtk::DropDown* m_pages = nullptr;
    Gtk::Entry* m_margins = nullptr;
    Gtk::CheckButton* m_printMarks = nullptr;
    Gtk::CheckButton* m_printBackground = nullptr;
};
