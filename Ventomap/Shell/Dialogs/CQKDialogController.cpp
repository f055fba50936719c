/*
 * Forwards a controller's requests to its bound dialog and keeps the link between the two
 * consistent from both ends.
 */
#include "CQKDialogController.h"

#include "CQKDialog.h"
#include "CQKDlgData.h"

CQKDialogController::CQKDialogController() = default;

CQKDialogController::~CQKDialogController()
{
    if (m_pDialog != nullptr && m_pDialog->GetController() == this)
        m_pDialog->SetController(nullptr);
}

int CQKDialogController::DoModal()
{
    return m_pDialog != nullptr ? m_pDialog->DoModal() : 0;
}

void CQKDialogController::Show()
{
    if (m_pDialog != nullptr)
        m_pDialog->Show();
}

void CQKDialogController::Hide()
{
    if (m_pDialog != nullptr)
        m_pDialog->Hide();
}

void CQKDialogController::EnablePage(bool enable)
{
    if (m_pDialog != nullptr)
        m_pDialog->EnablePage(enable);
}

// The data itself stays in m_pData; only the dialog is reloaded from it.
void CQKDialogController::DestroyDlgData()
{
    if (m_pDialog != nullptr)
        m_pDialog->DlgData2Controls();
}

void CQKDialogController::Init()
{
    // Not done in the constructor, where the derived class's MakeDlgData could not be reached yet.
    m_pData.reset(MakeDlgData());
}

void CQKDialogController::SetDialog(CQKDialog* dialog)
{
    // A dialog since bound to another controller keeps that link.
    if (m_pDialog != nullptr && m_pDialog->GetController() == this)
        m_pDialog->SetController(nullptr);
    m_pDialog = dialog;
    if (m_pDialog != nullptr)
        m_pDialog->SetController(this);
}

void CQKDialogController::SetNoTarget()
{
    // The flag goes first because the generic refresh reads it to disable the controls.
    if (m_pData)
        m_pData->SetTarget(false);
    if (m_pDialog != nullptr)
        m_pDialog->DlgData2Controls();
}
