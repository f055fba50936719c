#pragma once
// The Sort Topics sheet (dialog 33) over a document window: the key, the
// depth with its number of levels and the order. OK sorts through the
// controller, Cancel (and Escape) leaves the page as it is. The level
// field and its stepper are one spin button, enabled only with the third
// depth; it takes no negative value.

#include <functional>

#include <gtkmm/checkbutton.h>
#include <gtkmm/spinbutton.h>

#include "KQDialogWindow.h"

class CKQSortDlgData;

class KQDlgSortTopic : public KQDialogWindow {
public:
    // owner: the document window the sheet shows over; help opens the
    // "SortTopics" help page.
    KQDlgSortTopic(CQKDialogFactory& factory, Gtk::Window& owner, std::function<void()> help);

    int GetDlgControllerID() const override;
    // Fills the controls and shows the sheet; answers 4 while it is up.
    int DoModal() override;
    bool DlgData2Controls() override;
    bool Controls2DlgData() override;

private:
    CKQSortDlgData* Data() const;
    void OnOK();
    void OnCancel();
    void OnDepth();

    Gtk::Window& m_owner;
    Gtk::CheckButton* m_sortBy[4] = {};
    Gtk::CheckButton* m_depth[3] = {};
    Gtk::CheckButton* m_order[2] = {};
    Gtk::SpinButton* m_level = nullptr;
};
