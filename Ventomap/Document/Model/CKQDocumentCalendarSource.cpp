/*
 * Answers the calendar export from the kernel and progress interface of a document held only by
 * reference, so the document must outlive this object.
 */
#include "CKQDocumentCalendarSource.h"

#include "CKQDocument.h"
#include "CKQKernelOutlineDocument.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"

IteratorT<IKJProject*> CKQDocumentCalendarSource::CreatePageIterator()
{
    return CKQKernelOutlineDocument(m_document.GetKernel()).CreatePageIterator();
}

IKQBranchManager* CKQDocumentCalendarSource::GetBranchManager() { return KQBranchManagerOf(m_document.GetKernel()); }

void* CKQDocumentCalendarSource::GetProgressIFace() { return m_document.GetProgressIFace(); }
