#pragma once
// Whether topics carry text notes: of one page (the shown page, as the
// window asks), or of any page of the document, which decides whether
// printing the text notes has anything to print. Tree items without a
// topic appearance, a topic or a task are passed over.

class IKJProject;
class IKJProjectManager;
class IKQBranchManager;

class KQTextNoteCheck {
public:
    // False without a page or a branch manager.
    static bool PageHasNotes(IKJProject* page, IKQBranchManager* branches);
    static bool DocumentHasNotes(IKJProjectManager* pages, IKQBranchManager* branches);
};
