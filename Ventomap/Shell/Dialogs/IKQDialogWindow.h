#pragma once
// A dialog's window as its bridge sees it: the window answers its dialog
// ID, runs itself modally, copies values between its controls and the
// controller's data, and shows and replaces a search's match in a field.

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
    // A field's range selected for a search (UTF-16 units of the field's
    // text, which the window puts in its own units) and the selection
    // replaced and written as the window writes that field; 0 when the
    // window has no such field.
    virtual int SelText(int, int) { return 0; }
    virtual void ReplaceSelText(wchar_t const*) {}

protected:
    ~IKQDialogWindow() = default;
};
