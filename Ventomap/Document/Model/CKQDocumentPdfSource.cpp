/*
 * Answers the PDF export from a document held by reference and keeps no copy of its own: each call
 * goes back to the document's kernel or page controllers, so the document must outlive this
 * object.
 */
#include "CKQDocumentPdfSource.h"

#include "CKQDocument.h"
#include "CKQKernelOutlineDocument.h"
#include "CKQVozuDevViewController.h"
#include "CQKVariant.h"
#include "IQKKernelProperty.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"

namespace kq_document_pdf_source {
constexpr int kAuthorProperty = 290;
}

IteratorT<IKJProject*> CKQDocumentPdfSource::CreatePageIterator()
{
    return CKQKernelOutlineDocument(m_document.GetKernel()).CreatePageIterator();
}

CKQVozuDevDrawManager* CKQDocumentPdfSource::GetPageDrawManager(IKJProject* page)
{
    // Null for a page without a controller; the caller has to check.
    CKQVozuDevViewController* controller = m_document.GetPageController(page);
    return controller != nullptr ? controller->GetVozuDevDrawManager() : nullptr;
}

IKQBranchManager* CKQDocumentPdfSource::GetBranchManager()
{
    return KQBranchManagerOf(m_document.GetKernel());
}

std::wstring CKQDocumentPdfSource::GetAuthor()
{
    IQKKernelProperty* properties = KQPropertiesOf(m_document.GetKernel());
    // No property set, no such property and no text all end as an empty string.
    CQKVariant* value =
        properties != nullptr ? properties->GetProperty(kq_document_pdf_source::kAuthorProperty) : nullptr;
    wchar_t const* text = value != nullptr ? value->AsText() : nullptr;
    return text != nullptr ? std::wstring(text) : std::wstring();
}
