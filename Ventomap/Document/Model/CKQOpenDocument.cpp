/*
 * Forwards each open, import, save and export request to the one document object held here and
 * turns its answer into a result plus a reason text. Readers answer nonzero for success and go
 * through Read, writers answer 0 for success and go through Written, so the two must not be
 * swapped. A native load also records its error code, which decides whether a later salvage is
 * attempted. Project imports and the salvage run through ReadKernelAlone, which replaces the
 * document object after a failure, so a reference from GetDocument does not outlive such a call.
 */
#include "CKQOpenDocument.h"

#include "CKQDocument.h"
#include "DocumentStrings.h"

namespace kq_open_document {

std::unique_ptr<CKQDocument> NewInitializedDocument(CKQOpenDocument::ControllerMaker const& makeController)
{
    // An empty maker is allowed: the document then gets a null controller.
    auto document = std::make_unique<CKQDocument>(makeController ? makeController() : nullptr);
    if (!document->Initialize())
        return nullptr;
    return document;
}

std::wstring LoadFailureText(CKQDocument::ELoadError error)
{
    switch (error) {
    case CKQDocument::ELoadError::Unreadable:
        return L"The file could not be read.";
    case CKQDocument::ELoadError::NotNative:
        return L"The file is not a map document.";
    case CKQDocument::ELoadError::Newer:
        return L"The file was written by a later version.";
    case CKQDocument::ELoadError::Damaged:
        return L"The file is damaged.";
    // None still gets the general text below, so a reader that answers 0 without setting an error
    // is reported with a reason.
    case CKQDocument::ELoadError::None:
        break;
    }
    return L"The file could not be read.";
}

constexpr wchar_t const* kNotWritten = L"The file could not be written; the previous file is kept.";
constexpr wchar_t const* kForeignNotRead =
    L"The file could not be read: its reader is missing or did not understand it.";
constexpr wchar_t const* kNoReaderYet = L"Files of this format cannot be opened yet.";
constexpr wchar_t const* kNoFreshDocument = L"No document could be made to restore the file into.";

}  // namespace kq_open_document

CKQOpenDocument::CKQOpenDocument(ControllerMaker makeController) : m_makeController(std::move(makeController))
{
    m_pDocument = kq_open_document::NewInitializedDocument(m_makeController);
    // When initialising fails, an uninitialised document takes its place, because GetDocument
    // dereferences the pointer without a check. The maker is called a second time here, as its
    // first controller went with the discarded document.
    if (m_pDocument == nullptr)
        m_pDocument = std::make_unique<CKQDocument>(m_makeController ? m_makeController() : nullptr);
}

CKQOpenDocument::~CKQOpenDocument() = default;

int CKQOpenDocument::Read(int result, std::wstring const& failure)
{
    // The failure text is passed in on success too and dropped here, so callers need not test the
    // result first.
    m_strLastError = result != 0 ? std::wstring() : failure;
    return result;
}

int CKQOpenDocument::Written(int result, std::wstring const& failure)
{
    m_strLastError = result == 0 ? std::wstring() : failure;
    return result;
}

int CKQOpenDocument::NotReadable()
{
    return Read(0, kq_open_document::kNoReaderYet);
}

int CKQOpenDocument::DoLoadDocument(const std::wstring& path, int& newer)
{
    // A reader that throws has met a file it could not make sense of.
    m_nLastLoadError = static_cast<int>(CKQDocument::ELoadError::Damaged);
    // The result is kept in a local so that GetLoadError is asked after the load; inside one
    // argument list the order would be unspecified.
    int const result = m_pDocument->DoLoadDocument(path, newer);
    m_nLastLoadError = static_cast<int>(m_pDocument->GetLoadError());
    return Read(result, kq_open_document::LoadFailureText(m_pDocument->GetLoadError()));
}

bool CKQOpenDocument::RenewDocument()
{
    // The new document is complete before the old one is released, so a failure here leaves the
    // current document in place.
    std::unique_ptr<CKQDocument> fresh = kq_open_document::NewInitializedDocument(m_makeController);
    if (fresh == nullptr) {
        m_strLastError = kq_open_document::kNoFreshDocument;
        return false;
    }
    m_pDocument = std::move(fresh);
    return true;
}

