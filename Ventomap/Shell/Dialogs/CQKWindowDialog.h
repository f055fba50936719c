#pragma once
// The bridge between a dialog window and its controller: made by the
// window, it binds to the controller registered under the window's dialog
// ID and unbinds when it goes (only when the controller is still bound to
// it). The window owns the bridge.

#include "CQKDialog.h"

class CQKDialogFactory;
class IKQDialogWindow;

class CQKWindowDialog : public CQKDialog {
public:
    CQKWindowDialog(IKQDialogWindow& window, CQKDialogFactory& factory);
    ~CQKWindowDialog() override;

    IKQDialogWindow& GetWindowController() const { return m_window; }

    void Create() override {}
    void Delete() override {}
    bool Controls2DlgData() override;
    // The window's own copy, or the generic refresh when it has none.
    bool DlgData2Controls() override;
    // Enables the controls, then runs the window.
    int DoModal() override;
    void EnableControls(bool enable) override;
    void SetData(CQKDlgData* data) override;
    // A search's selection and replacement go to the window's field.
    int SelText(int start, int end) override;
    void ReplaceSelText(wchar_t const* text) override;

private:
    IKQDialogWindow& m_window;
    CQKDialogFactory& m_factory;
    // Asked once: the window may be half destroyed when the bridge goes.
    int m_id;
};
