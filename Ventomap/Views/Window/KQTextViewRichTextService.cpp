/*
 * Edits the service's text in a text view laid over the host view, and keeps two copies of it in
 * step: the model of the base class and the buffer of the editor. While the editor shows, the
 * buffer leads. Queries and attribute changes first bring the model up with CatchUp, then let the
 * base class work on the model, and a change goes back through PushToEditor. ShowEditor fills the
 * buffer, typing places the editor anew through OnTextChanged, and HideEditor takes the last
 * edits. m_shown decides which copy counts, and it also guards m_editor and m_runs, which are null
 * until the first show.
 */
#include "KQTextViewRichTextService.h"

#include <algorithm>
#include <cmath>

#include "CQKRichTextNotificationMessage.h"
#include "CQKView.h"
#include "IQKClipboardController.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "KQEditorLayer.h"
#include "KQTextBufferRuns.h"
#include "KQTextEditor.h"
#include "RichTextEditorFrame.h"
#include "RichTextMeasureCache.h"
#include "Utf16Text.h"

namespace kq_text_view_service {

KQTextViewRichTextService::TextViewHook& Hook()
{
    static KQTextViewRichTextService::TextViewHook hook;
    return hook;
}

// Something must follow the header: "{\rtf" alone has five characters and fails, "{\rtf1" passes.
bool IsRtf(std::wstring const& text)
{
    constexpr std::wstring_view kHeader = L"{\\rtf";
    return text.size() > kHeader.size() && std::wstring_view(text).starts_with(kHeader);
}

}  // namespace kq_text_view_service

KQTextViewRichTextService::KQTextViewRichTextService(CQKView* view, bool transparent, bool readOnly)
    : CQKRichTextService(view, transparent, readOnly)
{
}

// Asks the editor for its parent instead of using m_layer, which HideEditor has cleared by then if
// the editor was hidden. An editor without a parent gives a null cast and is skipped.
KQTextViewRichTextService::~KQTextViewRichTextService()
{
    // The layer (when it still stands) lets go of the editor before it goes.
    if (m_editor)
        if (auto* layer = dynamic_cast<KQEditorLayer*>(m_editor->get_parent()))
            layer->Forget(*m_editor);
}

// The unnamed argument is ignored: the editor is made at the first ShowEditor, not here. The
// caller receives a newly allocated service.
IQKRichTextService* KQTextViewRichTextService::Make(CQKView* view, bool, bool transparent, bool readOnly)
{
    return new KQTextViewRichTextService(view, transparent, readOnly);
}

void KQTextViewRichTextService::RegisterFactory()
{
    IQKRichTextService::SetFactory(&Make);
}

// Reaches only editors made afterwards, since MakeEditor calls the hook once, when it builds the
// view.
void KQTextViewRichTextService::SetTextViewHook(TextViewHook hook)
{
    kq_text_view_service::Hook() = std::move(hook);
}

// Null when there is no host, its controller is not a KQHostView, or that has no layer. ShowEditor
// then makes no editor and leaves the work to the base class.
KQEditorLayer* KQTextViewRichTextService::LayerOfHost() const
{
    CQKView* host = GetHostView();
    auto* widget = host != nullptr ? dynamic_cast<KQHostView*>(host->GetController()) : nullptr;
    return widget != nullptr ? widget->GetEditorLayer() : nullptr;
}

double KQTextViewRichTextService::HostZoom() const
{
    CQKView* host = GetHostView();
    CQKViewTool const* tool = host != nullptr ? static_cast<CQKView const*>(host)->GetViewTool() : nullptr;
    double const zoom = tool != nullptr ? tool->m_ZoomX : 1.0;
    // Zero, negative and NaN fail the first test and infinity the second; each gives 1.0, so the
    // text is not loaded at an unusable zoom.
    return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
}