int CKQOpenDocument::TryLoadDocumentByKernel(const std::wstring& path)
{
    auto const loadError = static_cast<CKQDocument::ELoadError>(m_nLastLoadError);
    // A file that was no damaged map to begin with is not salvaged: the
    // native reader's reason stands.
    if (loadError != CKQDocument::ELoadError::Damaged && loadError != CKQDocument::ELoadError::None)
        return Read(0, kq_open_document::LoadFailureText(loadError));
    // None passes the test above as well, so a salvage can run when no native read has recorded an
    // error.
    return ReadKernelAlone([&] { return m_pDocument->TryLoadDocumentByKernel(path); });
}

int CKQOpenDocument::ReadKernelAlone(std::function<int()> const& read)
{
    int const result = read();
    // Copied by value, since RenewDocument destroys the document that gave the text. Read comes
    // last, so the reader's reason is the one that remains, even over a text set by RenewDocument.
    std::wstring const failure = m_pDocument->GetImportFailure();
    // A read that stopped in the middle may have left part of the file:
    // the document opened is a fresh one.
    if (result == 0)
        RenewDocument();
    return Read(result, failure);
}

int CKQOpenDocument::DoImportVozuDevOld(const std::wstring& path)
{
    // A failed import through this path keeps the current document object, unlike one through
    // ReadKernelAlone.
    return Read(m_pDocument->DoImportVozuDevOld(path), kq_open_document::kForeignNotRead);
}

int CKQOpenDocument::DoImportMindManager(const std::wstring& path)
{
    return Read(m_pDocument->DoImportMindManager(path), kq_open_document::kForeignNotRead);
}

int CKQOpenDocument::DoImportCorvanProject(const std::wstring& path)
{
    return DoImportWQProject(path);
}

int CKQOpenDocument::DoImportWQProject(const std::wstring& path)
{
    return ReadKernelAlone([&] { return m_pDocument->DoImportWQProject(path); });
}

int CKQOpenDocument::DoImportMSProject(const std::wstring& path)
{
    return ReadKernelAlone([&] { return m_pDocument->DoImportMSProject(path); });
}

int CKQOpenDocument::DoImportOPML(const std::wstring& path)
{
    int const result = m_pDocument->DoImportOPML(path);
    std::wstring const& failure = m_pDocument->GetImportFailure();
    // The importer's own reason comes first; the load error's text is used only when that reason
    // is empty.
    return Read(result, failure.empty() ? kq_open_document::LoadFailureText(m_pDocument->GetLoadError()) : failure);
}

int CKQOpenDocument::DoImportOutline(const std::wstring& path, int kind)
{
    int const result = m_pDocument->DoImportOutline(path, kind);
    return Read(result, kq_open_document::LoadFailureText(m_pDocument->GetLoadError()));
}

int CKQOpenDocument::GetImportOutlineType()
{
    return 0;
}

int CKQOpenDocument::DoSaveDocument(const std::wstring& path, const std::wstring& savePath)
{
    int const result = m_pDocument->DoSaveDocument(path, savePath);
    // Asked after the save, because the reason belongs to the attempt just made. Only a read-only
    // file has its own text; other failures share the general one.
    bool const readOnly = m_pDocument->GetSaveFailure() == CQKDocument::ESaveFailure::ReadOnly;
    return Written(result, readOnly ? DocumentString(EDocumentString::FileIsReadOnly) : kq_open_document::kNotWritten);
}

int CKQOpenDocument::DoExportMSProject(const std::wstring& path)
{
    return Written(m_pDocument->DoExportMSProject(path), kq_open_document::kNotWritten);
}

int CKQOpenDocument::DoExportOutline(const std::wstring& path)
{
    return Written(m_pDocument->DoExportOutline(path), kq_open_document::kNotWritten);
}

int CKQOpenDocument::SaveRTFOutline(const std::wstring& path)
{
    return Written(m_pDocument->SaveRTFOutline(path), kq_open_document::kNotWritten);
}

int CKQOpenDocument::DoExportWebPage(const std::wstring& path, int kind)
{
    return Written(m_pDocument->DoExportWebPage(path, kind), kq_open_document::kNotWritten);
}

int CKQOpenDocument::DoExportPDF(const std::wstring& path)
{
    return Written(m_pDocument->DoExportPDF(path), kq_open_document::kNotWritten);
}

int CKQOpenDocument::DoExportMSPowerPoint(const std::wstring& path)
{
    return Written(m_pDocument->DoExportMSPowerPoint(path), kq_open_document::kNotWritten);
}

int CKQOpenDocument::DoExportOPML(const std::wstring& path)
{
    return Written(m_pDocument->DoExportOPML(path), kq_open_document::kNotWritten);
}
