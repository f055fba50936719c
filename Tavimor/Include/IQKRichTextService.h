#pragma once
// The rich-text service: reads, changes, measures and draws a rich text
// (RTF held in a wide string, or plain text) and edits it in place over a
// view. The application provides it and installs its factory at start-up;
// without a factory Create answers null and editors work without a
// control.
//
// Units: font heights in twentieths of a point; style bits 1 bold,
// 2 italic, 4 underline, 8 strikethrough; colours red in the low byte, then
// green, then blue (read back with 0xFF000000); characters counted in
// UTF-16 units, as wide text holds them.
//
// Operations a service has no use for keep the answers given here, which
// are those of a service that holds no text and shows no editor, so that a
// stand-in need only override what it exercises.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "CQKBroadcaster.h"
#include "QKRTFTextBlockFontInfo.h"
#include "QKTypes.h"
#include "TQKRect.h"
#include "TQKSize.h"

class CGYFont;
class CQKView;
class IGYGraphics;
class IQKView;

class IQKRichTextService : public virtual CQKBroadcaster {
    QK_DECLARE_RTTI(IQKRichTextService);

public:
    using Factory = IQKRichTextService* (*)(CQKView* view, bool createEditor, bool transparent, bool readOnly);
    using FontInfoList = std::vector<QKRTFTextBlockFontInfo*>;

    // The interface's own numbering (not the 0-3 of a paragraph).
    enum EAlignment : int { eAlignLeft = 0, eAlignRight = 1, eAlignCenter = 4 };

    static constexpr double kDefaultPreferredWidth = 227.0;

    ~IQKRichTextService() override = default;

    // The editor.
    virtual void SetPos(TQKRect<double> const&) {}
    // Null keeps the current host view.
    virtual void ShowEditor(TQKRect<double> const& rect, IQKView* view) = 0;
    virtual void HideEditor() = 0;
    // Called before the text of a closing edit is read.
    virtual void OnBeforeHide() = 0;
    virtual void OnAfterHide() = 0;
    virtual void SetDrawTextMode(int) {}
    virtual int GetDrawTextMode() { return 0; }

    // The service's text. A text longer than "{\rtf" that starts with it is
    // RTF; any other is plain characters.
    virtual void SetText(std::wstring const& text) = 0;
    // As RTF when the flag is true, as plain text otherwise.
    virtual std::wstring GetText(bool rtf) = 0;
    virtual void SetCaretByPos(int x, int y) = 0;
    // From `start` over `end` - `start` characters (the absolute value);
    // -1 for `end` is the end of the text.
    virtual void SetSel(int start, int end) = 0;

    // Drawing and measuring a text other than the service's own.
    virtual void DrawText(IGYGraphics*, TQKRect<double> const& /*rect*/, std::wstring const& /*text*/,
                          TQKRect<double> const* /*clip*/)
    {
    }
    virtual void DrawText(IGYGraphics*, TQKRect<double> const&, TQKRect<double> const*) {}
    virtual bool ToZoomOrNotToZoom(bool) { return false; }
    // The laid-out size of the text wrapped at maxWidth (no wrapping at 0
    // or less); answers 1 when measured, 0 when the size was left alone.
    virtual int GetTextDim(TQKSize<double>& /*size*/, std::wstring const& /*text*/, double /*maxWidth*/) { return 0; }
    // Texts at widths that GetTextDim is about to be asked for, one by
    // one: a service may start measuring them, all at once, to answer
    // faster; GetTextDim answers as ever.
    virtual void MeasureAhead(std::vector<std::pair<std::wstring, double>> /*texts*/) {}
    // A caller that will soon ask MeasureAhead for many texts: the service
    // may get ready for them (make its fonts) meanwhile.
    virtual void PrepareToMeasureAhead() {}
    // The most texts one MeasureAhead takes: a caller need gather no more.
    static constexpr std::size_t kMostTextsAhead = 16384;

    virtual void SetAlignment(EAlignment) {}
    virtual void SetFont(CGYFont*) {}
    virtual void SetFormat(CGYFont*, QKULong /*color*/, QKULong /*backColor*/, EAlignment) {}
    virtual void SetPrefferedWidth(double width) = 0;
    virtual double GetPrefferedWidth() const { return kDefaultPreferredWidth; }

    // Attributes of the selection: the readers give those of its first
    // character, the setters change all of it; false for an empty
    // selection or a value that cannot be applied.
    virtual bool SetFontName(std::wstring) { return false; }
    virtual bool GetFontName(std::wstring&) { return false; }
    virtual bool SetFontHeight(int) { return false; }
    virtual bool GetFontHeight(int&) { return false; }
    virtual bool SetFontStyle(int) { return false; }
    virtual bool GetFontStyle(int&) { return false; }
    virtual bool SetFontColor(QKULong) { return false; }
    virtual bool GetFontColor(QKULong&) { return false; }
    virtual bool SetFontBackColor(QKULong) { return false; }
    virtual bool GetFontBackColor(QKULong&) { return false; }
    virtual int GetTextLength() { return 0; }

    virtual void GetLine(int, std::wstring&) {}
    virtual void GetRTFLine(int, std::wstring&) {}

    // The edit commands; an editor on screen handles them itself.
    virtual void DoCopy() {}
    virtual void DoPaste() {}
    virtual void DoCut() {}
    virtual void DoClear() {}
    virtual void DoUndo() {}
    virtual void DoRedo() {}
    virtual bool CanCopy() { return true; }
    virtual bool CanPaste() { return true; }
    virtual bool CanCut() { return true; }
    virtual bool CanClear() { return true; }
    virtual bool CanUndo() { return true; }
    virtual bool CanRedo() { return true; }
    virtual void OnRichTextKillFocus() {}
    virtual bool OnRequestResize(TQKRect<double>&) { return false; }
    virtual bool SelText(int start, int end)
    {
        SetSel(start, end);
        return true;
    }
    // Null replaces nothing.
    virtual void ReplaceSelText(wchar_t const*) {}

    // Runs of the service's text in text order, appended to the list (which
    // the caller frees with KillFontAndColorInfo): of all attributes, or of
    // one attribute (the font's name, size, bold and italic for the first
    // four, then underline, strikethrough, colour, background colour).
    virtual void GetFontAndColorInfo(FontInfoList&) {}
    virtual void GetFontNameInfo(FontInfoList&) {}
    virtual void GetFontSizeInfo(FontInfoList&) {}
    virtual void GetFontBoldInfo(FontInfoList&) {}
    virtual void GetFontItalicInfo(FontInfoList&) {}
    virtual void GetFontUnderlineInfo(FontInfoList&) {}
    virtual void GetFontStrikeoutInfo(FontInfoList&) {}
    virtual void GetFontColorInfo(FontInfoList&) {}
    virtual void GetFontBackColorInfo(FontInfoList&) {}
    // Deletes every record and empties the list.
    virtual void KillFontAndColorInfo(FontInfoList& list);

    // Shows the editor and puts the first character in (-1: only selects
    // the whole text).
    virtual void ShowEditor(TQKRect<double>& rect, unsigned firstChar) = 0;

    // A new service owned by the caller; the view may be null.
    static IQKRichTextService* Create(CQKView* view, bool createEditor, bool transparent, bool readOnly);
    static void SetFactory(Factory factory);
};
