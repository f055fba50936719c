#pragma once
// The Preferences window (dialog 26): not modal, two pages switched by the
// picture buttons at its top. Every change reaches the application at once
// through the controller; there is no OK or Cancel. While a new map is to
// be made from the template, the window does not close without a template
// file that exists.

#include <functional>
#include <string>
#include <vector>

#include <gtkmm/checkbutton.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/entry.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/stack.h>
#include <gtkmm/togglebutton.h>

#include "KQDialogWindow.h"
#include "SKQPreferencesControls.h"

class CKQPreferencesDlgController;

class KQDlgPreferences : public KQDialogWindow {
public:
    static constexpr int kGeneralPage = 0;
    static constexpr int kViewPage = 1;

    // help opens the "Preferences" help page.
    KQDlgPreferences(CQKDialogFactory& factory, std::function<void()> help);

    int GetDlgControllerID() const override;
    // Lists the map styles, fills the controls and shows the window.
    int DoModal() override;
    bool DlgData2Controls() override;
    bool Controls2DlgData() override;

    void ShowPage(int page);

private:
    CKQPreferencesDlgController* PreferencesController() const;
    SKQPreferencesControls ReadControls() const;
    void PerformChanges();
    void OnIntervalChanged();
    void OnAutosaveClicked();
    void UpdateAutosaveControls();
    void ChooseTemplate();
    bool OnCloseRequest();
    void FillMapStyles();

    Gtk::Stack* m_pages = nullptr;
    Gtk::ToggleButton* m_pageButtons[2] = {};
    Gtk::CheckButton* m_startup[4] = {};
    Gtk::CheckButton* m_newDoc[2] = {};
    Gtk::CheckButton* m_view[4] = {};
    Gtk::Entry* m_template = nullptr;
    Gtk::CheckButton* m_useNickName = nullptr;
    Gtk::Entry* m_nickName = nullptr;
    Gtk::CheckButton* m_autosave = nullptr;
    Gtk::SpinButton* m_interval = nullptr;
    Gtk::CheckButton* m_symbols[2] = {};
    Gtk::DropDown* m_mapStyle = nullptr;
    // Filling the controls is no change of the user's.
    bool m_filling = false;
};
