#pragma once
// The export wizard bound to an open document: the document's facts, its
// writers by format code, the page view controller's pictures, the iPod
// exports through the script host, and the written files opened by the
// desktop's default handler. What needs a window (asking, telling, the
// calendar chooser) comes in as functions, so the whole road runs and is
// tested without a display.

#include <functional>
#include <string>

#include "IKQExportWizardHost.h"
#include "IPodStrings.h"

class CKQImExportDlgController;
class CKQOpenDocument;
class CKQVozuDevViewController;
class CQKDialogFactory;
namespace platform::desktop {
class DesktopLauncher;
class ScriptHost;
}  // namespace platform::desktop

class KQDocumentExportWizardHost final : public IKQExportWizardHost {
public:
    // Our own desktop entry: a file it opens is not opened again.
    static constexpr char const* kOwnDesktopEntry = "org.ventomap.Ventomap.desktop";

    struct Services {
        // The iPod hooks; without one the iPod exports tell that their
        // scripts did not load.
        platform::desktop::ScriptHost* scripts = nullptr;
        // Asks and tells the user (text, caption, buttons) → button.
        KQIPodAlert alert;
        // "The file could not be saved!"
        std::function<void()> tellSaveFailed;
        // A completed name's file exists: true replaces it. None keeps
        // the file (nothing is exported).
        std::function<bool(std::wstring const&)> askReplace;
        // The calendar page's export with the chooser's choice.
        std::function<void()> exportToCalendar;
        // Opens written files; none opens nothing.
        platform::desktop::DesktopLauncher* launcher = nullptr;
        // The name the window shows for the document; the file's name, or
        // "Untitled", without one.
        std::function<std::wstring()> displayName;
    };

    // The document, the page view controller of the window (may be null:
    // no pictures then) and the application's dialogs (4, 21, 22 and the
    // option data of the other kinds) outlive the host.
    KQDocumentExportWizardHost(CKQOpenDocument& document, CKQVozuDevViewController* page, CQKDialogFactory& dialogs,
                               Services services);

    std::wstring DocumentPath() const override;
    std::wstring DocumentDisplayName() const override;
    int PageCount() const override;
    void PrepareExportGraphicFileData() override;
    void PrepareRTFOutline() override;
    std::wstring Author() const override;
    std::wstring Email() const override;
    void SetAuthorAndEmail(std::wstring const& author, std::wstring const& email) override;
    int SaveInFormat(std::wstring const& path, int formatCode) override;
    int ExportGraphicFile() override;
    void ExportToCalendar() override;
    void ExportMap2iPod(int road, std::wstring const& folder) override;
    int Export2iPod() override;
    bool OpensWithThisProgram(std::wstring const& path) override;
    bool OpenFile(std::wstring const& path) override;
    void TellSaveFailed() override;
    bool AskReplace(std::wstring const& path) override;

private:
    void Tell(std::wstring const& text) const;
    // Dialog 4: the picture options the wizard fills and the page view
    // controller reads; null when it is not registered.
    CKQImExportDlgController* PictureDialog() const;

    CKQOpenDocument& m_document;
    CKQVozuDevViewController* m_page;
    CQKDialogFactory& m_dialogs;
    Services m_services;
};
