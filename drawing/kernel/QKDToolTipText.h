#pragma once
// The tool tip of a zone, held in the zone's undo record. Nearly every zone
// has none, and a read of a big map makes a record for each of its hundred
// thousand zones, so an empty text is one null pointer rather than a
// string's 32 bytes. Empty and absent are equal.
//
// A text is never changed in place (Set puts a new one), so copies share it
// with a count (CQKSharedText): every step that moves a topic drawing
// copies its record, and a copied text was 145 bytes of each such copy. The
// outline's note cell of a topic holds the same text as the note button's
// tip on the map, and takes it from there. The holder stays one word (a
// shared pointer would add a word to every zone record of the page).

#include <string>

#include "CQKSharedText.h"

class CQKDToolTipText {
public:
    void Set(std::wstring const& text) { m_text = CQKSharedText(text); }
    void Set(CQKSharedText const& text) { m_text = text; }
    std::wstring Get() const { return m_text.Get(); }
    // The text itself, for a holder elsewhere to share.
    CQKSharedText const& Shared() const { return m_text; }

    bool operator==(CQKDToolTipText const& other) const { return m_text == other.m_text; }

private:
    // Never a block of an empty string: an empty text takes none.
    CQKSharedText m_text;
};
