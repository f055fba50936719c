#pragma once
// What the inspector brings back at the next start (the pane it showed,
// its place, its height, whether it was open) and how its window fits a
// pane, without the toolkit so both run in the unit tests. Widths are not
// kept: the window opens at its own.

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

// A stored number that names no pane (a damaged file, another version)
// shows the first one.
int ValidPane(long stored);

// What was kept, over the window's frame now: anything never stored stays
// as the window has it, and an inspector never closed shows.
Saved Load(Frame const& current);
// Keeps the state in whole pixels; false when the preferences cannot take
// it.
bool Save(int pane, Frame const& frame, bool visible);

// The window's frame for a pane needing `paneHeight` where the panes now
// have `areaHeight`: its top stays put and the bottom moves; the Format
// pane, which has no button row below it, is 10 shorter still.
Frame FitToPane(Frame const& frame, double areaHeight, double paneHeight, int pane);

}  // namespace kq_format_inspector
