/*
 * Holds the layout rules as plain functions of their arguments: mode to panes, widths to
 * visibility, and a divider position back to a mode.
 */
#include "KQPageViewMode.h"

#include <algorithm>

namespace kq_page_view_mode {

namespace {

// Indexed by the mode's value, so the rows must stay in the order of EViewMode.
constexpr Layout kLayouts[] = {
    /* kMapOnly */ {false, true, kTabUnchanged, kMapPane, kMapPane},
    /* kOutlineOnly */ {true, false, kOutlineTab, kOutlinePane, kOutlinePane},
    /* kOutlineAndMap */ {true, true, kOutlineTab, kPaneUnchanged, kPaneUnchanged},
    /* kClipartAndMap */ {true, true, kClipartTab, kPaneUnchanged, kPaneUnchanged},
};

}  // namespace

bool IsViewMode(int mode)
{
    return mode >= kMapOnly && mode <= kClipartAndMap;
}

// An unknown mode falls back to the map alone, keeping the index in range.
Layout LayoutOf(int mode)
{
    return kLayouts[IsViewMode(mode) ? mode : kMapOnly];
}

// A split of 500 gives 200, one of 1000 gives 245; a remembered 300 wins over both.
double LeftPaneWidth(double splitWidth, double remembered)
{
    return std::max(remembered, std::min(kLeftPaneShare * splitWidth, kLeftPaneLimit));
}

// With a split of 800 and a divider of 1, a left width of 798 shows the map and 799 hides it.
bool MapShownBeside(double leftWidth, double splitWidth, double dividerThickness)
{
    // A split not laid out yet hides nothing.
    return splitWidth <= 0 || leftWidth < splitWidth - dividerThickness;
}

int ModeAfterDividerMove(bool leftShown, bool mapShown, int leftTab, int& focus)
{
    focus = kPaneUnchanged;
    if (!mapShown) {
        bool const outline = leftTab != kClipartTab;
        focus = outline ? kOutlinePane : kMapPane;
        return outline ? kOutlineOnly : kMapOnly;
    }
    if (leftShown)
        return leftTab == kClipartTab ? kClipartAndMap : kOutlineAndMap;
    focus = kMapPane;
    return kMapOnly;
}

}  // namespace kq_page_view_mode
