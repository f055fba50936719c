#pragma once
// The rich-text editing service behind in-place editors. The toolkit's
// text layer provides it and installs its factory at start-up; without a
// factory Create answers null and editors work without a control.

#include <string>

#include "CQKBroadcaster.h"
#include "TQKRect.h"

class CQKView;
class IQKView;

class IQKRichTextService : public virtual CQKBroadcaster {
    QK_DECLARE_RTTI(IQKRichTextService);

public:
    using Factory = IQKRichTextService* (*)(CQKView* view, bool createEditor, bool transparent, bool readOnly);

    ~IQKRichTextService() override = default;

    virtual void SetPrefferedWidth(double width) = 0;
    // Null keeps the current host view.
    virtual void ShowEditor(TQKRect<double> const& rect, IQKView* view) = 0;
    // Shows the editor and puts the first character in.
    virtual void ShowEditor(TQKRect<double>& rect, unsigned firstChar) = 0;
    virtual void HideEditor() = 0;
    virtual void OnBeforeHide() = 0;
    virtual void OnAfterHide() = 0;
    virtual void SetText(std::wstring const& text) = 0;
    // As RTF when the flag is true, as plain text otherwise.
    virtual std::wstring GetText(bool rtf) = 0;
    virtual void SetCaretByPos(int x, int y) = 0;
    virtual void SetSel(int start, int end) = 0;

    // A new service owned by the caller; the view may be null.
    static IQKRichTextService* Create(CQKView* view, bool createEditor, bool transparent, bool readOnly);
    static void SetFactory(Factory factory);
};
