/*
 * Carries preferences between the application, the dialog's data and its controls.
 * SetApplicationData fills the data from the application, and ControlsFromData turns it into plain
 * control values; PerformChanges takes the edited values back into the data and ends with DoApply.
 * A changed field reported to OnChangeValueState goes through ApplyField into the application, and
 * SetNewDataForApplData does the same for the whole range of fields. The application must be set
 * first, as without it neither of these applies anything.
 */
#include "CKQPreferencesDlgController.h"

#include <glib.h>

#include <string_view>

#include "CKQApplication.h"
#include "CKQPreferencesDlgData.h"
#include "CQKApplicationAutosaveController.h"
#include "CQKDialog.h"
#include "KQPreferencesRules.h"
#include "Utf16Text.h"

namespace {

constexpr QKLong kSecondsPerMinute = 60;

bool IsSymbolSet(int value)
{
    return value == eSymbolSetModern || value == eSymbolSetClassic;
}

}  // namespace

// A null argument selects the shared autosave controller, so m_pAutosave is set either way and
// ApplyAutosave uses it without a test.
CKQPreferencesDlgController::CKQPreferencesDlgController(CQKApplicationAutosaveController* autosave)
    : m_pAutosave(autosave != nullptr ? autosave
                                      : &CQKApplicationAutosaveController::GetSharedApplicationAutosaveController())
{
}

CQKDlgData* CKQPreferencesDlgController::MakeDlgData() const
{
    auto* data = new CKQPreferencesDlgData;
    data->SetListener(const_cast<CKQPreferencesDlgController*>(this));
    return data;
}

CKQPreferencesDlgData* CKQPreferencesDlgController::GetPreferencesData() const
{
    // The static cast relies on MakeDlgData creating this type.
    return static_cast<CKQPreferencesDlgData*>(GetDlgData());
}

void CKQPreferencesDlgController::SetApplicationData(CKQApplication* application)
{
    m_pApplication = application;
    CKQPreferencesDlgData* data = GetPreferencesData();
    if (data == nullptr || application == nullptr) return;
    const SKQAppPreferences& p = application->GetPreferences();
    constexpr EValueState keep = eValueStateKeep;
    // Listening is off while the fields are filled: these values come from the application, and
    // reporting them as changes would apply them back to it and mark the map style as modified.
    SetEnabled(false);
    data->SetStartupAction(p.m_nStartupAction, keep);
    data->SetNewDocAction(p.m_nNewDocAction, keep);
    data->SetTemplatePath(p.m_strTemplatePath, keep);
    data->SetUseNickName(p.m_bUseNickName != 0, keep);
    data->SetNickName(p.m_strNickName, keep);
    data->SetDefaultView(p.m_nDefaultView, keep);
    // The symbol set, like the map style and the update check below, is asked of the application's
    // own objects and not of the preferences record.
    data->SetQSymbolsStyle(application->GetSymbolManager().GetSymbolSetStyle(), keep);
    data->SetTNFontName(p.m_strTopicNameFontName, keep);
    data->SetTNFontSize(p.m_nTopicNameFontSize, keep);
    data->SetTNFontColor(static_cast<QKULong>(p.m_nTopicNameFontColor), keep);
    data->SetTNFontBold(p.m_bTopicNameFontBold != 0, keep);
    data->SetTNFontItalic(p.m_bTopicNameFontItalic != 0, keep);
    data->SetMeasureUnits(p.m_nMeasurementUnits, keep);
    data->SetMapStyle(application->GetThemeSelection(), keep);
    data->SetCheckForUpdates(application->GetCheckForUpdates(), keep);
    data->SetAutosaveEnabled(p.m_bAutosaveEnabled != 0, keep);
    data->SetAutosaveInterval(p.m_nAutosaveInterval, keep);
    SetEnabled(true);
}

int CKQPreferencesDlgController::DoModal(int page)
{
    // Stored before the modal run starts, so the requested page is known while the dialog is open.
    m_nPage = page;
    return CQKDialogController::DoModal();
}

