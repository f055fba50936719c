#pragma once
// The Task Info pane: the window of the Task Info palette (dialog 11), as a
// widget the format inspector stacks. It binds itself to the controller of
// its dialog ID in the factory it is given. Each control writes its own
// field at once; the controller applies it to every selected topic.

#include <gtkmm/builder.h>
#include <gtkmm/calendar.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/entry.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/widget.h>

#include <memory>

#include "IKQDialogWindow.h"

class CKQTaskInfoFloatDlgController;
class CKQTaskInfoFloatDlgData;
class CQKDialogFactory;
class CQKWindowDialog;

class KQDlgTaskInfoFloat final : public IKQDialogWindow {
public:
    explicit KQDlgTaskInfoFloat(CQKDialogFactory& factory);
    ~KQDlgTaskInfoFloat();
    KQDlgTaskInfoFloat(KQDlgTaskInfoFloat const&) = delete;
    KQDlgTaskInfoFloat& operator=(KQDlgTaskInfoFloat const&) = delete;

    Gtk::Widget& widget() { return *m_content; }
    // The control that takes the keyboard when the pane is shown.
    Gtk::Widget& FirstControl() { return *m_chkStart; }

    // The unit pop-up's items: 0 months, 1 weeks, 2 days, 3 hours; -1 for a
    // unit without an item (minutes).
    static int TagOfUnit(int unit);
    static int UnitOfTag(int tag);

    // IKQDialogWindow.
    int GetDlgControllerID() const override { return 11; }
    int DoModal() override { return 1; }
    bool Controls2DlgData() override;
    void EnableControls(bool enable) override;
    void SetData(CQKDlgData* data) override;
    // A search's match in the resource field; a replacement is written as
    // the field writes itself when the user leaves it.
    int SelText(int start, int end) override;
    void ReplaceSelText(wchar_t const* text) override;

private:
    CKQTaskInfoFloatDlgController* Controller() const;
    CKQTaskInfoFloatDlgData* Data() const;
    template <class F>
    void Apply(F&& write);
    void EnableDateControls();
    void OnStartDate();
    void OnDueDate();
    void OnDuration();
    void OnDayChosen(bool start);
    void OnDurationChanged();
    void OnDurationMeasureChanged();
    void OnResourcesChanged();
    void OnCompleteChanged();

    Glib::RefPtr<Gtk::Builder> m_builder;
    Gtk::Widget* m_content = nullptr;
    Gtk::Widget* m_grid = nullptr;
    Gtk::CheckButton* m_chkStart = nullptr;
    Gtk::CheckButton* m_chkDue = nullptr;
    Gtk::CheckButton* m_chkDuration = nullptr;
    Gtk::Calendar* m_clndrStart = nullptr;
    Gtk::Calendar* m_clndrDue = nullptr;
    Gtk::SpinButton* m_edDuration = nullptr;
    Gtk::DropDown* m_cmbDurationMeasure = nullptr;
    Gtk::Entry* m_edResources = nullptr;
    Gtk::SpinButton* m_edComplete = nullptr;
    std::unique_ptr<CQKWindowDialog> m_bridge;
    bool m_bLoading = false;
};
