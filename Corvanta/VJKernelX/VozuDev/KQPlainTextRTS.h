#pragma once
// The rich-text service the mind-map kernel falls back on while the
// toolkit's text layer has installed no factory: it keeps the text it is
// given and answers it as plain characters (an RTF title is read by our RTF
// reader) or as RTF. It shows no editor and selects nothing, which is all
// that reading, sorting and measuring titles ask of a service.

#include "IQKRichTextService.h"

#include <string>

class CKQPlainTextRTS : public IQKRichTextService {
public:
    void SetPrefferedWidth(double /*width*/) override {}
    void ShowEditor(TQKRect<double> const& /*rect*/, IQKView* /*view*/) override {}
    void ShowEditor(TQKRect<double>& /*rect*/, unsigned /*firstChar*/) override {}
    void HideEditor() override {}
    void OnBeforeHide() override {}
    void OnAfterHide() override {}
    void SetText(std::wstring const& text) override { m_sText = text; }
    // Plain: the characters, one line feed per paragraph of an RTF text.
    // RTF: the text itself when it is RTF, otherwise an RTF text of it.
    std::wstring GetText(bool rtf) override;
    void SetCaretByPos(int /*x*/, int /*y*/) override {}
    void SetSel(int /*start*/, int /*end*/) override {}

private:
    std::wstring m_sText;
};
