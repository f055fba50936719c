#pragma once
// How a document window lays out a page: the map alone, the outline alone,
// or a left pane (the outline, or the clipart browser) beside the map. The
// page keeps its mode, so every page reopens in the mode it was left in;
// the window applies it through these rules, which need no display.

namespace kq_page_view_mode {

enum EViewMode { kMapOnly = 0, kOutlineOnly = 1, kOutlineAndMap = 2, kClipartAndMap = 3 };
// The pane the user last worked in, as the page controller records it.
enum EPane { kPaneUnchanged = 0, kOutlinePane = 1, kMapPane = 2 };
// The left pane's tabs.
enum ELeftTab { kTabUnchanged = -1, kOutlineTab = 0, kClipartTab = 1 };

struct Layout {
    bool leftShown;
    bool mapShown;
    int leftTab;     // ELeftTab
    int focus;       // EPane: the pane given the keyboard
    int activePane;  // EPane: what the page records
};

// A mode outside 0 to 3 gives no layout: the caller changes nothing.
bool IsViewMode(int mode);
Layout LayoutOf(int mode);

// The left pane's width when it opens: 40 % of the split, never more than
// `kLeftPaneLimit` points, unless the user left it wider before.
constexpr double kLeftPaneShare = 0.4;
constexpr double kLeftPaneLimit = 245.0;
double LeftPaneWidth(double splitWidth, double remembered);

// Whether the map keeps some width beside a left pane of that width and
// the divider (the divider pushed to the right edge hides it).
bool MapShownBeside(double leftWidth, double splitWidth, double dividerThickness);

// The mode after the user dragged the divider: a hidden map leaves the
// outline (or, with the clipart tab, the map); both shown keep the tab's
// side-by-side mode; a hidden left pane leaves the map. `focus` answers
// the pane to give the keyboard (kPaneUnchanged when both stay).
int ModeAfterDividerMove(bool leftShown, bool mapShown, int leftTab, int& focus);

}  // namespace kq_page_view_mode
