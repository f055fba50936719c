#pragma once
// The panes a search shows its note, hyperlink and resource matches in: the
// text-note palette (dialog 16), the inspector's Link pane (dialog 5) and
// its Task Info pane (dialog 11). Opening such a field selects the topic
// alone on its page, so every palette that follows the selection shows
// that topic, has the window show the pane, and then works through the
// dialog bound to the pane's controller: the match is selected there (the
// pane puts the search's UTF-16 units in its own) and a replacement is
// written as the pane writes the field, one write. A notes palette the
// search had to show is hidden again when its field closes. No toolkit:
// the window layer gives the hooks that show the panes.

#include <functional>
#include <memory>

class CKQVozuDevViewController;
class IKQBranchPos;
class IKQFindField;

// What the window does for the panes; a missing hook does nothing.
struct SKQFindPaneHooks {
    // Whether the notes palette is on screen now.
    std::function<bool()> notesShown;
    // Shows (true) or hides the notes palette, the visibility it keeps for
    // the next start left as it is.
    std::function<void(bool show)> showNotes;
    // Shows the inspector's pane for the field kind (hyperlink or
    // resources of IKQFindReplaceHost).
    std::function<void(int kind)> showInspectorPane;
};

class KQFindPanes {
public:
    explicit KQFindPanes(SKQFindPaneHooks hooks = {});
    ~KQFindPanes();
    KQFindPanes(KQFindPanes const&) = delete;
    KQFindPanes& operator=(KQFindPanes const&) = delete;

    // The dialog ID of the pane of a field kind; -1 for the topic text and
    // for no field.
    static int DialogOf(int kind);
    // The topic alone selected on the page, in the map and the outline,
    // its collapsed parents opened, and the selection reported to the
    // palettes; false when the topic has no drawing on the page.
    static bool SelectAlone(CKQVozuDevViewController& page, IKQBranchPos& topic);

    // The field of the kind opened in its pane; null when the page's
    // dialogs have no such pane or no window is bound to it. The field is
    // this object's and lives until Close or the next Open.
    IKQFindField* Open(CKQVozuDevViewController& page, IKQBranchPos& topic, int kind);
    void Close(int kind);
    // Whether the notes palette is shown because the search showed it.
    bool ShowedNotes() const { return m_bShowedNotes; }

private:
    class PaneField;

    SKQFindPaneHooks m_hooks;
    std::unique_ptr<PaneField> m_field;
    bool m_bShowedNotes = false;
};
