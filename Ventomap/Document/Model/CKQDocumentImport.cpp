// The document's imports that read another format into new pages: the
// text outline and OPML.

#include "CKQDocument.h"

#include <cctype>

#include "CKQOPMLImport.h"
#include "CKQVozuDevViewController.h"
#include "CQKStateUndoManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IQKKernel.h"
#include "IQKKernelProperty.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KQImportHistory.h"
#include "KQOPMLFile.h"
#include "KQTextOutlineImport.h"
#include "Utf16Text.h"

namespace kq_document_import {

constexpr int kAutoNumberingProperty = 304;
constexpr int kTitleProperty = 288;
constexpr int kAuthorProperty = 290;
constexpr int kNumberedOutline = 1;
// Deep enough for any page: the style reaches every level.
constexpr int kEveryLevel = 100000;

std::wstring ReadFailure(SKQOPMLReadResult const& read)
{
    if (read.line <= 0)
        return L"The file could not be read.";
    std::string message = read.message;
    // The cast is needed because isspace is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back())))
        message.pop_back();
    return L"The file is not well-formed XML (line " + std::to_wstring(read.line) + L": " +
           platform::text::Utf8ToWide(message).value_or(L"?") + L").";
}

}  // namespace kq_document_import

// Success depends on whether the optional holds a list, not on its length: an empty list of pages
// still returns 1.
int CKQDocument::DoImportOutline(std::wstring const& path, int outlineType)
{
    std::optional<std::vector<IKJProject*>> pages;
    {
        KQImportHistory const history(m_pUndo);
        pages = KQImportTextOutline(m_pKernel.get(), path, outlineType);
        if (pages) {
            // Must precede FinishImportedPage, which looks up the page's controller and returns
            // without styling or arranging when there is none.
            ConnectPages();
            for (IKJProject* page : *pages)
                FinishImportedPage(page);
            if (IQKKernelProperty* properties = KQPropertiesOf(m_pKernel.get())) {
                m_pKernel->BeginUpdate();
                // Written for every outline type: type 1 turns numbering on, any other type turns
                // it off.
                properties->SetPropertyValue(kq_document_import::kAutoNumberingProperty,
                                             outlineType == kq_document_import::kNumberedOutline);
                m_pKernel->EndUpdate();
            }
        }
    }
    m_eLoadError = pages ? ELoadError::None : ELoadError::Unreadable;
    return pages ? 1 : 0;
}

// Applies the master style to the whole page with repositioning in mode 0 and thumbnail updates
// held back, then arranges the branches once and draws the thumbnail once.
void CKQDocument::FinishImportedPage(IKJProject* page)
{
    CKQBranchManager* branches = KQBranchManagerOf(m_pKernel.get());
    CKQVozuDevViewController* controller = GetPageController(page);
    IKQBranchPos* central = branches != nullptr ? branches->FindMainIdea(page) : nullptr;
    if (controller == nullptr || central == nullptr || central->GetBranch() == nullptr)
        return;
    // Remembered so that a caller who had already switched thumbnail updates off finds them still
    // off afterwards.
    bool const thumbnailsWereOff = controller->IsNotUpdateThumbnail();
    controller->SetNotUpdateThumbnail(true);
    // The call returns the previous mode, which is put back before ArrangeBranches so that the
    // arrangement runs under the document's own mode.
    int const mode = branches->SetRepositionMode(0);
    controller->UpdateBranchPosMasterStyle(central, false, kq_document_import::kEveryLevel);
    branches->SetRepositionMode(mode);
    branches->ArrangeBranches(central, 0, central->GetBranch()->GetSubtopicOrder());
    // Restored before the update below, so that UpdateThumbnail runs under the caller's setting
    // and not under the temporary one.
    controller->SetNotUpdateThumbnail(thumbnailsWereOff);
    controller->UpdateThumbnail();
}

int CKQDocument::DoImportOPML(std::wstring const& path)
{
    // The file is read whole before anything is made: a file that breaks
    // off adds nothing.
    SKQOPMLReadResult const read = KQReadOPMLFile(path);
    // Cleared on a successful read, so no message from an earlier import lingers.
    m_strImportFailure = read.tree ? std::wstring() : kq_document_import::ReadFailure(read);
    IKJProject* page = nullptr;
    if (read.tree) {
        KQImportHistory const history(m_pUndo);
        page = CKQOPMLImport(m_pKernel.get()).Import(*read.tree);
        if (page != nullptr) {
            ConnectPages();
            FinishImportedPage(page);
            if (IQKKernelProperty* properties = KQPropertiesOf(m_pKernel.get())) {
                m_pKernel->BeginUpdate();
                // Title and owner go into the same properties, 288 and 290, that DoExportOPML
                // reads, so they survive an export and re-import. They are set only once a page
                // exists; a failed import leaves the document's own values in place.
                properties->SetPropertyValue(kq_document_import::kTitleProperty, read.tree->title);
                properties->SetPropertyValue(kq_document_import::kAuthorProperty, read.tree->ownerName);
                m_pKernel->EndUpdate();
            }
        }
    }
    m_eLoadError = page != nullptr ? ELoadError::None : ELoadError::Unreadable;
    return page != nullptr ? 1 : 0;
}
