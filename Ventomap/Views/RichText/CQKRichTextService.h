#pragma once
// The application's rich-text service: a rich text with a selection
// (RichTextModel), measured and drawn through the shared font map. It is
// made by IQKRichTextService::Create once RegisterFactory has run at
// start-up.
//
// The in-place editor belongs to the toolkit layer, which derives from this
// class (KQTextViewRichTextService); here, showing, hiding and placing an
// editor change nothing but the host view and, for a first keystroke, the
// text: the character replaces the whole text, as typing it would.

#include <string>

#include "IQKRichTextService.h"
#include "RichTextModel.h"

class CQKRichTextService : public IQKRichTextService {
    QK_DECLARE_RTTI(CQKRichTextService);

public:
    CQKRichTextService(CQKView* view, bool transparent, bool readOnly);
    ~CQKRichTextService() override = default;

    // Installs the factory of this class.
    static void RegisterFactory();

    void ShowEditor(TQKRect<double> const& rect, IQKView* view) override;
    void ShowEditor(TQKRect<double>& rect, unsigned firstChar) override;
    void HideEditor() override {}
    void OnBeforeHide() override {}
    void OnAfterHide() override {}

    void SetText(std::wstring const& text) override;
    // UTF-16 units, as set: a character above U+FFFF comes back as its
    // pair.
    std::wstring GetText(bool rtf) override;
    void SetCaretByPos(int, int) override {}
    void SetSel(int start, int end) override;

    using IQKRichTextService::DrawText;
    // Into a device of the graphics library only; the text wraps at the
    // rectangle's width and only whole lines within its height are drawn.
    // The clip is not used.
    void DrawText(IGYGraphics* graphics, TQKRect<double> const& rect, std::wstring const& text,
                  TQKRect<double> const* clip) override;
    int GetTextDim(TQKSize<double>& size, std::wstring const& text, double maxWidth) override;
    // Into the process's cache of sizes, on helper threads, while the
    // caller goes on.
    void MeasureAhead(std::vector<std::pair<std::wstring, double>> texts) override;
    void PrepareToMeasureAhead() override;

    void SetPrefferedWidth(double width) override { m_preferredWidth = width; }
    double GetPrefferedWidth() const override { return m_preferredWidth; }

    bool SetFontName(std::wstring name) override;
    bool GetFontName(std::wstring& name) override;
    bool SetFontHeight(int twips) override { return m_text.SetFontHeight(twips); }
    bool GetFontHeight(int& twips) override;
    bool SetFontStyle(int bits) override { return m_text.SetFontStyle(bits); }
    bool GetFontStyle(int& bits) override;
    bool SetFontColor(QKULong colour) override { return m_text.SetFontColor(colour); }
    bool GetFontColor(QKULong& colour) override;
    bool SetFontBackColor(QKULong colour) override { return m_text.SetFontBackColor(colour); }
    bool GetFontBackColor(QKULong& colour) override;
    int GetTextLength() override { return static_cast<int>(m_text.Length()); }

    void ReplaceSelText(wchar_t const* text) override;

    void GetFontAndColorInfo(FontInfoList& list) override;
    void GetFontNameInfo(FontInfoList& list) override;
    void GetFontSizeInfo(FontInfoList& list) override;
    void GetFontBoldInfo(FontInfoList& list) override;
    void GetFontItalicInfo(FontInfoList& list) override;
    void GetFontUnderlineInfo(FontInfoList& list) override;
    void GetFontStrikeoutInfo(FontInfoList& list) override;
    void GetFontColorInfo(FontInfoList& list) override;
    void GetFontBackColorInfo(FontInfoList& list) override;

    // Whole-text alignment (0 left, 1 right, 2 centre, 3 justified), as the
    // shell re-aligns topic texts; SetAlignment stays without effect.
    bool SetAlign(int alignment) { return m_text.SetAlign(alignment); }

    RichTextModel const& Model() const { return m_text; }
    double GetPreferredWidth() const { return m_preferredWidth; }
    CQKView* GetHostView() const { return m_hostView; }
    bool IsTransparent() const { return m_transparent; }
    bool IsReadOnly() const { return m_readOnly; }

    // The UTF-16 units of a typed character (a code point); U+FFFD for a
    // value that is none.
    static std::u16string FirstCharacterUnits(unsigned character);
    // Whether an edit's first keystroke types the character: not for -1,
    // 0 or a control character, which only select the text.
    static bool IsTypedCharacter(unsigned character);

protected:
    RichTextModel& EditModel() { return m_text; }

private:
    static IQKRichTextService* Make(CQKView* view, bool createEditor, bool transparent, bool readOnly);

    RichTextModel m_text;
    double m_preferredWidth = kDefaultPreferredWidth;
    CQKView* m_hostView = nullptr;
    bool m_transparent = false;
    bool m_readOnly = false;
};
