/*
 * Ties one document object to its file path, its window and the routines that read and write it.
 * SetCanonicalPath stores the path and passes it to the document, and DisplayName and SaveTemplate
 * work from the stored copy. SaveAs and SaveTemplate share Write and differ in which path the
 * document has afterwards. SetSharedProgress affects only documents constructed after it, because
 * the constructor reads the pointer once.
 */
#include "KQPlatformDocument.h"

#include "CKQDocument.h"
#include "KQDocumentController.h"
#include "KQDocumentFormats.h"
#include "KQSaveTarget.h"
#include "KQDocumentWindow.h"
#include "WindowStrings.h"

namespace kq_platform_document {

// The first topic's place on a new page.
constexpr double kNewPageTopic = 250.0;

// Returns a reference to the static pointer, so the setter can assign through it.
IKQDlgProgress*& SharedProgress()
{
    static IKQDlgProgress* progress = nullptr;
    return progress;
}

}  // namespace kq_platform_document

KQPlatformDocument::KQPlatformDocument()
    : m_open([] { return new KQDocumentController; }), m_untitledName(WindowString(EWindowString::Untitled))
{
    Document().SetProgressDialog(kq_platform_document::SharedProgress());
}

void KQPlatformDocument::SetSharedProgress(IKQDlgProgress* progress)
{
    kq_platform_document::SharedProgress() = progress;
}

KQPlatformDocument::~KQPlatformDocument()
{
    m_window.reset();
}

KQDocumentController* KQPlatformDocument::Controller() const
{
    return dynamic_cast<KQDocumentController*>(Document().GetController());
}

bool KQPlatformDocument::MakeNewMap()
{
    CKQDocument& document = Document();
    // The topic is placed at (250, 250); if no page can be made, the modified flag is left as it
    // was.
    if (document.AddPage(TQKPoint<double>(kq_platform_document::kNewPageTopic, kq_platform_document::kNewPageTopic)) ==
        nullptr)
        return false;
    // A new map starts with nothing to undo and nothing to save.
    document.SetModified(false);
    return true;
}

void KQPlatformDocument::SetCanonicalPath(std::wstring path)
{
    m_canonicalPath = std::move(path);
    // Untitled is passed on as a null pointer, not as an empty string.
    Document().SetPathFileName(m_canonicalPath.empty() ? nullptr : m_canonicalPath.c_str());
}

std::wstring KQPlatformDocument::DisplayName() const
{
    if (m_canonicalPath.empty())
        return m_untitledName;
    std::size_t const slash = m_canonicalPath.find_last_of(L'/');
    std::wstring name = slash == std::wstring::npos ? m_canonicalPath : m_canonicalPath.substr(slash + 1);
    // For a file named trip.v2.wqzv only the last extension goes, giving trip.v2; a name whose
    // only dot comes first, such as .wqzv, is kept whole.
    if (std::size_t const dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return name;
}

bool KQPlatformDocument::Write(std::wstring const& path, std::wstring& reason)
{
    SKQSaveOutcome const outcome = WriteDocumentToFile(&m_open, path, path);
    // Zero means success when writing, while in ReadAgain a result of zero means failure.
    if (outcome.result == 0)
        return true;
    std::wstring const writerReason = outcome.noWriter ? L"Maps are saved as .wqzv files and templates as .wqmt files."
                                                       : m_open.GetLastError();
    reason = SaveFailureReason(path, writerReason);
    return false;
}

bool KQPlatformDocument::SaveAs(std::wstring const& path, std::wstring& reason)
{
    if (!Write(path, reason))
        return false;
    SetCanonicalPath(path);
    return true;
}

bool KQPlatformDocument::SaveTemplate(std::wstring const& path, std::wstring& reason)
{
    if (!Write(path, reason))
        return false;
    // The writer took the template as the document's file: it goes back to
    // its own, and the document differs from that file again.
    Document().SetDocumentPath(m_canonicalPath);
    // The parameter is a copy, so handing the member to its own setter keeps its value.
    SetCanonicalPath(m_canonicalPath);
    Document().SetModified(true);
    return true;
}

std::unique_ptr<KQPlatformDocument> KQPlatformDocument::ReadAgain(std::wstring const& path, std::wstring& reason)
{
    auto document = std::make_unique<KQPlatformDocument>();
    SKQOpenOutcome const opened = ReadDocumentFromFile(&document->Open(), path);
    // A salvage is no revert: only the file read whole replaces the edits.
    if (opened.result == 0 || !opened.takesFilePath) {
        // The error text is fetched from the fresh document before the return destroys it.
        reason = document->Open().GetLastError();
        return nullptr;
    }
    document->SetCanonicalPath(path);
    return document;
}

KQDocumentWindow& KQPlatformDocument::MakeWindow()
{
    // Later calls return the same window until CloseWindow drops it.
    if (!m_window)
        m_window = std::make_unique<KQDocumentWindow>(*this);
    return *m_window;
}

void KQPlatformDocument::CloseWindow()
{
    m_window.reset();
}