void KQTextViewRichTextService::MakeEditor()
{
    // One editor serves every show of this service, so the signals below are connected once and a
    // change is not handled twice.
    if (m_editor)
        return;
    m_editor = std::make_unique<KQTextEditor>();
    m_editor->View().set_editable(!IsReadOnly());
    m_runs = std::make_unique<KQTextBufferRuns>(m_editor->View().get_buffer()->gobj());
    m_editor->SetKeyHandler([this](int key, unsigned flags) { OnKey(key, flags); });
    // The editor grows with what is typed, up to the wrap width.
    m_editor->View().get_buffer()->signal_changed().connect([this] { OnTextChanged(); });
    // Cut, copy and paste, from the keys or the Edit menu, go through our
    // clipboard controller.
    for (char const* signal : {"copy-clipboard", "cut-clipboard", "paste-clipboard"})
        g_signal_connect(m_editor->View().gobj(), signal, G_CALLBACK(&KQTextViewRichTextService::OnClipboardSignal),
                         this);
    // The one place an editor's text view is handed out: the spelling
    // underline attaches here.
    if (kq_text_view_service::Hook())
        kq_text_view_service::Hook()(m_editor->View());
}

void KQTextViewRichTextService::OnClipboardSignal(GtkTextView* view, gpointer self)
{
    auto* service = static_cast<KQTextViewRichTextService*>(self);
    // The signal's name tells which it is; the toolkit's own handler runs
    // only when ours could not.
    GSignalInvocationHint* hint = g_signal_get_invocation_hint(view);
    std::string_view const name = hint != nullptr ? g_signal_name(hint->signal_id) : "";
    bool const done = name == "paste-clipboard" ? service->PasteClipboard()
                                                : service->CopySelection(name == "cut-clipboard");
    // The toolkit's handlers for these signals run last, so stopping the emission here keeps them
    // from copying or pasting a second time.
    if (done)
        g_signal_stop_emission_by_name(view, std::string(name).c_str());
}

bool KQTextViewRichTextService::CopySelection(bool cut)
{
    IQKClipboardController* clipboard = IQKClipboardController::GetClipboardController();
    if (clipboard == nullptr || !m_runs || !m_shown)
        return false;
    platform::text::AttributedText const selected = m_runs->SelectedText();
    // Nothing selected counts as handled: the clipboard keeps what it has and the toolkit's
    // handler does not run.
    if (selected.Length() == 0)
        return true;
    std::u16string const rtf = platform::rtf::RtfWriter::Write(selected);
    std::u16string const& plain = selected.String().Units();
    bool const put = clipboard->Open(IQKClipboardController::kOpenWrite) &&
                     clipboard->PutRichText(platform::text::WideToUtf8(platform::text::Utf16ToWide(rtf)),
                                            platform::text::Utf16ToWide(plain));
    clipboard->Close();
    // Leaves before the deletion below, so a cut that did not reach the clipboard removes nothing
    // here.
    if (!put)
        return false;
    // Typing an empty string deletes the selection as an undoable step. On a read-only text a cut
    // only copies.
    if (cut && !IsReadOnly())
        m_runs->Type(u"");
    return true;
}

bool KQTextViewRichTextService::PasteClipboard()
{
    IQKClipboardController* clipboard = IQKClipboardController::GetClipboardController();
    if (clipboard == nullptr || !m_runs || !m_shown || IsReadOnly())
        return false;
    // RTF is tried first because it carries the runs. If it is not valid UTF-8 or reads as an
    // empty text, the plain characters are used, and they take the attributes of the text they
    // replace.
    if (std::optional<std::string> const rtf = clipboard->GetRichText()) {
        platform::text::AttributedText const text =
            platform::rtf::RtfReader::Read(platform::text::Utf8ToUtf16(*rtf).value_or(std::u16string()));
        if (text.Length() > 0) {
            m_runs->InsertRich(text);
            return true;
        }
    }
    if (std::optional<std::wstring> const plain = clipboard->GetText()) {
        m_runs->Type(platform::text::WideToUtf16(*plain));
        return true;
    }
    // A clipboard with neither form is also handled, so the toolkit does not go on to paste by
    // itself.
    return true;
}

