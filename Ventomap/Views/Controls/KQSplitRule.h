#pragma once
// The outline and map split without a toolkit: its divider (2 wide, grey
// 185 with a white line on its right), the double click on the divider
// that collapses the left pane and brings back the width it had, and the
// grip that drags the divider no further left than a minimum width. Only
// the left pane's width matters: the right pane takes what remains beside
// the divider.

class KQSplitRule {
public:
    static constexpr double kDividerThickness = 2.0;
    static constexpr int kDividerGrey = 185;
    // A left pane collapsed from the start comes back at this share of
    // the width, less the divider.
    static constexpr double kFirstRestoreShare = 0.4;

    explicit KQSplitRule(double leftWidth = 0.0) : m_leftWidth(leftWidth) {}

    double LeftWidth() const { return m_leftWidth; }
    // The width the user (or the window) gave the left pane.
    void SetLeftWidth(double width) { m_leftWidth = width; }
    // The width the last collapse put aside; 0 before the first.
    double RememberedWidth() const { return m_remembered; }
    // The right pane's width beside the left one and the divider.
    double RightWidth(double totalWidth) const;

    // Whether x (in the split's coordinates) lies on the divider.
    bool OnDivider(double x) const;
    // A double click on the divider: collapses a shown left pane or
    // restores a collapsed one; the new left width.
    double ToggleCollapse(double totalWidth);

    // The grip: pressed at x in its own coordinates (of its width), then
    // dragged to windowX; the new left width, at least minLeft and at most
    // maxWidth (the split's container), applied to the rule.
    static double GripOffset(double gripWidth, double pressX) { return gripWidth - pressX; }
    double DragGrip(double windowX, double offset, double minLeft, double maxWidth);

private:
    double m_leftWidth = 0.0;
    double m_remembered = 0.0;
};
