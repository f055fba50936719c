#pragma once
// The document window as the client of its page's spelling check: it
// starts and continues the check of the page shown, shows each misspelled
// word selected in a live editor (the topic's editor on the map or in the
// outline, or the text-note palette's), applies corrections there, hands
// the text the user typed meanwhile back to the checker, and stops when
// the page changes or the checked topic goes.
//
// The editor's text the user changed is kept as a copy taken at each
// change, so nothing is read of an editor after it went; an editor that
// leaves the check is no longer watched and forgotten.

#include <optional>
#include <string>

#include "IVJSpellCheckerClient.h"

class CKQVozuDevViewController;
class IKQSpellingEditor;
class IKQSpellingWindow;
class MVJSpellChecker;

class KQSpellingClient : public IVJSpellCheckerClient {
public:
    KQSpellingClient(MVJSpellChecker& checker, IKQSpellingWindow& window);
    ~KQSpellingClient() override;
    KQSpellingClient(KQSpellingClient const&) = delete;
    KQSpellingClient& operator=(KQSpellingClient const&) = delete;

    // Spelling (with the panel) and Check Spelling (the next word only):
    // starts a check of the page, or goes on with it.
    void OnSpelling(bool withPanel);
    // Ends a running check (a page switch, a deleted topic).
    void Stop();
    bool IsSpellingNow() const { return m_treeSpellingNow; }
    bool IsSpellingOnMap() const { return m_spellingOnMap; }
    IKJTask* CurrentTask() const { return m_curTask; }
    IKQSpellingEditor* Editor() const { return m_editor; }

    // The watched editor's text changed by the user, or the editor ended.
    void EditorChanged(IKQSpellingEditor* editor);
    void EditorClosed(IKQSpellingEditor* editor);

    // IVJSpellCheckerClient.
    bool IsCheckedStringUpdatedByUser() override { return m_textUpdatedByUser.has_value(); }
    void CorrectWordForCurCheckedTask(std::wstring const& word, platform::text::TextRange range) override;
    void SpellCheckingComplete() override;
    void StopVisualizingSpellingInTask(IKJTask* task) override;
    void VisualizeMisspelledRange(platform::text::TextRange range, IKJTask* task, EVJCheckedText text) override;

private:
    // The editor leaves the check: no longer watched, its edit committed
    // (or, for the notes, its selection cleared), and forgotten.
    void LeaveEditor();
    void ForgetEditor();
    void UseEditor(IKQSpellingEditor* editor, platform::text::TextRange range);

    MVJSpellChecker& m_checker;
    IKQSpellingWindow& m_window;
    bool m_treeSpellingNow = false;
    bool m_spellingOnMap = true;
    IKJTask* m_curTask = nullptr;
    IKQSpellingEditor* m_editor = nullptr;
    bool m_editorClosedFromOutside = false;
    std::optional<std::wstring> m_textUpdatedByUser;
    // The editor's text as the check last showed or corrected it: a change
    // that leaves the text so (a palette loading the same note again) is
    // not the user's.
    std::wstring m_shownText;
    bool m_hideNotesOnTaskCheckComplete = false;
    // Set while a correction replaces text: that is no typing.
    bool m_correcting = false;
};
