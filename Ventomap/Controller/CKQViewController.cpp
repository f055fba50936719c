/*
 * Binds a controller to its document; it hears kernel events only after Initialize, which does
 * nothing when the document or kernel is null.
 */
#include "CKQViewController.h"

#include "CQKEventManagerT.h"
#include "IKQPageDocument.h"
#include "IQKKernel.h"

CKQViewController::CKQViewController(IKQPageDocument* document, CQKStateUndoManager* /*undoManager*/)
    : m_pDocument(document)
{
}

void CKQViewController::Initialize(bool /*loading*/)
{
    IQKKernel* kernel = m_pDocument != nullptr ? m_pDocument->GetKernel() : nullptr;
    if (kernel != nullptr)
        kernel->GetExternalEventManager()->AddListener(this);
}
