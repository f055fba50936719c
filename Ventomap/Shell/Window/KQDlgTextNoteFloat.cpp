/*
 * Shows a topic's note as rich text and hands typed changes back as RTF. SetData loads the note
 * through m_runs and sets the message and the view's state. After that the buffer's changed signal
 * raises m_typed, and Controls2DlgData writes only while that flag is up, then lowers it.
 */
#include "KQDlgTextNoteFloat.h"

#include "CKQTextNoteDlgData.h"
#include "CQKDialogController.h"
#include "KQTextBufferRuns.h"
#include "PanelStrings.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

namespace kq_text_note_float {

constexpr int kMargin = 6;

}  // namespace kq_text_note_float

KQDlgTextNoteFloat::KQDlgTextNoteFloat()
{
    using namespace kq_text_note_float;
    m_message.set_wrap(true);
    m_message.set_margin(kMargin);
    m_message.set_xalign(0.0f);
    m_view.set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
    m_view.set_left_margin(kMargin);
    m_view.set_right_margin(kMargin);
    m_view.set_top_margin(kMargin);
    m_scroller.set_child(m_view);
    m_scroller.set_expand(true);
    m_box.append(m_message);
    m_box.append(m_scroller);
    m_runs = std::make_unique<KQTextBufferRuns>(m_view.get_buffer()->gobj());
    // Loading a note changes the buffer too, so those changes must not count as typing.
    m_view.get_buffer()->signal_changed().connect([this] {
        if (!m_runs->IsLoading())
            m_typed = true;
    });
    ShowMessage(PanelString(EPanelString::NotesNoTopic));
    m_view.set_editable(false);
}

KQDlgTextNoteFloat::~KQDlgTextNoteFloat()
{
    // The controller must not keep a pointer to a dialog that is gone.
    if (CQKDialogController* controller = GetController())
        controller->SetDialog(nullptr);
}

void KQDlgTextNoteFloat::ShowMessage(std::wstring const& message)
{
    m_message.set_text(platform::text::WideToUtf8(message));
    m_message.set_visible(!message.empty());
}

void KQDlgTextNoteFloat::EnableControls(bool enable)
{
    m_view.set_editable(enable);
    m_scroller.set_visible(enable);
    if (!enable) {
        // Typed text not yet handed over will no longer be written after this, so Controls2DlgData
        // has to run first if it is to be kept.
        m_typed = false;
        ShowMessage(PanelString(EPanelString::NotesNoTopic));
    }
}

void KQDlgTextNoteFloat::SetData(CQKDlgData* data)
{
    auto* note = dynamic_cast<CKQTextNoteDlgData*>(data);
    if (note == nullptr || GetController() == nullptr)
        return;
    std::wstring shown = note->m_TextNote.GetValue();
    bool const started = shown.empty() && note->IsEditable() && m_emptyStart;
    if (started)
        shown = m_emptyStart();
    m_runs->Load(platform::rtf::RtfReader::ReadRichText(platform::text::WideToUtf16(shown)), 1.0);
    // Typing goes on after the start, not before it.
    if (started)
        m_view.get_buffer()->place_cursor(m_view.get_buffer()->end());
    // Cleared after the load, so a start text alone is never written as a note.
    m_typed = false;
    m_scroller.set_visible(note->HasTopics());
    m_view.set_editable(note->IsEditable());
    m_view.set_cursor_visible(note->IsEditable());
    ShowMessage(!note->HasTopics()     ? PanelString(EPanelString::NotesNoTopic)
                : note->NotesDiffer() ? PanelString(EPanelString::NotesDiffer)
                                      : L"");
}

bool KQDlgTextNoteFloat::Controls2DlgData()
{
    CQKDialogController* controller = GetController();
    auto* data = controller != nullptr ? dynamic_cast<CKQTextNoteDlgData*>(controller->GetDlgData()) : nullptr;
    if (data == nullptr || !m_typed)
        return false;
    m_typed = false;
    std::wstring note;
    // An emptied view gives an empty string, not RTF without text, so SetData sees the note as
    // empty next time.
    if (m_runs->Length() > 0)
        note = platform::text::Utf16ToWide(platform::rtf::RtfWriter::Write(m_runs->Read()));
    data->SetTextNote(note, eValueStateKeep);
    return true;
}

int KQDlgTextNoteFloat::SelText(int start, int end)
{
    // The signs are tested before the cast to an unsigned type. The end may equal the length: with
    // 10 units, 4 to 10 is accepted and 4 to 11 returns 0.
    if (!m_scroller.get_visible() || start < 0 || end < start || static_cast<std::size_t>(end) > m_runs->Length())
        return 0;
    m_runs->Select(static_cast<std::size_t>(start), static_cast<std::size_t>(end));
    m_view.scroll_to(m_view.get_buffer()->get_insert());
    return 1;
}

void KQDlgTextNoteFloat::ReplaceSelText(wchar_t const* text)
{
    if (!m_view.get_editable())
        return;
    m_runs->Type(platform::text::WideToUtf16(text != nullptr ? text : L""));
    // Writes only if the typing raised m_typed through the changed signal.
    Controls2DlgData();
}
