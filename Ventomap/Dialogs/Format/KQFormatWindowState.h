#pragma once
// What the Format window keeps between runs and how tall it grows for a
// pane; no toolkit here, so plain unit tests reach it.

namespace kq_format_window {

enum EPane : int { kSymbols = 0, kFillLine = 1, kTaskInfo = 2, kLink = 3, kFormat = 4, kPaneCount = 5 };

// A window's frame as saved: y grows upwards.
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

// The pane a saved number names; a number no pane has (a damaged file,
// another program's) gives the symbols pane.
int ValidPane(long stored);

// Reads what was saved over `current`: a key the file lacks keeps the
// value in `current`, and a file without the open flag opens the window.
Saved Load(Frame const& current);
// Saves it in whole pixels; false when the file could not be written.
bool Save(int pane, Frame const& frame, bool visible);

// Grows or shrinks `frame` by the difference between `paneHeight` and the
// `areaHeight` the panes have now, its top edge staying put. The topics'
// pane has no button row at its foot, so its window is 10 pixels shorter.
Frame FitToPane(Frame const& frame, double areaHeight, double paneHeight, int pane);

}  // namespace kq_format_window
