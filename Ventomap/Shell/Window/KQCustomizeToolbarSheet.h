#pragma once
// The Customize Toolbar sheet of a document window: the items the toolbar
// shows, in order, each with its buttons to move it left or right or take
// it away, and the items that may be added (every item not shown, and the
// separator, space and flexible space at any time). Every change shows in
// the toolbar at once; Default Set brings back the fresh window's set.
// The sheet is modal over its window; closing it in any way ends it.

#include <gtkmm/box.h>
#include <gtkmm/window.h>

#include <functional>

#include "KQToolbarConfig.h"

class KQCustomizeToolbarSheet : public Gtk::Window {
public:
    // changed: each new arrangement; ended: once, when the sheet closes.
    KQCustomizeToolbarSheet(Gtk::Window& owner, KQToolbarConfig config,
                            std::function<void(KQToolbarConfig const&)> changed, std::function<void()> ended);
    ~KQCustomizeToolbarSheet() override;

private:
    void Fill();
    void Change();

    KQToolbarConfig m_config;
    std::function<void(KQToolbarConfig const&)> m_changed;
    std::function<void()> m_ended;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL};
    Gtk::Box m_lists{Gtk::Orientation::HORIZONTAL};
    Gtk::Box m_shown{Gtk::Orientation::VERTICAL};
    Gtk::Box m_offered{Gtk::Orientation::VERTICAL};
    bool m_endedOnce = false;
    sigc::connection m_refill;
};
