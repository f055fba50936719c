/*
 * Carries out the export wizard's requests on the open document by passing each one to the
 * document, the page view controller or a dialog of the factory. Picture options travel through a
 * shared dialog: PrepareExportGraphicFileData has the page fill it, and ExportGraphicFile reads
 * the data of that same dialog. Services that need a window or a desktop are optional, and each
 * use tests for them first. Author and Email read the same two document properties that
 * SetAuthorAndEmail writes. Return values differ in sense: ExportGraphicFile gives 1 when it
 * cannot start, while Export2iPod gives 0.
 */
#include "KQDocumentExportWizardHost.h"

#include <filesystem>

#include "CKQDocument.h"
#include "CKQExport2iPodDlgController.h"
#include "CKQExportMap2iPodDlgController.h"
#include "CKQExportMap2iPodDlgData.h"
#include "CKQImExportDlgController.h"
#include "CKQImExportDlgData.h"
#include "CKQKernelOutlineDocument.h"
#include "CKQOpenDocument.h"
#include "CKQVozuDevViewController.h"
#include "CQKDialogFactory.h"
#include "DesktopLauncher.h"
#include "FileUri.h"
#include "IQKKernelProperty.h"
#include "KQDocumentFormats.h"
#include "KQDocumentKernel.h"
#include "KQIPodPictureExport.h"
#include "ScriptHost.h"
#include "Utf16Text.h"

namespace {

// Reading through GetTextProperty and writing through SetPropertyValue use these same ids, so a
// changed text is found again by the next read.
constexpr int kAuthorProperty = 290;
constexpr int kEmailProperty = 291;
// The iPod pictures: the whole picture fits the screen size, drawn the
// right way up for a picture file.
constexpr double kAnyFactor = -1.0;
constexpr bool kFlip = true;

// Stands in when the services bring no script host, so that the picture exporter can be given a
// reference in either case.
platform::desktop::ScriptHost& NoHooks()
{
    // Built once, on the first call, and kept until the program ends; the returned reference
    // therefore stays valid after the function returns.
    static std::unique_ptr<platform::desktop::ScriptHost> const none = platform::desktop::ScriptHost::CreateHooks({});
    return *none;
}

}  // namespace

KQDocumentExportWizardHost::KQDocumentExportWizardHost(CKQOpenDocument& document, CKQVozuDevViewController* page,
                                                       CQKDialogFactory& dialogs, Services services)
    : m_document(document), m_page(page), m_dialogs(dialogs), m_services(std::move(services))
{
}

std::wstring KQDocumentExportWizardHost::DocumentPath() const
{
    // A null name has to be caught here, because a std::wstring must not be built from a null
    // pointer.
    wchar_t const* path = m_document.GetDocument().GetFileName();
    return path != nullptr ? std::wstring(path) : std::wstring();
}

std::wstring KQDocumentExportWizardHost::DocumentDisplayName() const
{
    // A given displayName function wins even when it returns an empty text. Without it the last
    // part of the path is shown with its extension: "/maps/Plan.txt" gives "Plan.txt".
    if (m_services.displayName)
        return m_services.displayName();
    std::wstring const path = DocumentPath();
    return path.empty() ? std::wstring(L"Untitled") : std::filesystem::path(path).filename().wstring();
}

int KQDocumentExportWizardHost::PageCount() const
{
    return m_document.GetDocument().GetPageCount();
}

CKQImExportDlgController* KQDocumentExportWizardHost::PictureDialog() const
{
    // The cast gives null both for an unregistered dialog and for one of another type, so callers
    // have to test the result.
    return dynamic_cast<CKQImExportDlgController*>(m_dialogs.GetDlgController(CKQImExportDlgController::kDialogID));
}

void KQDocumentExportWizardHost::PrepareExportGraphicFileData()
{
    CKQImExportDlgController* dialog = PictureDialog();
    if (m_page != nullptr && dialog != nullptr)
        m_page->PrepareExportGraphicFileData(*dialog);
}

void KQDocumentExportWizardHost::PrepareRTFOutline()
{
    m_document.GetDocument().PrepareRTFOutline();
}

std::wstring KQDocumentExportWizardHost::Author() const
{
    return m_document.GetDocument().GetTextProperty(kAuthorProperty);
}

std::wstring KQDocumentExportWizardHost::Email() const
{
    return m_document.GetDocument().GetTextProperty(kEmailProperty);
}

// A changed text goes into the document's information at once, as the
// document properties dialog writes it: it stays with the document whether
// or not the export is carried out. An unchanged one leaves the document
// unmodified.
void KQDocumentExportWizardHost::SetAuthorAndEmail(std::wstring const& author, std::wstring const& email)
{
    // Compares each text with the stored one and writes only those that differ. With the same
    // author and a new e-mail, just property 291 is set, and the document is marked modified once.
    CKQDocument& document = m_document.GetDocument();
    IQKKernelProperty* properties = KQPropertiesOf(document.GetKernel());
    if (properties == nullptr)
        return;
    bool changed = false;
    // The pairs hold pointers to the caller's strings, so the list copies neither text; both
    // strings outlive the loop.
    for (auto const& [id, text] : {std::pair{kAuthorProperty, &author}, std::pair{kEmailProperty, &email}}) {
        if (document.GetTextProperty(id) == *text)
            continue;
        properties->SetPropertyValue(id, *text);
        changed = true;
    }
    if (changed)
        document.SetModified(true);
}

