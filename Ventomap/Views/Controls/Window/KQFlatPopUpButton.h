#pragma once
// A pop-up button drawn flat: a near-white background, an icon at the
// left ("clip_ico"), a caption beside it and an arrow at the right
// ("listArrow"), placed by kq_flat_popup. A click opens its menu under it.

#include <giomm/menumodel.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/label.h>
#include <gtkmm/picture.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/widget.h>

class KQFlatPopUpButton : public Gtk::Widget {
public:
    static constexpr int kHeight = 22;

    // The caption starts as the string manager's "Clipart Images".
    explicit KQFlatPopUpButton(std::string const& caption);
    ~KQFlatPopUpButton() override;

    void SetImage(std::string const& name);
    void SetArrowImage(std::string const& name);
    void SetCaption(std::string const& caption) { m_caption.set_text(caption); }
    std::string Caption() const { return m_caption.get_text(); }
    void SetMenu(Glib::RefPtr<Gio::MenuModel> const& menu) { m_menu.set_menu_model(menu); }

protected:
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                       int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;
    void snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot) override;

private:
    Gtk::Picture m_icon;
    Gtk::Label m_caption;
    Gtk::Picture m_arrow;
    Gtk::PopoverMenu m_menu;
    Glib::RefPtr<Gtk::GestureClick> m_click;
};
