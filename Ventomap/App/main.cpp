// Ventomap: a new map, or the map files named on the command line, each in
// a window of its own.
//
//   Ventomap [MAP.wqzv ...]
//
// Start-up, in this order: the display is checked (without one the
// program says so and ends with status 1); the preferences store is named;
// every part registers its interface texts; the rich-text service (its
// editor a text view) and the map's interaction strategies are
// installed; the application-wide model object reads the preferences and
// loads its pictures and themes; autosave is told to wait while a nested
// loop runs; then the toolkit's application opens the documents.

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ApplicationStrings.h"
#include "KQBrainstormStrings.h"
#include "CKQApplication.h"
#include "ClipartStrings.h"
#include "CKQDStateStrategyFactory.h"
#include "ControlStrings.h"
#include "ControllerStrings.h"
#include "CQKApplicationAutosaveController.h"
#include "DialogStrings.h"
#include "AppDialogStrings.h"
#include "MapDialogStrings.h"
#include "FormatWindowStrings.h"
#include "TaskLinkWindowStrings.h"
#include "DocumentFormatStrings.h"
#include "DocumentStrings.h"
#include "FormatManagerStrings.h"
#include "IQKAppProperty.h"
#include "IQKStringManager.h"
#include "ClipboardFormats.h"
#include "KQCommandTable.h"
#include "KQToolbarItems.h"
#include "KQDesktopApplication.h"
#include "EnchantSpellChecker.h"
#include "ExportStrings.h"
#include "ToolsStrings.h"
#include "ExportWindowStrings.h"
#include "IPodStrings.h"
#include "KQTextViewRichTextService.h"
#include "SpellingUnderline.h"
#include "KQDocumentSpelling.h"
#include "KQSpellAsYouType.h"
#include "LinkStrings.h"
#include "PanelStrings.h"
#include "KQMailArchive.h"
#include "KQPlannerHandOver.h"
#include "MessageBox.h"
#include "NestedLoop.h"
#include "NumberedStrings.h"
#include "PrintStrings.h"
#include "Utf16Text.h"
#include "OutsideStrings.h"
#include "FontPanelStrings.h"
#include "WindowStrings.h"

namespace {

constexpr int kNoDisplay = 1;

void RegisterStrings()
{
    IQKStringManager& strings = IQKStringManager::GetInstance();
    RegisterNumberedStrings(strings);
    RegisterFormatManagerStrings(strings);
    RegisterControllerStrings(strings);
    RegisterDocumentFormatStrings(strings);
    RegisterPrintStrings(strings);
    RegisterDocumentStrings(strings);
    RegisterApplicationStrings(strings);
    RegisterCommandStrings(strings);
    RegisterToolbarStrings(strings);
    RegisterWindowStrings(strings);
    RegisterOutsideStrings(strings);
    RegisterFontPanelStrings(strings);
    RegisterDialogStrings(strings);
    RegisterPanelStrings(strings);
    RegisterLinkStrings(strings);
    RegisterMapDialogStrings(strings);
    RegisterAppDialogStrings(strings);
    RegisterFormatWindowStrings(strings);
    RegisterTaskLinkWindowStrings(strings);
    RegisterExportStrings(strings);
    RegisterToolsStrings(strings);
    RegisterExportWindowStrings(strings);
    RegisterIPodStrings(strings);
    RegisterControlStrings(strings);
    RegisterBrainstormStrings(strings);
    RegisterClipartStrings(strings);
}

std::wstring ButtonTitle(platform::gtk::EMessageButton button)
{
    using platform::gtk::EMessageButton;
    switch (button) {
    case EMessageButton::OK: return WindowString(EWindowString::ButtonOK);
    case EMessageButton::Yes: return WindowString(EWindowString::ButtonYes);
    case EMessageButton::Save: return WindowString(EWindowString::ButtonSave);
    case EMessageButton::Cancel: return WindowString(EWindowString::ButtonCancel);
    case EMessageButton::DontSave: return WindowString(EWindowString::ButtonDontSave);
    case EMessageButton::No: return WindowString(EWindowString::ButtonNo);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    if (!gtk_init_check()) {
        std::fprintf(stderr, "%s\n", platform::text::WideToUtf8(WindowString(EWindowString::NoDisplay)).c_str());
        return kNoDisplay;
    }
    std::vector<std::string> files(argv + 1, argv + argc);

    IQKAppProperty::AddPropertyType(aptApplication, L"Plenvaro ZENTRIX 5 Pro");
    RegisterStrings();
    RegisterClipboardFormats();
    // Attachments of mails sent at an earlier start.
    KQClearOldMailFolders();
    // Plans handed to a planner at an earlier start.
    KQClearOldPlannerCopies();
    KQTextViewRichTextService::RegisterFactory();
    CKQDStateStrategyFactory::Install();
    platform::gtk::SetMessageButtonTitles(&ButtonTitle);

    int status = 0;
    {
        CKQApplication model;
        model.Init();
        // A clipart load ends on the manager's worker: the main loop tells
        // the browsers.
        model.GetClipartManager().SetMainLoopWaker([manager = &model.GetClipartManager()] {
            g_idle_add(
                [](gpointer data) -> gboolean {
                    static_cast<CKQClipartManager*>(data)->DeliverLoadNotifications();
                    return G_SOURCE_REMOVE;
                },
                manager);
        });
        CQKApplicationAutosaveController::GetSharedApplicationAutosaveController().SetTickGuard(
            &platform::gtk::NestedLoop::MayEnterModel);
        // Words are checked as they are typed, in the interface language's
        // dictionary; without one, editors have no underline.
        std::unique_ptr<EnchantSpellChecker> const spelling = EnchantSpellChecker::ForInterfaceLanguage();
        if (spelling != nullptr)
            KQTextViewRichTextService::SetTextViewHook([checker = spelling.get()](Gtk::TextView& view) {
                if (KQSpellAsYouType::IsOn())
                    SpellingUnderline::Attach(view, *checker);
            });
        // The pages' spelling checks ask the same dictionary.
        KQDocumentSpelling::SetDictionary(spelling.get());
        KQDesktopApplication application(model, std::move(files));
        status = application.Run();
        KQDocumentSpelling::SetDictionary(nullptr);
        KQTextViewRichTextService::SetTextViewHook({});
    }
    IQKAppProperty::RemovePropertyType(aptApplication);
    return status;
}
