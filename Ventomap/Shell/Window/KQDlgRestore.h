#pragma once
// The restore window (dialog 30): the autosaved maps found at launch, each
// with its check box, and Restore, Delete, Close and Help. Every way of
// closing it answers 1, so the restore hears the actions chosen so far.

#include <gtkmm/listbox.h>

#include "CKQRestoreRows.h"
#include "KQDialogWindow.h"

class CKQRestoreDlgData;

class KQDlgRestore : public KQDialogWindow {
public:
    explicit KQDlgRestore(CQKDialogFactory& factory);

    int GetDlgControllerID() const override;
    int DoModal() override;
    bool DlgData2Controls() override;
    bool Controls2DlgData() override;

private:
    CKQRestoreDlgData* Data() const;
    void Reload();
    void OnRestore();
    void OnDelete();

    CKQRestoreRows m_rows;
    Gtk::ListBox* m_list = nullptr;
};
