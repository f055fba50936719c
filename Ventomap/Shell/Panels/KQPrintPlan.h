#pragma once
// What a print command does before the toolkit's print operation runs:
// the document's outlines, maps or text notes (print types 0, 1, 2); the
// notes only when some page of the document has one, else the user is
// told that none was found and nothing prints. The print job is named
// after the document; the document's file path is never changed for it.

#include <string>

enum class EKQPrintStep {
    Print,
    NotesNotFound,
    // A print type the commands never pass.
    Nothing,
};

class KQPrintPlan {
public:
    static EKQPrintStep Decide(int printType, bool documentHasNotes);
    // The document's name without its extension ("Plan" for Plan.wqzv);
    // the name as it is when it has none.
    static std::wstring JobName(std::wstring const& documentName);
};
