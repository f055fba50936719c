#pragma once
// The spelling of one document window: its page checker (over the
// process's dictionary), the window as the checker's client, the listener
// that stops a check when the checked topic goes, and the text views the
// check shows words in. Without a dictionary the commands do nothing.
// Goes before the window's widgets and pages, so nothing of it reaches a
// closed window.

#include <functional>
#include <memory>

#include "IKQSpellingWindow.h"

class CKQDocument;
class ISpellChecker;
class IVJSpellingPanel;
class KQDocumentWindow;
class KQSpellingClient;
class KQSpellingKernelListener;
class KQTextViewSpellingEditor;
class MVJSpellChecker;
namespace Gtk {
class TextView;
}

class KQDocumentSpelling : public IKQSpellingWindow {
public:
    KQDocumentSpelling(KQDocumentWindow& window, CKQDocument& document);
    ~KQDocumentSpelling() override;

    // The process's dictionary and spelling panel (set at start-up; null
    // without a dictionary).
    static void SetDictionary(ISpellChecker* dictionary);
    static ISpellChecker* Dictionary();
    static void SetPanel(IVJSpellingPanel* panel);

    // Spelling (the panel) and Check Spelling.
    void OnSpelling(bool withPanel);
    void Stop();
    bool IsSpellingNow() const;
    // The panel's Ignore and Change, for a running check.
    void IgnoreSpelling(std::wstring const& word);
    void ChangeSpelling(std::wstring const& word);
    // Check Spelling as You Type changed: an open editor follows.
    void ApplySpellAsYouType();
    KQSpellingClient* Client() const { return m_client.get(); }

    // IKQSpellingWindow.
    CKQVozuDevViewController* SpelledPage() override;
    int ViewMode() override;
    bool IsEditingText() override;
    void SpellEditedText(bool withPanel) override;
    IKQSpellingEditor* EditName(IKJTask* task, bool onMap) override;
    bool IsNotesShown() override;
    void ShowNotes() override;
    void HideNotes() override;
    IKQSpellingEditor* NotesEditor() override;
    bool PostEdit() override;
    void MakeKey() override;
    void SetKernelListening(bool on) override;

private:
    Gtk::TextView* FocusedTextView() const;
    IKQSpellingEditor* EditorOf(Gtk::TextView* view, std::unique_ptr<KQTextViewSpellingEditor>& holder);

    KQDocumentWindow& m_window;
    std::unique_ptr<MVJSpellChecker> m_checker;
    std::unique_ptr<KQSpellingClient> m_client;
    std::unique_ptr<KQSpellingKernelListener> m_listener;
    std::unique_ptr<KQTextViewSpellingEditor> m_nameEditor;
    std::unique_ptr<KQTextViewSpellingEditor> m_noteEditor;
};
