#pragma once
// An image button of a control group (KQControlGroup): a press activates
// it (showing its active picture) and deactivates the group's others,
// then sends its action; a press on the active one keeps it active.

#include <gtkmm/gestureclick.h>
#include <gtkmm/widget.h>

#include "KQGroupMember.h"

class KQGroupButton : public Gtk::Widget {
public:
    KQGroupButton();

    // Shown while inactive, and while active.
    void SetImage(std::string const& name);
    void SetAlternateImage(std::string const& name);
    KQGroupMember& Member() { return m_member; }
    bool IsActive() const { return m_member.IsActive(); }
    void Activate() { m_member.Activate(); }
    void Deactivate() { m_member.Deactivate(); }

    sigc::signal<void()>& SignalAction() { return m_action; }

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                       int& naturalBaseline) const override;
    void snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) override;

private:
    KQGroupMember m_member;
    Glib::RefPtr<Gtk::GestureClick> m_click;
    std::string m_image;
    std::string m_altImage;
    sigc::signal<void()> m_action;
};
