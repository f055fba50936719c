#pragma once
// A field opened to show a match: the topic's text in its in-place editor,
// or the note, hyperlink or resource field of a pane. Positions count
// UTF-16 units of the field's plain text as an editor that counts a CR LF
// pair as one character sees it; a field over a buffer of characters (the
// toolkit's) converts them itself.

#include <string>

class IKQFindField {
public:
    virtual ~IKQFindField() = default;
    // Selects `end - start` units from `start` (an empty range puts the
    // caret there); false when the field cannot show it.
    virtual bool SelText(int start, int end) = 0;
    // Replaces the selection and applies the edited field to the topic
    // (a pane writes it at once, an in-place editor when it is posted).
    virtual void ReplaceSelText(std::wstring const& text) = 0;
};
