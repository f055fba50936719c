/*
 * Asks for a document dialog's controller only when the window has a dialog for that ID.
 */
#include "KQDialogDocumentFactory.h"

#include "CQKDialogController.h"
#include "IKQDialogCollection.h"

CQKDialogController* KQDialogDocumentFactory::CreateDlgController(int id)
{
    if (m_pCollection == nullptr)
        return nullptr;
    CQKDialog* dialog = m_pCollection->GetDialog(id);
    if (dialog == nullptr)
        return nullptr;
    CQKDialogController* controller = MakeController(id);
    // This binding comes before AddDlgController runs Init, so the dialog meets a controller
    // without data.
    if (controller != nullptr && id != kClipartDialog)
        controller->SetDialog(dialog);
    return controller;
}