void KQTextViewRichTextService::ShowEditor(TQKRect<double> const& rect, IQKView* view)
{
    CQKRichTextService::ShowEditor(rect, view);
    KQEditorLayer* layer = LayerOfHost();
    if (layer == nullptr)
        return;
    MakeEditor();
    m_layer = layer;
    m_zoom = HostZoom();
    // An editor already on screen is only moved and focused: loading the model again would
    // overwrite what was typed since.
    if (!m_shown) {
        m_runs->Load(Model().Text(), m_zoom);
        m_runs->Select(0, m_runs->Length());
    }
    // Set after the load, so the buffer's change signals during it find the editor hidden and
    // OnTextChanged does nothing.
    m_shown = true;
    Place(rect);
    m_editor->View().grab_focus();
}

void KQTextViewRichTextService::ShowEditor(TQKRect<double>& rect, unsigned firstChar)
{
    // The casts pick the other overload. If it found no layer, m_shown is still false and the base
    // class takes the call, first character included.
    ShowEditor(static_cast<TQKRect<double> const&>(rect), static_cast<IQKView*>(nullptr));
    if (!m_shown) {
        CQKRichTextService::ShowEditor(rect, firstChar);
        return;
    }
    // Selected again because the editor may have been showing already, with another selection. A
    // key that is not a typed character leaves the whole text selected.
    m_runs->Select(0, m_runs->Length());
    // The keystroke's character itself replaces the text, whole.
    if (IsTypedCharacter(firstChar))
        m_runs->Type(FirstCharacterUnits(firstChar));
}

void KQTextViewRichTextService::SetPos(TQKRect<double> const& rect)
{
    if (m_shown)
        Place(rect);
}

void KQTextViewRichTextService::Place(TQKRect<double> const& rect)
{
    // Kept before the checks, since OnTextChanged places the editor again in the last rectangle
    // given.
    m_rect = rect;
    CQKView* host = GetHostView();
    if (host == nullptr || m_layer == nullptr)
        return;
    // The rectangle stands in the content frame's space at the zoom; the
    // widget's pixels start at the scroll position.
    TQKRect<double> const content = host->GetContentFrame();
    TQKPoint<double> const scroll = host->GetScrollPos();
    TQKRect<double> shown = rect;
    // For example, a rectangle starting at x 10 in a content frame at 200, scrolled by 150, is
    // shown at 10 + 200 - 150 = 60.
    shown.OffsetRect(content.left - scroll.x, content.top - scroll.y);
    // GetText brings the model up to date first, so the size measured includes the character just
    // typed.
    std::wstring const text = GetText(true);
    SRichTextEditorFrame const placed =
        PlaceRichTextEditor(shown, GetPreferredWidth(), m_zoom, [&text](double width) {
            return RichTextMeasureCache::Shared().Measure(text, width);
        });
    m_textSize = placed.textSize;
    m_editor->SetScrolls(placed.scrolls);
    TQKRect<double> const& frame = placed.frame;
    // Rounded outwards so that the widget covers the whole frame: from 10.6 to 50.2 gives left 10
    // and width 51 - 10 = 41.
    int const left = static_cast<int>(std::floor(frame.left));
    int const top = static_cast<int>(std::floor(frame.top));
    m_layer->Place(*m_editor, Gdk::Rectangle(left, top, static_cast<int>(std::ceil(frame.right)) - left,
                                             static_cast<int>(std::ceil(frame.bottom)) - top));
}

void KQTextViewRichTextService::HideEditor()
{
    if (!m_shown)
        return;
    // Must come before m_shown is cleared, because CatchUp does nothing for a hidden editor and
    // the last edits would be lost.
    CatchUp();
    m_shown = false;
    // Read before the editor leaves the layer, which ends its focus. The host takes the focus only
    // if the editor had it, so a focus moved elsewhere stays there.
    bool const focused = m_editor->View().has_focus();
    if (m_layer != nullptr) {
        m_layer->Remove(*m_editor);
        if (focused)
            m_layer->Host().grab_focus();
    }
    // The next show finds its layer afresh: the window may be gone by then.
    m_layer = nullptr;
}

void KQTextViewRichTextService::CatchUp()
{
    // While the editor loads a text, its emptied buffer is no edit: a
    // listener asking for the text then gets the model's.
    if (!m_shown || !m_runs->IsChanged() || m_runs->IsLoading())
        return;
    auto const [from, to] = m_runs->Selection();
    // The text goes in before the selection, whose positions count in the new text. The buffer
    // stays marked as changed until the next load, so later calls read it again.
    EditModel().SetText(m_runs->Read());
    EditModel().Select(static_cast<int>(from), static_cast<int>(to));
}

