#pragma once
// The font the selected topics' texts share, for the font window: the
// texts are walked in selection order, run by run as our rich text reads
// them, and the first font that differs from the first one met makes the
// answer "multiple". A font is its family, size and the bold and italic
// faces: colours, underline and strikethrough are no part of it. A text
// that does not read (a drawing that reports a topic and holds none)
// makes the answer "multiple" too; topics without text say nothing, and
// with nothing said the window stays as it was.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

class CKQVozuDevViewController;

struct SKQPanelFont {
    std::u16string family;
    // Twentieths of a point.
    int height = 0;
    bool bold = false;
    bool italic = false;

    friend bool operator==(SKQPanelFont const&, SKQPanelFont const&) = default;
};

struct SKQSelectionFont {
    enum class EKind { None, One, Multiple };
    EKind kind = EKind::None;
    // The shared font (kind One).
    SKQPanelFont font;
    // The first character's underline and strikethrough of the first
    // topic with text: the window's marks start from them.
    bool underline = false;
    bool strikethrough = false;
};

class KQSelectionFont {
public:
    // The texts as stored (RTF or plain characters); none for a text that
    // does not read.
    static SKQSelectionFont Walk(std::span<std::optional<std::wstring> const> texts);
    // The selected topics' texts of the page.
    static SKQSelectionFont OfSelection(CKQVozuDevViewController const& page);
};
