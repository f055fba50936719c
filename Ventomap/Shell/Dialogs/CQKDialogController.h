#pragma once
// The platform-neutral half of a dialog: it owns the dialog's data, does
// the dialog's work and shows, runs and refreshes its window through the
// bound dialog (not owned). Registered under a dialog ID in a factory,
// which initialises and owns it.

#include <memory>

class CQKDialog;
class CQKDlgData;

class CQKDialogController {
public:
    // Out of line: the data's type is only declared here.
    CQKDialogController();
    CQKDialogController(const CQKDialogController&) = delete;
    CQKDialogController& operator=(const CQKDialogController&) = delete;
    // Unbinds the dialog when it is still bound to this controller.
    virtual ~CQKDialogController();

    virtual void Create() {}
    virtual void Delete() {}
    // The dialog's modal answer; 0 without a dialog.
    virtual int DoModal();
    virtual void Show();
    virtual void Hide();
    virtual void DoApply() {}
    // Refreshes the bound dialog.
    virtual void DestroyDlgData();
    virtual void BeginApply() {}
    virtual void EndApply() {}
    virtual void EnablePage(bool enable);
    // Makes the data and keeps it; called once, when a factory adds the
    // controller.
    virtual void Init();
    // The old dialog loses its controller; the new one (may be null) is
    // bound both ways.
    virtual void SetDialog(CQKDialog* dialog);
    CQKDlgData* GetDlgData() const { return m_pData.get(); }
    CQKDialog* GetDialog() const { return m_pDialog; }
    // Clears the data's target flag and refreshes the dialog, whose
    // controls thereby become disabled.
    virtual void SetNoTarget();

    // A new data of the dialog's kind, owned by the caller (a dialog shows
    // one before the controller has its own).
    virtual CQKDlgData* MakeDlgData() const = 0;

private:
    std::unique_ptr<CQKDlgData> m_pData;
    CQKDialog* m_pDialog = nullptr;
};