std::optional<std::pair<platform::text::AttributedText, std::pair<std::size_t, std::size_t>>>
KQTextViewRichTextService::EditedText() const
{
    if (!m_shown)
        return std::nullopt;
    return std::make_pair(m_runs->Read(), m_runs->Selection());
}

bool KQTextViewRichTextService::FormatEditedText(TextFormat const& change, std::optional<Range> given)
{
    auto edited = EditedText();
    if (!edited)
        return false;
    auto& [text, selection] = *edited;
    if (given) {
        // With five units, a given range of 3 to 9 becomes 3 to 5. An end before the start gives
        // an empty range at the start: 4 to 2 becomes 4 to 4.
        std::size_t const length = text.String().Units().size();
        selection.first = std::min(given->first, length);
        selection.second = std::min(std::max(given->second, selection.first), length);
    }
    // The change works on a copy, so a refusal leaves both the model and the editor as they were.
    if (!change(text, selection.first, selection.second))
        return false;

    // The copy was read from the buffer, so it already holds what was typed and no CatchUp is
    // needed.
    EditModel().SetText(std::move(text));
    EditModel().Select(static_cast<int>(selection.first), static_cast<int>(selection.second));
    PushToEditor();
    return true;
}

void KQTextViewRichTextService::PushToEditor()
{
    if (!m_shown)
        return;
    RichTextModel::Selection const selection = Model().GetSelection();
    // The load puts the caret at the start, so the selection is taken from the model and set again
    // after it.
    m_runs->Load(Model().Text(), m_zoom);
    m_runs->Select(selection.start, selection.end);
}

void KQTextViewRichTextService::SetText(std::wstring const& text)
{
    CQKRichTextService::SetText(text);
    m_given = text;
    if (m_shown) {
        m_runs->Load(Model().Text(), m_zoom);
        m_runs->Select(0, m_runs->Length());
    }
}

std::wstring KQTextViewRichTextService::GetText(bool rtf)
{
    // Opened and closed without a change, a text keeps its stored RTF.
    bool const untouched = !m_shown || !m_runs->IsChanged();
    // An unchanged buffer is not proof enough: a format change alters the model and reloads the
    // buffer, which then counts as unchanged. Comparing the model with what the given RTF reads as
    // finds that case.
    if (rtf && untouched && kq_text_view_service::IsRtf(m_given) &&
        Model().Text() == RichTextModel::Read(platform::text::WideToUtf16(m_given)))
        return m_given;
    CatchUp();
    return CQKRichTextService::GetText(rtf);
}

void KQTextViewRichTextService::SetSel(int start, int end)
{
    // Comes first so that the base class sets the positions in the text as typed, not in an older
    // one.
    CatchUp();
    CQKRichTextService::SetSel(start, end);
    if (m_shown) {
        // The selection is read back from the model instead of passing start and end on, so the
        // editor shows what the base class made of them.
        RichTextModel::Selection const selection = Model().GetSelection();
        m_runs->Select(selection.start, selection.end);
    }
}

int KQTextViewRichTextService::GetTextLength()
{
    CatchUp();
    return CQKRichTextService::GetTextLength();
}

void KQTextViewRichTextService::ReplaceSelText(wchar_t const* text)
{
    if (text == nullptr)
        return;
    if (!m_shown) {
        CQKRichTextService::ReplaceSelText(text);
        return;
    }
    // Goes into the buffer only, as an undoable edit; the model gets it at the next CatchUp.
    m_runs->Type(platform::text::WideToUtf16(text));
}

template <class Read>
bool KQTextViewRichTextService::ReadSelection(Read const& read)
{
    CatchUp();
    return read();
}

template <class Change>
bool KQTextViewRichTextService::ChangeSelection(Change const& change)
{
    // Without this, PushToEditor would load the model's older text over what was typed.
    CatchUp();
    bool const changed = change();
    // When nothing changed the buffer is not reloaded.
    if (changed)
        PushToEditor();
    return changed;
}

