#pragma once
// What a search needs of the document window it works in: switching the
// window to a page, and opening a topic's field where the user edits it
// (the topic text in the map or the outline, the note, hyperlink and task
// information panes). The document window implements it; tests record.

class CKQVozuDevViewController;
class IKQBranchPos;
class IKQFindField;

class IKQFindReplaceHost {
public:
    // The field kinds of a topic, in the order a search visits them.
    enum EField : int { kNone = 0, kTopicText = 1, kNote = 2, kHyperlink = 3, kResources = 4 };

    virtual ~IKQFindReplaceHost() = default;

    // The page bar selects the page at this index of the page list.
    virtual void ActivatePage(int index) = 0;
    // Opens the field of the topic on the page (the topic alone selected in
    // the map and the outline); null when it cannot be opened. The field
    // stays the host's and lives until CloseField.
    virtual IKQFindField* OpenField(CKQVozuDevViewController& page, IKQBranchPos& topic, int kind) = 0;
    // Closes the field opened last: an in-place edit is posted when a
    // replacement was made in it, else cancelled; a pane forgets its
    // topic (a note pane the search showed is hidden again).
    virtual void CloseField(int kind, bool replaced) = 0;
};
