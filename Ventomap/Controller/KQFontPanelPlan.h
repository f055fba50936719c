#pragma once
// What one Apply of the font window does to the selected topics. The
// window was filled from the selection (KQSelectionFont); what the user
// changed since then is what applies. With one font shown, the family,
// the size and the faces chosen all apply; with several (or none), only
// the parts the user changed, each alone, so that a size chosen for
// topics in several families keeps each family. Faces, underline and
// strikethrough are set, never toggled. Each Apply is one undo step.

#include <cstdint>
#include <optional>
#include <string>

#include "KQSelectionFont.h"

class CKQVozuDevViewController;

// The window's state: the font chooser's font and the marks.
struct SKQFontPanelState {
    SKQPanelFont font;
    bool underline = false;
    bool strikethrough = false;
};

struct SKQFontPanelPlan {
    std::optional<std::u16string> family;
    std::optional<int> height;
    // Style bits set: 1 bold, 2 italic, 4 underline, 8 strikethrough.
    int styleMask = 0;
    int styleBits = 0;
    // Colour words, red in the lowest byte.
    std::optional<std::uint32_t> colour;
    std::optional<std::uint32_t> backColour;

    bool Empty() const
    {
        return !family && !height && styleMask == 0 && !colour && !backColour;
    }
};

class KQFontPanelPlan {
public:
    // The chooser's font as the window reads it. The chooser may show the
    // font it was filled with otherwise (a family that is not installed
    // reads back as another family and face): whatever it still shows as
    // it read back just after the filling (chooserShown) stays what the
    // window was filled with (shown).
    static SKQPanelFont Read(SKQPanelFont const& shown, SKQPanelFont const& chooserShown,
                             SKQPanelFont const& chooserNow);
    // single: the window showed the one font of the selection.
    static SKQFontPanelPlan Make(bool single, SKQFontPanelState const& shown, SKQFontPanelState const& now,
                                 std::optional<std::uint32_t> colour, std::optional<std::uint32_t> backColour);
    // Runs the plan on the page's selected topics as one undo step; 1 when
    // something was there to change.
    static int Apply(CKQVozuDevViewController& page, SKQFontPanelPlan const& plan);
};
