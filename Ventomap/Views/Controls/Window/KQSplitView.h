#pragma once
// The outline and map split: a divider 2 wide (grey 185 with a white line
// on its right) that a drag moves, and that a double click uses to
// collapse the left pane or bring back the width it had (KQSplitRule).
// The left pane may shrink to nothing.

#include <gtkmm/gestureclick.h>
#include <gtkmm/paned.h>

#include "KQSplitRule.h"

class KQSplitView : public Gtk::Paned {
public:
    KQSplitView();

    // After a double click collapsed or restored the left pane.
    sigc::signal<void(int)>& SignalToggled() { return m_toggled; }
    KQSplitRule const& Rule() const { return m_rule; }

private:
    void OnPress(double x);
    // Whether this press at x is the second of a double click.
    bool SecondOfTwo(double x);

    KQSplitRule m_rule;
    Glib::RefPtr<Gtk::GestureClick> m_click;
    sigc::signal<void(int)> m_toggled;
    int m_pressCount = 0;
    guint32 m_lastPressTime = 0;
    double m_lastPressX = 0;
};
