#pragma once
// A pop-up whose items are pictures, with an optional text beside each: the
// format panes' shape, line-style, arrow, weight and pattern lists. The
// item index is the value the pane stores. Selecting from code does not
// announce a change; the user's choice does.

#include <gdkmm/texture.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/stringlist.h>

#include <memory>
#include <vector>

class GYBMContext;

class KQPictureDropDown {
public:
    KQPictureDropDown();

    Gtk::DropDown& Widget() { return m_dropDown; }
    // Replaces the items; the selection stays where it was when it still
    // names an item.
    void SetItems(std::vector<Glib::RefPtr<Gdk::Texture>> pictures, std::vector<Glib::ustring> texts = {});
    // -1 with nothing selected.
    int Selected() const;
    void Select(int index);
    sigc::signal<void(int)>& SignalChanged() { return m_changed; }

    // A drawn bitmap as the toolkit's picture (null for none).
    static Glib::RefPtr<Gdk::Texture> TextureOf(GYBMContext const* bitmap);

private:
    Gtk::DropDown m_dropDown;
    Glib::RefPtr<Gtk::StringList> m_model;
    std::shared_ptr<std::vector<Glib::RefPtr<Gdk::Texture>>> m_pictures;
    sigc::signal<void(int)> m_changed;
    bool m_bSetting = false;
};
