#pragma once
// A dialog as its controller sees it: the window that shows and edits the
// controller's data. The controller is not owned; null while unbound.

class CQKDialogController;
class CQKDlgData;

class CQKDialog {
public:
    CQKDialog() = default;
    CQKDialog(const CQKDialog&) = delete;
    CQKDialog& operator=(const CQKDialog&) = delete;
    virtual ~CQKDialog() = default;

    virtual void Create() = 0;
    virtual void Delete() = 0;
    virtual bool Controls2DlgData() = 0;
    // The generic refresh: enables the controls by the data's target flag
    // and fills them while it is set; without data, shows a fresh data's
    // values disabled and answers false.
    virtual bool DlgData2Controls();
    virtual int DoModal() { return 0; }
    virtual void ShowDialog() {}
    virtual void HideDialog() {}
    virtual void EnableControls(bool enable) = 0;
    virtual void Show() {}
    virtual void Hide() {}
    virtual void EnablePage(bool) {}
    // A search's match in the dialog's field: the range selected (UTF-16
    // units of the field's text; 0 when it cannot be shown), then the
    // selection replaced and written as the dialog writes that field.
    virtual int SelText(int, int) { return 0; }
    virtual void ReplaceSelText(const wchar_t*) {}
    virtual void SetData(CQKDlgData* data) = 0;

    CQKDialogController* GetController() const { return m_pController; }
    // Only the controller's SetDialog binds, so both sides agree.
    void SetController(CQKDialogController* controller) { m_pController = controller; }

private:
    CQKDialogController* m_pController = nullptr;
};
