#pragma once
// The tool the map of a document window is edited with (0 selection, 1
// zoom box, 2 scroll hand, 3 placing floating topics, 4 freehand topic, 5
// rectangle, 6 ellipse, 7 line, 8 spline, 9 relationship): each tool
// command switches the page's draw manager into its mode, a second one of
// the same tool back to the selection, and the toolbar shows the tool in
// use. Without a page a command changes nothing.
//
// The mode belongs to the window and survives page switches; the page
// handed over takes the window's mode (HandOver), so the toolbar never
// shows a tool the map does not have. A relation being drawn is the old
// page's, so the relationship mode ends at a hand-over.

#include <string_view>

class IKQToolFeedback;
class IKQToolTarget;

class KQToolModes {
public:
    enum EMode : int {
        kSelect = 0,
        kZoomBox = 1,
        kScrollHand = 2,
        kFloating = 3,
        kFreehand = 4,
        kRectangle = 5,
        kEllipse = 6,
        kLine = 7,
        kSpline = 8,
        kRelationship = 9,
    };

    explicit KQToolModes(IKQToolFeedback& feedback) : m_feedback(feedback) {}

    int Mode() const { return m_mode; }
    IKQToolTarget* Target() const { return m_target; }

    // A tool command for a toggled mode (1, 3 to 8): on, or back to the
    // selection when it was on.
    void Toggle(int mode);
    void Select();
    void ScrollHand();
    void SetScrollHandMode(bool on);
    void Relationship();
    // Every tool of the draw manager off; the mode stays.
    void DisableDependedTools();

    // The page shown changes (null: none): the new page's draw manager is
    // put into the window's mode.
    void HandOver(IKQToolTarget* target);
    // The draw manager reset its tool by itself: the mode follows its
    // state while the window is the active one.
    void UpdateToolbarMode(bool activeWindow);
    // The floating mode ended by itself (a floating topic was placed).
    void UpdateInsertFloating();
    // A relation mode whose relation ended (drawn, refused or cancelled)
    // shows the selection again.
    void CheckRelationEnded();

    // The toolbar item of a mode; empty for floating (which leaves it).
    static std::string_view ItemOf(int mode);
    // The mode of a draw manager's interaction state; -1 for a state that
    // leaves the mode.
    static int ModeOfState(int state);

private:
    void Apply(int mode, bool on);

    IKQToolFeedback& m_feedback;
    IKQToolTarget* m_target = nullptr;
    int m_mode = kSelect;
};
