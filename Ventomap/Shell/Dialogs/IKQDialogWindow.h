#pragma once
// A dialog's window as its bridge sees it: the window answers its dialog
// ID, runs itself modally and copies values between its controls and the
// controller's data.

class CQKDlgData;

class IKQDialogWindow {
public:
    // -1: the window has no controller.
    virtual int GetDlgControllerID() const = 0;
    // The modal answer once the window closed (a sheet answers at once).
    virtual int DoModal() = 0;
    // False when the window leaves the copy to the generic refresh.
    virtual bool Controls2DlgData() { return false; }
    virtual bool DlgData2Controls() { return false; }
    virtual void EnableControls(bool) {}
    virtual void SetData(CQKDlgData*) {}

protected:
    ~IKQDialogWindow() = default;
};
