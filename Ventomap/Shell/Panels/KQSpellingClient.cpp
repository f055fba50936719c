#include "KQSpellingClient.h"

#include "CKQVozuDevViewController.h"
#include "IKJProject.h"
#include "IKJTreeItemManager.h"
#include "IKQSpellingEditor.h"
#include "IKQSpellingWindow.h"
#include "KQPageViewMode.h"
#include "KQTopicReveal.h"
#include "MVJSpellChecker.h"

using platform::text::TextRange;

KQSpellingClient::KQSpellingClient(MVJSpellChecker& checker, IKQSpellingWindow& window)
    : m_checker(checker), m_window(window)
{
}

KQSpellingClient::~KQSpellingClient()
{
    ForgetEditor();
    m_checker.Forget(this);
}

void KQSpellingClient::OnSpelling(bool withPanel)
{
    if (!m_treeSpellingNow) {
        CKQVozuDevViewController* page = m_window.SpelledPage();
        IKJProject* project = page != nullptr ? page->GetProject() : nullptr;
        IKJTreeItemManager* tree = project != nullptr ? project->GetTreeItemManager() : nullptr;
        int const mode = m_window.ViewMode();
        m_spellingOnMap = mode == kq_page_view_mode::kMapOnly ||
                          (mode != kq_page_view_mode::kOutlineOnly && page != nullptr &&
                           page->GetSelectionSource() == CKQVozuDevViewController::kPaneMap);
        // A text being edited is checked by its editor alone.
        if (m_window.IsEditingText()) {
            m_window.SpellEditedText(withPanel);
            return;
        }
        if (tree == nullptr)
            return;
        // Only a running check hears the kernel and the undo manager.
        m_window.SetKernelListening(true);
        m_treeSpellingNow = true;
        m_checker.SetRootOfCheck(tree->GetRoot(), project, this);
    } else if (m_textUpdatedByUser) {
        std::wstring const typed = std::move(*m_textUpdatedByUser);
        m_textUpdatedByUser.reset();
        m_checker.ChangeCurCheckedText(typed, this);
    }
    withPanel ? m_checker.CheckWithSpellingPanel(this) : m_checker.Check(this);
}

void KQSpellingClient::Stop()
{
    if (!m_editorClosedFromOutside)
        LeaveEditor();
    ForgetEditor();
    m_checker.Stop(this);
    m_textUpdatedByUser.reset();
    m_treeSpellingNow = false;
    m_editorClosedFromOutside = false;
    m_curTask = nullptr;
    m_window.SetKernelListening(false);
}

void KQSpellingClient::EditorChanged(IKQSpellingEditor* editor)
{
    if (editor == nullptr || editor != m_editor || m_correcting)
        return;
    std::wstring text = editor->Text();
    if (text == m_shownText)
        m_textUpdatedByUser.reset();
    else
        m_textUpdatedByUser = std::move(text);
}

void KQSpellingClient::EditorClosed(IKQSpellingEditor* editor)
{
    if (editor == nullptr || editor != m_editor)
        return;
    ForgetEditor();
    m_window.MakeKey();
    m_editorClosedFromOutside = true;
}

void KQSpellingClient::CorrectWordForCurCheckedTask(std::wstring const& word, TextRange range)
{
    if (m_editor == nullptr || m_editorClosedFromOutside || m_textUpdatedByUser)
        return;
    m_correcting = true;
    m_editor->Replace(range, word);
    m_correcting = false;
    m_shownText = m_editor->Text();
}

void KQSpellingClient::SpellCheckingComplete()
{
    m_curTask = nullptr;
    m_treeSpellingNow = false;
    m_editorClosedFromOutside = false;
    m_window.SetKernelListening(false);
}

void KQSpellingClient::StopVisualizingSpellingInTask(IKJTask*)
{
    m_textUpdatedByUser.reset();
    if (!m_editorClosedFromOutside)
        LeaveEditor();
    ForgetEditor();
    if (m_hideNotesOnTaskCheckComplete && m_window.IsNotesShown()) {
        m_hideNotesOnTaskCheckComplete = false;
        m_window.HideNotes();
    }
    m_curTask = nullptr;
    m_editorClosedFromOutside = false;
}

void KQSpellingClient::VisualizeMisspelledRange(TextRange range, IKJTask* task, EVJCheckedText text)
{
    if (task == m_curTask && !m_editorClosedFromOutside) {
        if (m_editor != nullptr)
            UseEditor(m_editor, range);
        return;
    }
    m_curTask = task;
    ForgetEditor();
    CKQVozuDevViewController* page = m_window.SpelledPage();
    if (page == nullptr || task == nullptr)
        return;
    KQTopicReveal::Reveal(*page, task);
    IKQSpellingEditor* editor = nullptr;
    if (text == eVJCheckedName) {
        editor = m_window.EditName(task, m_spellingOnMap);
    } else {
        if (!m_window.IsNotesShown()) {
            m_window.ShowNotes();
            m_hideNotesOnTaskCheckComplete = true;
        }
        editor = m_window.NotesEditor();
    }
    if (editor != nullptr)
        UseEditor(editor, range);
}

void KQSpellingClient::UseEditor(IKQSpellingEditor* editor, TextRange range)
{
    if (editor != m_editor) {
        ForgetEditor();
        m_editor = editor;
        editor->Watch(true);
    }
    m_editorClosedFromOutside = false;
    m_shownText = editor->Text();
    editor->Select(range);
}

void KQSpellingClient::LeaveEditor()
{
    IKQSpellingEditor* editor = m_editor;
    ForgetEditor();
    // The map's or the outline's editor commits; the notes' text view
    // stays, with nothing selected.
    if (!m_window.PostEdit() && editor != nullptr) {
        m_window.MakeKey();
        editor->Select({0, 0});
    }
}

void KQSpellingClient::ForgetEditor()
{
    IKQSpellingEditor* editor = m_editor;
    m_editor = nullptr;
    if (editor != nullptr)
        editor->Watch(false);
}
