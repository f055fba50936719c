#pragma once
// The rich-text service with its in-place editor on screen: a text view
// over the map (or the outline) at the view's zoom, reading and writing
// the text through our RTF codec. While the editor shows, its buffer holds
// the text and the selection; the service's model catches up whenever
// the text, an attribute or the selection is asked for, and when the
// editor hides. A text shown and read back without a change comes back as
// it was given, byte for byte.
//
// Return and keypad Enter commit the edit and Escape cancels it: they are
// told to the service's listeners (the in-place editor, the draw manager)
// as rich-text messages 0 and 1 with the key code and the modifiers.
// The zoom is the display's only: the text keeps its stored sizes.

#include <gtkmm/textview.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "AttributedText.h"
#include "CQKRichTextService.h"
#include "TQKRect.h"
#include "TQKSize.h"

class KQEditorLayer;
class KQTextBufferRuns;
class KQTextEditor;

class KQTextViewRichTextService : public CQKRichTextService {
public:
    // Messages to the listeners.
    static constexpr QKLong kMessagePost = 0;
    static constexpr QKLong kMessageCancel = 1;

    KQTextViewRichTextService(CQKView* view, bool transparent, bool readOnly);
    ~KQTextViewRichTextService() override;

    // Installs the factory of this class (start-up, with a display).
    static void RegisterFactory();
    // Called with every editor's text view when it is made: where the
    // spelling underline attaches. One hook for the process.
    using TextViewHook = std::function<void(Gtk::TextView&)>;
    static void SetTextViewHook(TextViewHook hook);

    void SetPos(TQKRect<double> const& rect) override;
    void ShowEditor(TQKRect<double> const& rect, IQKView* view) override;
    void ShowEditor(TQKRect<double>& rect, unsigned firstChar) override;
    void HideEditor() override;

    void SetText(std::wstring const& text) override;
    std::wstring GetText(bool rtf) override;
    void SetSel(int start, int end) override;
    int GetTextLength() override;
    void ReplaceSelText(wchar_t const* text) override;

    bool SetFontName(std::wstring name) override;
    bool GetFontName(std::wstring& name) override;
    bool SetFontHeight(int twips) override;
    bool GetFontHeight(int& twips) override;
    bool SetFontStyle(int bits) override;
    bool GetFontStyle(int& bits) override;
    bool SetFontColor(QKULong colour) override;
    bool GetFontColor(QKULong& colour) override;
    bool SetFontBackColor(QKULong colour) override;
    bool GetFontBackColor(QKULong& colour) override;
    void GetFontAndColorInfo(FontInfoList& list) override;

    // The editor's own undo of the typing.
    void DoUndo() override;
    void DoRedo() override;
    bool CanUndo() override;
    bool CanRedo() override;

    bool IsEditorShown() const { return m_shown; }
    // The clipboard of the text being edited goes through the
    // application's clipboard controller as RTF of our codec with its
    // plain characters, so a name copied into another keeps its runs.
    // False (the toolkit's own clipboard then acts) without an editor or
    // a controller.
    bool CopySelection(bool cut);
    bool PasteClipboard();
    // A Format menu command on the text being edited: the change gets the
    // text and the selection as the editor shows them, and what it changed
    // shows at once with the selection kept. False without an editor or
    // when nothing changed.
    // With a selection given, the change gets that one (clamped to the
    // text): a dialog asked for in between may have taken the editor's
    // selection away, as a text selected in it does.
    using TextFormat = std::function<bool(platform::text::AttributedText& text, std::size_t from, std::size_t to)>;
    using Range = std::pair<std::size_t, std::size_t>;
    bool FormatEditedText(TextFormat const& change, std::optional<Range> selection = std::nullopt);
    // The text and the selection as the editor shows them; none without an
    // editor.
    std::optional<std::pair<platform::text::AttributedText, std::pair<std::size_t, std::size_t>>> EditedText() const;

private:
    static void OnClipboardSignal(GtkTextView* view, gpointer self);
    static IQKRichTextService* Make(CQKView* view, bool createEditor, bool transparent, bool readOnly);

    KQEditorLayer* LayerOfHost() const;
    double HostZoom() const;
    void MakeEditor();
    void Place(TQKRect<double> const& rect);
    // The model takes the editor's text and selection.
    void CatchUp();
    // The editor takes the model's text and selection.
    void PushToEditor();
    // An attribute of the selection, the model caught up first.
    template <class Read>
    bool ReadSelection(Read const& read);
    // A change of the selection's attributes, shown in the editor.
    template <class Change>
    bool ChangeSelection(Change const& change);
    void OnKey(int key, unsigned flags);
    // Typing changed the text's size: the view keeps the growing editor in
    // sight (its listeners get the new width and height).
    void OnTextChanged();

    std::unique_ptr<KQTextEditor> m_editor;
    std::unique_ptr<KQTextBufferRuns> m_runs;
    KQEditorLayer* m_layer = nullptr;
    // As the last SetText gave it.
    std::wstring m_given;
    // The editing rectangle last given (the draw manager's units).
    TQKRect<double> m_rect;
    // The text's size when last placed, in its own units.
    TQKSize<double> m_textSize;
    bool m_shown = false;
    double m_zoom = 1.0;
};
