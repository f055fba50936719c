#pragma once
// The inspector window's remembered state and its height per pane, kept
// free of the toolkit so it is tested headless. The window shows one of
// five panes (numbered as `EPane`); which one, where the window stood, how
// tall it was and whether it was open are stored as integers in the
// "Preferences" block under "FI_*" keys. Its width is always the default.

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

// A damaged or foreign stored number falls back to the Symbols pane.
int ValidPane(long stored);

// Reads the block over the window's current frame: a missing block or
// value keeps what the window has, visibility defaults to visible.
Saved Load(Frame const& current);
// Writes the pane, the origin and height (truncated toward zero) and the
// visibility as 1 or 0; false when the block cannot be opened.
bool Save(int pane, Frame const& frame, bool visible);

// The frame after switching to a pane that needs `paneHeight` while the
// pane area is `areaHeight`: the window grows or shrinks downwards, its top
// edge fixed; the Format pane has no bottom row, so it loses 10 more.
Frame FitToPane(Frame const& frame, double areaHeight, double paneHeight, int pane);

}  // namespace kq_format_inspector