void CKQPreferencesDlgController::SetNewDataForApplData()
{
    if (GetPreferencesData() == nullptr || m_pApplication == nullptr) return;
    // Goes through the field numbers directly and, unlike OnChangeValueState, leaves
    // m_bMapStyleModified as it was.
    for (QKLong id = 0; id < CKQPreferencesDlgData::kFieldCount; ++id) ApplyField(id);
}

void CKQPreferencesDlgController::OnChangeValueState(CQKBaseValueState*, QKLong fieldID)
{
    if (GetPreferencesData() == nullptr || m_pApplication == nullptr) return;
    if (fieldID < 0 || fieldID >= CKQPreferencesDlgData::kFieldCount) return;
    ApplyField(fieldID);
    if (fieldID == CKQPreferencesDlgData::kMapStyle) m_bMapStyleModified = true;
}

void CKQPreferencesDlgController::ApplyField(QKLong fieldID)
{
    // Both pointers are used without a test; the two callers have checked them.
    const CKQPreferencesDlgData& d = *GetPreferencesData();
    CKQApplication& application = *m_pApplication;
    SKQAppPreferences& p = application.GetPreferences();
    using F = CKQPreferencesDlgData;
    switch (fieldID) {
    case F::kStartupAction: p.m_nStartupAction = d.m_StartupAction; break;
    case F::kNewDocAction: p.m_nNewDocAction = d.m_NewDocAction; break;
    case F::kTemplatePath: p.m_strTemplatePath = d.m_TemplatePath; break;
    case F::kUseNickName: p.m_bUseNickName = d.m_UseNickName ? 1 : 0; break;
    case F::kNickName: p.m_strNickName = d.m_NickName; break;
    case F::kAutosaveEnabled:
        p.m_bAutosaveEnabled = d.m_AutosaveEnabled ? 1 : 0;
        ApplyAutosave();
        break;
    case F::kAutosaveInterval:
        p.m_nAutosaveInterval = d.m_AutosaveInterval;
        ApplyAutosave();
        break;
    case F::kDefaultView: p.m_nDefaultView = d.m_DefaultView; break;
    case F::kQSymbolsStyle:
        // Any other number would show every symbol as the same picture.
        if (IsSymbolSet(d.m_QSymbolsStyle))
            application.GetSymbolManager().SetSymbolSetStyle(static_cast<ESymbolSetStyle>(d.m_QSymbolsStyle.GetValue()));
        break;
    case F::kTNFontName: p.m_strTopicNameFontName = d.m_TNFontName; break;
    case F::kTNFontSize: p.m_nTopicNameFontSize = d.m_TNFontSize; break;
    // The data holds the colour unsigned and the preferences signed; SetApplicationData casts it
    // the other way.
    case F::kTNFontColor: p.m_nTopicNameFontColor = static_cast<QKLong>(d.m_TNFontColor.GetValue()); break;
    case F::kTNFontBold: p.m_bTopicNameFontBold = d.m_TNFontBold ? 1 : 0; break;
    case F::kTNFontItalic: p.m_bTopicNameFontItalic = d.m_TNFontItalic ? 1 : 0; break;
    case F::kMeasureUnits: p.m_nMeasurementUnits = d.m_MeasureUnits; break;
    case F::kMapStyle:
        // The map style is an index into the themes: with five themes 0 to 4 are taken, while -1
        // and 5 leave the selection as it is.
        if (d.m_MapStyle >= 0 && d.m_MapStyle < static_cast<int>(application.GetThemes().size()))
            application.SetThemeSelection(d.m_MapStyle);
        break;
    case F::kCheckForUpdates: application.SetCheckForUpdates(d.m_CheckForUpdates); break;
    default: break;
    }
}

// Passes on just what differs from the autosave controller's state. The data counts minutes and
// the controller seconds, so 10 becomes 600. The interval goes first, so that switching autosave
// on finds the new period already set.
void CKQPreferencesDlgController::ApplyAutosave() const
{
    const CKQPreferencesDlgData& d = *GetPreferencesData();
    // Setting an unchanged interval would restart a running timer.
    const QKLong seconds = static_cast<QKLong>(d.m_AutosaveInterval) * kSecondsPerMinute;
    if (m_pAutosave->GetAutosaveInterval() != seconds) m_pAutosave->SetAutosaveInterval(seconds);
    if (m_pAutosave->GetEnabled() != d.m_AutosaveEnabled.GetValue()) m_pAutosave->SetEnabled(d.m_AutosaveEnabled);
}

