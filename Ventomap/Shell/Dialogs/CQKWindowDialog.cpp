/*
 * Ties a window to the controller registered under its dialog ID and passes the controller's
 * requests on to the window. The constructor binds and the destructor unbinds.
 */
#include "CQKWindowDialog.h"

#include "CQKDialogController.h"
#include "CQKDialogFactory.h"
#include "IKQDialogWindow.h"

namespace cqk_window_dialog {

constexpr int kNoController = -1;

CQKDialogController* ControllerOf(int id, CQKDialogFactory& factory)
{
    return id != kNoController ? factory.GetDlgController(id) : nullptr;
}

}  // namespace cqk_window_dialog

CQKWindowDialog::CQKWindowDialog(IKQDialogWindow& window, CQKDialogFactory& factory)
    : m_window(window), m_factory(factory), m_id(window.GetDlgControllerID())
{
    if (CQKDialogController* controller = cqk_window_dialog::ControllerOf(m_id, m_factory))
        controller->SetDialog(this);
}

// The controller is looked up again and not remembered, since the one bound at construction may
// have been replaced and deleted. The factory must therefore outlive the bridge.
CQKWindowDialog::~CQKWindowDialog()
{
    // A controller bound to another dialog since keeps it.
    CQKDialogController* controller = cqk_window_dialog::ControllerOf(m_id, m_factory);
    if (controller != nullptr && controller->GetDialog() == this)
        controller->SetDialog(nullptr);
}

bool CQKWindowDialog::Controls2DlgData()
{
    return m_window.Controls2DlgData();
}

bool CQKWindowDialog::DlgData2Controls()
{
    // The generic refresh runs only when the window answers false, and it comes back to the window
    // through EnableControls and SetData.
    return m_window.DlgData2Controls() || CQKDialog::DlgData2Controls();
}

int CQKWindowDialog::DoModal()
{
    EnableControls(true);
    return m_window.DoModal();
}

void CQKWindowDialog::EnableControls(bool enable)
{
    m_window.EnableControls(enable);
}

void CQKWindowDialog::SetData(CQKDlgData* data)
{
    m_window.SetData(data);
}

int CQKWindowDialog::SelText(int start, int end)
{
    return m_window.SelText(start, end);
}

void CQKWindowDialog::ReplaceSelText(wchar_t const* text)
{
    // Null becomes an empty text, so the window does not have to test for it.
    m_window.ReplaceSelText(text != nullptr ? text : L"");
}
