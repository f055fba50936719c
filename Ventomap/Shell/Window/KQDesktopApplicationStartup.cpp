// What the application does once it started: the restore of the maps
// autosaved and not saved in the last run, then, unless a map opened, the
// start-up action (the start-up window, a new map, or the last map).

#include "CKQApplication.h"
#include "CKQDocument.h"
#include "CKQFormatTopicDlgController.h"
#include "CKQIconViewDlgController.h"
#include "CKQLineDlgController.h"
#include "CKQRestoreDlgController.h"
#include "CKQRestoreRows.h"
#include "CKQStartupDlgController.h"
#include "CQKApplicationRestoreController.h"
#include "IKQAppFunctions.h"
#include "KQFindReplaceController.h"
#include "KQIPodDialogs.h"
#include "MessageBox.h"
#include "Utf16Text.h"
#include "KQAppDialogWindows.h"
#include "KQCompanionScripts.h"
#include "KQDesktopApplication.h"
#include "KQDlgRestore.h"
#include "KQCommandTable.h"
#include "KQDlgStartup.h"
#include "KQDocumentWindow.h"
#include "KQPlatformDocument.h"

namespace kq_desktop_application_startup {

enum EStartupAction : QKLong {
    kShowStartupWindow = 0,
    kNewDocumentAction = 1,
    kLastMap = 2,
};

constexpr int kOutlineOnly = 1;

}  // namespace kq_desktop_application_startup

void KQDesktopApplication::RegisterDialogs()
{
    CQKDialogFactory& dialogs = m_model.GetDialogFactory();
    dialogs.AddDlgController(CKQStartupDlgController::kDialogID,
                             new CKQStartupDlgController(m_model.GetPreferences().m_nStartupAction));
    dialogs.AddDlgController(
        CKQRestoreDlgController::kDialogID,
        new CKQRestoreDlgController(CQKApplicationRestoreController::GetSharedApplicationRestoreController()));
    dialogs.AddDlgController(CKQFindDlgController::kDialogID, new KQFindReplaceController);
    // The palettes that follow the map selection.
    dialogs.AddDlgController(CKQFormatTopicDlgController::kDialogID, new CKQFormatTopicDlgController);
    dialogs.AddDlgController(CKQLineDlgController::kDialogID, new CKQLineDlgController);
    RegisterNotesAndLinks();
    // Preferences, About, the background dialog, the assistant and the
    // templates window.
    KQAppDialogWindows::RegisterControllers(dialogs);
    dialogs.AddDlgController(CKQIconViewDlgController::kDialogID,
                             new CKQIconViewDlgController(&m_model.GetSymbolManager()));
    RegisterTaskAndLinkDialogs();
    // The iPod exports ask and tell over the active window.
    RegisterIPodDialogs(dialogs, KQCompanionScripts(),
                        [this](std::wstring const& text, std::wstring const& caption, int buttons) {
                            KQPlatformDocument const* active = ActiveDocument();
                            return platform::gtk::RunMessageBox(active != nullptr ? active->Window() : nullptr, text,
                                                                caption, buttons);
                        });
}

bool KQDesktopApplication::Launch()
{
    m_started = true;
    // The restore window binds to its controller while the restore runs.
    KQDlgRestore const window(m_model.GetDialogFactory());
    bool const restored = m_model.CheckRestore() != 0;
    // A restored map opens as an untitled one (its file is the autosave
    // copy); it shows the name it had.
    for (auto const& document : m_documents) {
        if (!document->Document().IsRestored())
            continue;
        wchar_t const* path = document->Document().GetPathFileName();
        document->SetUntitledName(CKQRestoreRows::RowName(path != nullptr ? path : L""));
        if (KQDocumentWindow* shown = document->Window())
            shown->UpdateTitle();
    }
    return restored;
}

void KQDesktopApplication::RunStartupAction()
{
    namespace startup = kq_desktop_application_startup;
    switch (m_model.GetPreferences().m_nStartupAction) {
    case startup::kShowStartupWindow:
        RunStartupWindow();
        return;
    case startup::kLastMap:
        if (OpenMostRecent() != nullptr)
            return;
        break;
    default:
        if (NewFromPreferences() != nullptr)
            return;
        break;
    }
    // No menu bar outlives the last window here: a start that opened
    // nothing would end the program.
    NewMap();
}

void KQDesktopApplication::RunStartupWindow()
{
    namespace startup = kq_desktop_application_startup;
    CQKDialogController* controller =
        m_model.GetDialogFactory().GetDlgController(CKQStartupDlgController::kDialogID);
    KQDlgStartup window(m_model.GetDialogFactory());
    FilterKeys(window);
    // A choice that opened nothing (a cancelled panel, no recent map)
    // shows the window again; only its close area ends the program.
    while (controller != nullptr && m_documents.empty() &&
           m_model.GetPreferences().m_nStartupAction == startup::kShowStartupWindow) {
        controller->DoModal();
        if (window.Choice() == EKQStartupChoice::Close) {
            m_application->quit();
            return;
        }
        RunStartupChoice(window.Choice());
    }
    // The mark was set and the choice opened nothing: the window is not
    // shown again, so a new map comes.
    if (m_documents.empty())
        NewMap();
}

void KQDesktopApplication::RunStartupChoice(EKQStartupChoice choice)
{
    switch (choice) {
    case EKQStartupChoice::NewMap:
        NewMap();
        break;
    case EKQStartupChoice::FromTemplate:
        BrowseTemplates();
        break;
    case EKQStartupChoice::Open:
        OpenWithPanel();
        break;
    case EKQStartupChoice::LastEdited:
        OpenMostRecent();
        break;
    case EKQStartupChoice::Outline:
        if (KQPlatformDocument* document = NewMap(); document != nullptr && document->Window() != nullptr)
            document->Window()->SetViewMode(kq_desktop_application_startup::kOutlineOnly);
        break;
    case EKQStartupChoice::Brainstorming:
        RunApplicationCommand(kq_command::kFileNewBrainstorming);
        break;
    case EKQStartupChoice::GettingStarted:
    case EKQStartupChoice::Close:
        break;
    }
}