bool CKQPreferencesDlgController::PerformChanges(const SKQPreferencesControls& controls)
{
    CKQPreferencesDlgData* data = GetPreferencesData();
    if (data == nullptr) return false;
    constexpr EValueState keep = eValueStateKeep;
    data->SetStartupAction(controls.startupAction, keep);
    data->SetNewDocAction(controls.newDocAction, keep);
    // A folder is taken only from a template that exists: a path half typed
    // must not lose the folder the template chooser opens at.
    if (kq_preferences::IsTemplateFile(controls.templatePath)) {
        // The path goes into the data, but the folder has no field there and is stored in the
        // preferences at once.
        data->SetTemplatePath(controls.templatePath, keep);
        if (m_pApplication != nullptr)
            m_pApplication->GetPreferences().m_strTemplateFolderPath = FolderOf(controls.templatePath);
    } else {
        // Text that names no template file clears the stored path; the folder remembered earlier
        // stays.
        data->SetTemplatePath(std::wstring(), keep);
    }
    data->SetUseNickName(controls.useNickName, keep);
    // An emptied nickname falls back to the system's user name instead of being stored empty.
    data->SetNickName(controls.nickName.empty() ? SystemUserName() : controls.nickName, keep);
    data->SetAutosaveEnabled(controls.autosaveEnabled, keep);
    // Text that gives no interval leaves the earlier number of minutes in place.
    if (const std::optional<int> minutes = kq_preferences::IntervalMinutes(controls.autosaveInterval))
        data->SetAutosaveInterval(*minutes, keep);
    data->SetDefaultView(controls.defaultView, keep);
    data->SetQSymbolsStyle(controls.symbolSet, keep);
    // A negative index means no style is chosen in the control, and the earlier one is kept.
    if (controls.mapStyle >= 0) data->SetMapStyle(controls.mapStyle, keep);
    DoApply();
    return true;
}

SKQPreferencesControls CKQPreferencesDlgController::ControlsFromData() const
{
    SKQPreferencesControls controls;
    const CKQPreferencesDlgData* d = GetPreferencesData();
    // Without data the caller gets the structure's default values.
    if (d == nullptr) return controls;
    controls.startupAction = d->m_StartupAction;
    controls.newDocAction = d->m_NewDocAction;
    controls.templatePath = d->m_TemplatePath;
    controls.useNickName = d->m_UseNickName;
    controls.nickName = d->m_NickName;
    controls.autosaveEnabled = d->m_AutosaveEnabled;
    // The interval travels as text because PerformChanges parses it from what was typed: 10 goes
    // out as "10".
    controls.autosaveInterval = std::to_wstring(d->m_AutosaveInterval.GetValue());
    controls.defaultView = d->m_DefaultView;
    controls.symbolSet = d->m_QSymbolsStyle;
    controls.mapStyle = d->m_MapStyle;
    return controls;
}

std::wstring CKQPreferencesDlgController::SystemUserName()
{
    const char* name = g_get_real_name();
    // GLib answers "Unknown" when the account has no real name, so that word is treated like an
    // empty name and the login name is used.
    if (name == nullptr || *name == '\0' || std::string_view(name) == "Unknown") name = g_get_user_name();
    if (name == nullptr) return {};
    // A name that cannot be converted from UTF-8 gives an empty string.
    return platform::text::Utf8ToWide(name).value_or(std::wstring{});
}

std::wstring CKQPreferencesDlgController::FolderOf(const std::wstring& path)
{
    // The slash stays in the result: "/maps/a.x" gives "/maps/" and "/a.x" gives "/", while a bare
    // "a.x" gives an empty folder.
    const std::size_t slash = path.rfind(L'/');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}
