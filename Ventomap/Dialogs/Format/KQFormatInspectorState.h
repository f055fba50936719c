#pragma once
// What the format inspector keeps across runs and how it fits its height
// to a pane, without the toolkit. Five panes, one shown at a time: 0
// Symbols, 1 Fill & Line, 2 Task Info, 3 Link, 4 Format. The place, height,
// pane and visibility live in the "Preferences" block as integers ("FI_*");
// the width is not kept.

namespace kq_format_inspector {

enum EPane : int { kSymbols = 0, kFillLine = 1, kTaskInfo = 2, kLink = 3, kFormat = 4, kPaneCount = 5 };

// A window frame with its origin at the bottom left (y grows upwards).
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

// A stored pane outside 0 to 4 is pane 0.
int ValidPane(long stored);

// Reads the block over the window's current frame: a missing block or
// value keeps what the window has, visibility defaults to visible.
Saved Load(Frame const& current);
// Writes the pane, the origin and height (truncated toward zero) and the
// visibility as 1 or 0; false when the block cannot be opened.
bool Save(int pane, Frame const& frame, bool visible);

// The frame after switching to a pane that needs `paneHeight` while the
// pane area is `areaHeight`: the top edge stays, and the Format pane is
// 10 shorter still.
Frame FitToPane(Frame const& frame, double areaHeight, double paneHeight, int pane);

}  // namespace kq_format_inspector
