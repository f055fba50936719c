#pragma once
// The inspector's remembered layout (selected pane, position, height,
// open or closed) and the resizing of its window around a pane. Kept free
// of the toolkit so unit tests cover it. The width is left to the window.

namespace kq_format_inspector {

enum EPane : int { kSymbols = 0, kFillLine = 1, kTaskInfo = 2, kLink = 3, kFormat = 4, kPaneCount = 5 };

// A window rectangle in the stored coordinates, whose y axis points up.
struct Frame {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct Saved {
    int pane = kSymbols;
    Frame frame;
    bool visible = true;
};

// Maps any stored number onto a pane: out-of-range values (damaged or
// foreign preferences) fall back to the symbols pane.
int ValidPane(long stored);

// Reads the preferences on top of `current`; keys missing from the file
// leave the current values, and the inspector defaults to open.
Saved Load(Frame const& current);
// Writes the layout rounded to whole pixels; false if writing failed.
bool Save(int pane, Frame const& frame, bool visible);

// Resizes `frame` so a pane of `paneHeight` fills an area now `areaHeight`
// high, keeping the top edge fixed. The topic format pane lacks the
// bottom buttons of the others, so its window loses another 10 pixels.
Frame FitToPane(Frame const& frame, double areaHeight, double paneHeight, int pane);

}  // namespace kq_format_inspector
