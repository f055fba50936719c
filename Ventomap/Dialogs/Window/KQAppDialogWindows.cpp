/*
 * Opens the application's dialogs by pairing a controller, looked up by ID in a dialog factory,
 * with a window made on first use and kept for later calls. Preferences and About share the
 * application's factory, where RegisterControllers must have put their controllers first;
 * otherwise showing them does nothing. Document Properties gets a factory, controller and sheet
 * per owner window, dropped when that window is destroyed.
 */
#include "KQAppDialogWindows.h"

#include <gtkmm/window.h>

#include "CKQAboutDlgController.h"
#include "CKQAssistantDlgController.h"
#include "CKQBackgroundDlgController.h"
#include "CKQDocPropDlgController.h"
#include "CKQDocument.h"
#include "CKQPreferencesDlgController.h"
#include "CQKDialogFactory.h"
#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "KQDlgAbout.h"
#include "KQDlgDocProp.h"
#include "KQDlgPreferences.h"

// The sheet holds on to the factory beside it, so dialogs is declared first and destroyed last.
struct KQAppDialogWindows::SDocPropSheet {
    CQKDialogFactory dialogs;
    std::unique_ptr<KQDlgDocProp> sheet;
    // The document window's end, which takes the sheet with it.
    sigc::connection ownerGone;

    ~SDocPropSheet()
    {
        // A window that outlives these dialogs must not call back into them.
        ownerGone.disconnect();
        // The sheet unbinds from its controller before the factory deletes it.
        sheet.reset();
    }
};

KQAppDialogWindows::KQAppDialogWindows(CQKDialogFactory& dialogs, OpenHelp help, std::string version)
    : m_dialogs(dialogs), m_help(std::move(help)), m_version(std::move(version))
{
}

KQAppDialogWindows::~KQAppDialogWindows()
{
    // The windows go while m_dialogs and m_help can still be used, since their help callbacks
    // reach m_help through this.
    m_docProps.clear();
    m_about.reset();
    m_preferences.reset();
}

void KQAppDialogWindows::RegisterControllers(CQKDialogFactory& dialogs)
{
    dialogs.AddDlgController(CKQPreferencesDlgController::kDialogID, new CKQPreferencesDlgController);
    dialogs.AddDlgController(CKQAboutDlgController::kDialogID, new CKQAboutDlgController);
    dialogs.AddDlgController(CKQAssistantDlgController::kDialogID, new CKQAssistantDlgController);
    dialogs.AddDlgController(CKQTemplateDlgController::kDialogID, new CKQTemplateDlgController);
    dialogs.AddDlgController(CKQBackgroundDlgController::kDialogID, new CKQBackgroundDlgController);
}

void KQAppDialogWindows::ShowPreferences(CKQApplication* application)
{
    // A missing controller and one of another type both give null, and nothing is shown.
    auto* controller =
        dynamic_cast<CKQPreferencesDlgController*>(m_dialogs.GetDlgController(CKQPreferencesDlgController::kDialogID));
    if (controller == nullptr) return;
    if (!m_preferences)
        m_preferences = std::make_unique<KQDlgPreferences>(m_dialogs, [this] { m_help("Preferences"); });
    // The application's data is set on each call, before the window runs, so a kept window does
    // not show old values.
    controller->SetApplicationData(application);
    controller->DoModal(KQDlgPreferences::kGeneralPage);
}

void KQAppDialogWindows::ShowAbout()
{
    CQKDialogController* controller = m_dialogs.GetDlgController(CKQAboutDlgController::kDialogID);
    if (controller == nullptr) return;
    if (!m_about) m_about = std::make_unique<KQDlgAbout>(m_dialogs, m_version);
    controller->DoModal();
}

void KQAppDialogWindows::ShowDocumentProperties(Gtk::Window& owner, CKQDocument& document)
{
    // A new key gives an empty pointer, which is filled just below. The key is the window's
    // address, so the entry has to go with the window: a later window at the same address must not
    // get the old sheet.
    auto& entry = m_docProps[&owner];
    if (!entry) {
        entry = std::make_unique<SDocPropSheet>();
        entry->dialogs.AddDlgController(CKQDocPropDlgController::kDialogID, new CKQDocPropDlgController);
        entry->sheet = std::make_unique<KQDlgDocProp>(entry->dialogs, owner, [this] { m_help("DocProp"); });
        // The sheet goes with its document window.
        entry->ownerGone = owner.signal_destroy().connect([this, &owner] { m_docProps.erase(&owner); });
    }
    auto* controller =
        dynamic_cast<CKQDocPropDlgController*>(entry->dialogs.GetDlgController(CKQDocPropDlgController::kDialogID));
    if (controller == nullptr) return;
    CKQDocument* shown = &document;
    // Set again on each call, so that the store step works on the document passed this time.
    entry->sheet->SetEdit([shown, controller](const std::function<void()>& store) {
        // The write count tells whether storing changed anything: 4 before and 4 after leaves the
        // document unmodified, 4 and 6 marks it.
        const int before = controller->GetWriteCount();
        CQKStateUndoManager* undo = shown->GetStateUndoManager();
        if (undo != nullptr) undo->BeginGroup(nullptr);
        store();
        if (undo != nullptr) undo->EndGroup();
        // The document differs from its file, and closing it asks to save.
        if (controller->GetWriteCount() != before) shown->SetModified(true);
    });
    entry->sheet->SetKernel(document.GetKernel());
    entry->sheet->DoModal();
}
