#pragma once
// What the spelling client asks of its document window.

class CKQVozuDevViewController;
class IKJTask;
class IKQSpellingEditor;

class IKQSpellingWindow {
public:
    virtual ~IKQSpellingWindow() = default;
    // The page shown, which a check walks; null without one.
    virtual CKQVozuDevViewController* SpelledPage() = 0;
    // The split's mode (0 map only, 1 outline only, 2 outline and map, 3
    // clipart and map).
    virtual int ViewMode() = 0;
    // A text is being edited: the keyboard focus is in a text editor.
    virtual bool IsEditingText() = 0;
    // The edited text checks itself: with the panel, or the next word.
    virtual void SpellEditedText(bool withPanel) = 0;
    // Selects the task's topic alone (on the map) or its row (in the
    // outline) and opens its name's editor; answers the editor that has
    // the keyboard focus then, or null.
    virtual IKQSpellingEditor* EditName(IKJTask* task, bool onMap) = 0;
    virtual bool IsNotesShown() = 0;
    virtual void ShowNotes() = 0;
    virtual void HideNotes() = 0;
    // The text-note palette's text view when it has one, else null.
    virtual IKQSpellingEditor* NotesEditor() = 0;
    // Commits an in-place editor open on the map, else on the outline;
    // false when neither has one.
    virtual bool PostEdit() = 0;
    // The window takes the keyboard, unless it has it.
    virtual void MakeKey() = 0;
    // The kernel-and-undo listener hears kernel events and undo notes.
    virtual void SetKernelListening(bool on) = 0;
};