int KQDocumentExportWizardHost::SaveInFormat(std::wstring const& path, int formatCode)
{
    return SaveDocumentOfFormat(&m_document, path, formatCode, path).result;
}

int KQDocumentExportWizardHost::ExportGraphicFile()
{
    // The dialog is looked up again on each call and not kept from the preparing call. A missing
    // page, dialog or option data ends in 1, since 0 would count as written.
    CKQImExportDlgController const* dialog = PictureDialog();
    CKQImExportDlgData const* options = dialog != nullptr ? dialog->GetImExportData() : nullptr;
    if (m_page == nullptr || options == nullptr)
        return 1;
    return m_page->DoExportGraphicFile(*options, m_document.GetDocument().GetViewManager());
}

void KQDocumentExportWizardHost::ExportToCalendar()
{
    // Calling an empty std::function throws, so a host without a calendar chooser does nothing
    // here.
    if (m_services.exportToCalendar)
        m_services.exportToCalendar();
}

void KQDocumentExportWizardHost::ExportMap2iPod(int road, std::wstring const& folder)
{
    // Without the dialog or its data the call returns silently, unlike Export2iPod, which tells
    // the user.
    auto* dialog = dynamic_cast<CKQExportMap2iPodDlgController*>(
        m_dialogs.GetDlgController(CKQExportMap2iPodDlgController::kDialogID));
    CKQExportMap2iPodDlgData const* options = dialog != nullptr ? dialog->GetMap2iPodData() : nullptr;
    if (options == nullptr)
        return;
    CKQDocument& document = m_document.GetDocument();
    // Draws the pages on demand for the size the exporter asks for: 320 by 240 becomes the area
    // {0.0, 0.0, 320.0, 240.0}. The consumer is handed on unchanged, and the document's result
    // goes back to the exporter.
    auto pictures = [&document](int width, int height, KQIPodPictureExport::Consumer const& consumer) {
        return document.ForEachPageContextForExport({0.0, 0.0, double(width), double(height)}, kAnyFactor, kFlip,
                                                    consumer);
    };
    auto writer = [](std::wstring const& path, GYBMContext* picture) {
        return CKQVozuDevViewController::SaveGraphicFile(path, picture, false);
    };
    platform::desktop::ScriptHost& scripts = m_services.scripts != nullptr ? *m_services.scripts : NoHooks();
    KQIPodPictureExport exporter(scripts, m_services.alert, pictures, writer);
    // The cast checks nothing, so the caller must pass a number that is a value of Road.
    exporter.Export(*options, static_cast<KQIPodPictureExport::Road>(road), folder);
}

int KQDocumentExportWizardHost::Export2iPod()
{
    auto* dialog =
        dynamic_cast<CKQExport2iPodDlgController*>(m_dialogs.GetDlgController(CKQExport2iPodDlgController::kDialogID));
    if (dialog == nullptr) {
        Tell(IPodString(EIPodString::ScriptNotLoaded, L"CopyTextNotes"));
        return 0;
    }
    // The outline is a local object that the dialog only borrows. It has to be set before the
    // export and taken away before this function returns, or the dialog would keep a pointer to a
    // destroyed object.
    CKQKernelOutlineDocument pages(m_document.GetDocument().GetKernel());
    dialog->SetDocument(&pages);
    int const sent = dialog->Export2iPod();
    dialog->SetDocument(nullptr);
    return sent;
}

bool KQDocumentExportWizardHost::OpensWithThisProgram(std::wstring const& path)
{
    // Without a launcher the answer is false, so the file does not count as this program's own;
    // OpenFile then also returns false.
    return m_services.launcher != nullptr &&
           m_services.launcher->DefaultHandlerOf(platform::text::WideToUtf8(path)) == kOwnDesktopEntry;
}

bool KQDocumentExportWizardHost::OpenFile(std::wstring const& path)
{
    if (m_services.launcher == nullptr)
        return false;
    // A path that cannot be turned into a URI gives false, and the launcher is not called.
    std::optional<std::string> const uri = platform::desktop::FileUriOfPath(platform::text::WideToUtf8(path));
    return uri.has_value() && m_services.launcher->OpenUri(*uri);
}

void KQDocumentExportWizardHost::TellSaveFailed()
{
    if (m_services.tellSaveFailed)
        m_services.tellSaveFailed();
}

bool KQDocumentExportWizardHost::AskReplace(std::wstring const& path)
{
    return m_services.askReplace && m_services.askReplace(path);
}

void KQDocumentExportWizardHost::Tell(std::wstring const& text) const
{
    if (m_services.alert)
        m_services.alert(text, IPodString(EIPodString::Caption), kAlertOK);
}