bool KQTextViewRichTextService::SetFontName(std::wstring name)
{
    // The qualified call reaches the base class directly; an unqualified one would come back to
    // this override and never end. The other attribute methods below do the same.
    return ChangeSelection([&] { return CQKRichTextService::SetFontName(name); });
}

bool KQTextViewRichTextService::GetFontName(std::wstring& name)
{
    return ReadSelection([&] { return CQKRichTextService::GetFontName(name); });
}

bool KQTextViewRichTextService::SetFontHeight(int twips)
{
    return ChangeSelection([&] { return CQKRichTextService::SetFontHeight(twips); });
}

bool KQTextViewRichTextService::GetFontHeight(int& twips)
{
    return ReadSelection([&] { return CQKRichTextService::GetFontHeight(twips); });
}

bool KQTextViewRichTextService::SetFontStyle(int bits)
{
    return ChangeSelection([&] { return CQKRichTextService::SetFontStyle(bits); });
}

bool KQTextViewRichTextService::GetFontStyle(int& bits)
{
    return ReadSelection([&] { return CQKRichTextService::GetFontStyle(bits); });
}

bool KQTextViewRichTextService::SetFontColor(QKULong colour)
{
    return ChangeSelection([&] { return CQKRichTextService::SetFontColor(colour); });
}

bool KQTextViewRichTextService::GetFontColor(QKULong& colour)
{
    return ReadSelection([&] { return CQKRichTextService::GetFontColor(colour); });
}

bool KQTextViewRichTextService::SetFontBackColor(QKULong colour)
{
    return ChangeSelection([&] { return CQKRichTextService::SetFontBackColor(colour); });
}

bool KQTextViewRichTextService::GetFontBackColor(QKULong& colour)
{
    return ReadSelection([&] { return CQKRichTextService::GetFontBackColor(colour); });
}

void KQTextViewRichTextService::GetFontAndColorInfo(FontInfoList& list)
{
    CatchUp();
    CQKRichTextService::GetFontAndColorInfo(list);
}

void KQTextViewRichTextService::DoUndo()
{
    // Undo works on the buffer alone, and its change signal runs OnTextChanged just as typing
    // does.
    if (m_shown && gtk_text_buffer_get_can_undo(m_runs->Buffer()))
        gtk_text_buffer_undo(m_runs->Buffer());
}

void KQTextViewRichTextService::DoRedo()
{
    if (m_shown && gtk_text_buffer_get_can_redo(m_runs->Buffer()))
        gtk_text_buffer_redo(m_runs->Buffer());
}

bool KQTextViewRichTextService::CanUndo()
{
    // m_shown is tested first because m_runs is null until an editor has been made.
    return m_shown && gtk_text_buffer_get_can_undo(m_runs->Buffer());
}

bool KQTextViewRichTextService::CanRedo()
{
    return m_shown && gtk_text_buffer_get_can_redo(m_runs->Buffer());
}

void KQTextViewRichTextService::OnTextChanged()
{
    if (!m_shown)
        return;
    // Copied because Place overwrites m_textSize. Listeners are told only when the width or the
    // height differs, not at every key.
    TQKSize<double> const before = m_textSize;
    Place(m_rect);
    if (m_textSize.Width() == before.Width() && m_textSize.Height() == before.Height())
        return;
    CQKRichTextNotificationMessage grown(CQKRichTextNotificationMessage::kNotKeyID,
                                         static_cast<QKParam>(std::ceil(m_textSize.Width())),
                                         static_cast<QKParam>(std::ceil(m_textSize.Height())));
    // A listener may hide the editor in answer, so m_shown is asked again before the second Place.
    NotifyAll(&grown);
    // The view may have scrolled to keep the editor in sight: the editor
    // stays over its text.
    if (m_shown)
        Place(m_rect);
}

void KQTextViewRichTextService::OnKey(int key, unsigned flags)
{
    constexpr int kKeyEscape = 53;
    // The editor passes on only three keys, so whatever is not Escape commits: 36 and 76 give
    // message 0, 53 gives message 1.
    CQKRichTextNotificationMessage message(key == kKeyEscape ? kMessageCancel : kMessagePost, key, flags);
    NotifyAll(&message);
}
