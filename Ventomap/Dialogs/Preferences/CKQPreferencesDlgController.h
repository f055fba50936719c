#pragma once
// Dialog 26, the Preferences window: every change the user makes reaches the
// application's settings at once (there is no OK or Cancel). The symbol set
// goes through the symbol manager, whose broadcast redraws every map; the
// autosave box and interval reach the autosave timer at once; the map style
// is the index of a theme in the application's list.

#include <string>

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"
#include "SKQPreferencesControls.h"

class CKQApplication;
class CKQPreferencesDlgData;
class CQKApplicationAutosaveController;

class CKQPreferencesDlgController : public CQKDialogController, public CQKValueStateListener {
public:
    static constexpr int kDialogID = 26;

    // autosave: the timer the autosave settings drive; the application's
    // shared one when null.
    explicit CKQPreferencesDlgController(CQKApplicationAutosaveController* autosave = nullptr);

    CQKDlgData* MakeDlgData() const override;
    CKQPreferencesDlgData* GetPreferencesData() const;

    // Keeps the application (not owned) and fills every field from its
    // settings without hearing its own assignments.
    void SetApplicationData(CKQApplication* application);
    CKQApplication* GetApplication() const { return m_pApplication; }
    using CQKDialogController::DoModal;
    // Keeps the page the window opens on and runs the bound window.
    int DoModal(int page);
    int GetPage() const { return m_nPage; }

    // Copies every field into the application.
    void DoApply() override { SetNewDataForApplData(); }
    void SetNewDataForApplData();
    void OnOK() {}
    void OnCancel() {}

    // What the window does at every change: reads its controls into the
    // data (each changed field reaches the application at once), then
    // applies the whole data. A template folder follows only a template
    // file that exists. False without data.
    bool PerformChanges(const SKQPreferencesControls& controls);
    // The window's controls as the data says.
    SKQPreferencesControls ControlsFromData() const;

    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;

    void SetMapStyleModified(bool modified) { m_bMapStyleModified = modified; }
    bool GetMapStyleModified() const { return m_bMapStyleModified; }

    // The name an empty nickname stands for: the user's name from the system.
    static std::wstring SystemUserName();
    // The folder of a path, up to and including its last "/".
    static std::wstring FolderOf(const std::wstring& path);

private:
    void ApplyField(QKLong fieldID);
    void ApplyAutosave() const;

    CQKApplicationAutosaveController* m_pAutosave;
    CKQApplication* m_pApplication = nullptr;
    int m_nPage = 0;
    bool m_bMapStyleModified = false;
};
