#pragma once
// The Format menu's text commands on a rich text being edited: character
// changes over a range (bold, italic and underline toggled as the range's
// first character has them, a point bigger or smaller, kerning, ligatures
// and the baseline), a style copied from one place and pasted over
// another, and the alignment of the paragraphs a range touches. Positions
// count UTF-16 units.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "AttributedText.h"

enum class ERichTextChange {
    Bold,
    Italic,
    Underline,
    Bigger,
    Smaller,
    LigatureNone,
    LigatureDefault,
    LigatureAll,
    KernNone,
    KernDefault,
    KernTighten,
    KernLoosen,
    BaselineDefault,
    Superscript,
    Subscript,
    Raise,
    Lower,
};

class RichTextFormatting {
public:
    // A tighten or loosen step, in twentieths of a point.
    static constexpr int kSpacingStep = 10;
    // A raise or lower step, in half points.
    static constexpr int kBaselineStep = 2;

    // Changes the characters from `from` to `to` (cut to the text); false,
    // and the text unchanged, for an empty range.
    static bool Change(platform::text::AttributedText& text, std::size_t from, std::size_t to, ERichTextChange change);
    // Every character of the range goes through the change; false for an
    // empty range.
    static bool ChangeEach(platform::text::AttributedText& text, std::size_t from, std::size_t to,
                           std::function<void(platform::text::CharacterAttributes&)> const& change);
    // The style at a range: its first character's, or for an empty range
    // the character's before it (after it at the start); none for no text.
    static std::optional<platform::text::CharacterAttributes> StyleAt(platform::text::AttributedText const& text,
                                                                      std::size_t from, std::size_t to);
    // Every character of the range takes the style; false for an empty
    // range.
    static bool PasteStyle(platform::text::AttributedText& text, std::size_t from, std::size_t to,
                           platform::text::CharacterAttributes const& style);
    // The paragraphs the range touches (the caret's for an empty range)
    // take the alignment; characters and the other paragraphs stay.
    static bool Align(platform::text::AttributedText& text, std::size_t from, std::size_t to,
                      platform::text::TextAlignment alignment);

    // The font features a run is drawn with ("kern 0", "liga 0, clig 0",
    // "dlig 1"); empty for the font's own.
    static std::string FontFeatures(platform::text::CharacterAttributes const& attributes);
};
