#pragma once
// The tool tip of a zone, held in the zone's undo record. Nearly every zone
// has none, and a read of a big map makes a record for each of its hundred
// thousand zones, so an empty text is one null pointer rather than a
// string's 32 bytes. Empty and absent are equal.
//
// A text is never changed in place (Set puts a new one), so copies share it
// with a count (TQKDSharedFields): every step that moves a topic drawing
// copies its record, and a copied text was 145 bytes of each such copy. The
// holder stays one word (a shared pointer would add a word to every zone
// record of the page).

#include <string>
#include <tuple>

#include "QKDSharedFields.h"

class CQKDToolTipText {
public:
    void Set(std::wstring const& text)
    {
        TQKDSharedFields<Text> fresh;
        if (!text.empty())
            fresh.Change().text = text;
        m_text = std::move(fresh);
    }
    std::wstring Get() const { return m_text.Get().text; }

    bool operator==(CQKDToolTipText const& other) const { return m_text == other.m_text; }

private:
    struct Text {
        std::wstring text;

        auto Own() const { return std::tie(text); }
    };

    // Never a block of an empty string: Set keeps empty as none.
    TQKDSharedFields<Text> m_text;
};
