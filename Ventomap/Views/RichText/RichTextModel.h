#pragma once
// A rich text with a selection: what the rich-text service reads and
// changes when no editor is on screen, and what the shell uses to re-align
// the texts of selected topics. Positions and lengths count UTF-16 units,
// as wide text holds them; the selection never splits a surrogate pair.
//
// Attribute readers look at the first selected character and setters
// change the whole selection; both answer false for an empty selection.

#include <cstddef>
#include <optional>
#include <string>

#include "AttributedText.h"

class RichTextModel {
public:
    // Heights in twentieths of a point.
    static constexpr int kTwipsPerPoint = 20;
    enum StyleBits : int { kBold = 1, kItalic = 2, kUnderline = 4, kStrikethrough = 8 };
    static constexpr std::uint32_t kOpaque = 0xFF000000;

    struct Selection {
        std::size_t start = 0;
        std::size_t end = 0;
        std::size_t Length() const { return end - start; }
    };

    // RTF, or plain characters for any other text; the selection empties at
    // the start.
    void SetText(std::u16string_view text);
    // A stored rich text as every part of the service reads it: up to its
    // first NUL (the text's end wherever it travels as a C string), as RTF
    // or as plain characters.
    static platform::text::AttributedText Read(std::u16string_view text);
    void SetText(platform::text::AttributedText text);
    // The characters, or our RTF of the text.
    std::u16string GetText(bool rtf) const;
    platform::text::AttributedText const& Text() const { return m_text; }
    std::size_t Length() const { return m_text.Length(); }

    // From `from` over |to - from| units; -1 for `to` is the end of the
    // text. What reaches past the end is cut there.
    void Select(int from, int to);
    void SelectAll() { Select(0, -1); }
    Selection const& GetSelection() const { return m_selection; }
    // The selection becomes the characters (which take the attributes of
    // the first selected character, or of the one before an empty
    // selection), and the caret follows them.
    void ReplaceSelection(std::u16string_view characters);

    std::optional<std::u16string> FontName() const;
    std::optional<int> FontHeight() const;
    std::optional<int> FontStyle() const;
    // 0xFF000000 | blue << 16 | green << 8 | red; black, and a white
    // background, where the text has none of its own.
    std::optional<std::uint32_t> FontColor() const;
    std::optional<std::uint32_t> FontBackColor() const;

    // False, and nothing changed, for a family the font map does not know
    // or a height below one point or beyond the largest size.
    bool SetFontName(std::u16string_view name);
    bool SetFontHeight(int twips);
    bool SetFontStyle(int bits);
    // Underline and strikethrough are drawn in the text's colour.
    bool SetFontColor(std::uint32_t colour);
    bool SetFontBackColor(std::uint32_t colour);

    // Every paragraph: 0 left, 1 right, 2 centre, 3 justified; false for
    // any other value, which changes nothing.
    bool SetAlign(int alignment);

private:
    platform::text::CharacterAttributes const* FirstSelected() const;
    template <class Change>
    bool ChangeSelection(Change const& change);

    platform::text::AttributedText m_text;
    Selection m_selection;
};
