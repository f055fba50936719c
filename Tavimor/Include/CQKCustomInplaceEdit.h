#pragma once
// An editor that moves text between a data object and an on-screen
// control and reports Return and Escape to its host.

#include "TQKPoint.h"
#include "TQKRect.h"

class CGYFont;
class CQKInplaceEditBaseData;
class CQKSubstrateInplaceEdit;

class CQKCustomInplaceEdit {
public:
    // Platform virtual key codes.
    static constexpr int kKeyReturn = 36;
    static constexpr int kKeyEscape = 53;

    CQKCustomInplaceEdit() = default;
    CQKCustomInplaceEdit(CQKCustomInplaceEdit const&) = delete;
    CQKCustomInplaceEdit& operator=(CQKCustomInplaceEdit const&) = delete;
    virtual ~CQKCustomInplaceEdit() = default;

    virtual void SetFont_(CGYFont* /*font*/) {}
    virtual void SetPreferredWidth(double /*width*/) {}
    virtual void ShowEditor(TQKRect<double>& rect, unsigned firstChar) = 0;
    virtual void ShowEditor(TQKRect<double>& rect, TQKPoint<double> caret) = 0;
    virtual void HideEditor() = 0;
    virtual void DataToControl() = 0;
    virtual void ControlToData() = 0;
    virtual void OnBeforeHide() {}
    virtual void OnAfterHide() {}
    // Return commits, Escape cancels (both answer true and give the focus
    // back to the host); any other key is left to the editor.
    virtual bool DoKeyPressIE(int flags, int key);
    virtual void DoPostEdit();
    virtual void DoCancelEdit();
    virtual bool SelText(int /*start*/, int /*end*/) { return false; }
    virtual void ReplaceSelText(wchar_t const* /*text*/) {}

    CQKSubstrateInplaceEdit* GetHost() const { return m_host; }
    void SetHost(CQKSubstrateInplaceEdit* host) { m_host = host; }
    CQKInplaceEditBaseData* GetData() const { return m_data; }
    void SetData(CQKInplaceEditBaseData* data) { m_data = data; }

private:
    CQKSubstrateInplaceEdit* m_host = nullptr;
    CQKInplaceEditBaseData* m_data = nullptr;
};
