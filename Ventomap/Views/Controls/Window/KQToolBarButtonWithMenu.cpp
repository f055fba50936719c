/*
 * Feeds presses, releases and timer ticks to a separate logic object and carries out its answers.
 * A press may start the highlight and a one-shot timer; the timer's answer may open the popover,
 * while a release cancels the timer and may report a click. Do is the one place where answers turn
 * into effects, so the timer comes back through it. Pictures and size mode are held by the logic
 * too and are read when drawing.
 */
#include "KQToolBarButtonWithMenu.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>

#include "KQControlPictures.h"

namespace kq_toolbar_button {

// Without the setting (older toolkits) the toolkit's documented default.
constexpr int kDefaultLongPressMilliseconds = 500;
constexpr int kSmallSize = 24;

}  // namespace kq_toolbar_button

double KQToolBarButtonWithMenu::LongPressTime()
{
    int milliseconds = kq_toolbar_button::kDefaultLongPressMilliseconds;
    GtkSettings* settings = gtk_settings_get_default();
    // Asking g_object_get for an unknown property logs a warning, so the property is looked up
    // first and the default stays when it is absent.
    if (settings != nullptr && g_object_class_find_property(G_OBJECT_GET_CLASS(settings), "gtk-long-press-time"))
        g_object_get(settings, "gtk-long-press-time", &milliseconds, nullptr);
    return milliseconds / 1000.0;
}

KQToolBarButtonWithMenu::KQToolBarButtonWithMenu() : m_logic(LongPressTime())
{
    m_click = Gtk::GestureClick::create();
    m_click->set_button(GDK_BUTTON_PRIMARY);
    m_click->signal_pressed().connect([this](int, double x, double y) {
        if (!get_sensitive())
            return;
        Do(m_logic.Press(Inside(x, y)));
    });
    m_click->signal_released().connect([this](int, double x, double y) {
        // The timer stops before the logic hears of the release, so a short press cannot open the
        // menu afterwards.
        m_timer.disconnect();
        m_highlighted = false;
        Do(m_logic.Release(Inside(x, y)));
        queue_draw();
    });
    add_controller(m_click);
    // A popover attached with set_parent has no container to remove it, so the destructor has to
    // unparent it.
    m_menu.set_parent(*this);
    m_menu.set_has_arrow(false);
    m_menu.set_position(Gtk::PositionType::BOTTOM);
}

KQToolBarButtonWithMenu::~KQToolBarButtonWithMenu()
{
    // A timer left pending would reach a button that is gone.
    m_timer.disconnect();
    m_menu.unparent();
}

void KQToolBarButtonWithMenu::SetMenu(Glib::RefPtr<Gio::MenuModel> const& menu)
{
    if (menu == m_menuModel)
        return;
    m_menuModel = menu;
    m_menu.set_menu_model(menu);
    m_logic.SetHasMenu(static_cast<bool>(menu));
}

void KQToolBarButtonWithMenu::SetOnOffImage(std::string const& on, std::string const& off)
{
    m_logic.SetOnOffImage(on, off);
    queue_draw();
}

void KQToolBarButtonWithMenu::SetSmallOnOffImage(std::string const& on, std::string const& off)
{
    m_logic.SetSmallOnOffImage(on, off);
    queue_draw();
}

void KQToolBarButtonWithMenu::SetButtonState(int state)
{
    m_logic.SetButtonState(state);
    queue_draw();
}

void KQToolBarButtonWithMenu::SetToolbarSizeMode(int mode)
{
    m_toolbarMode = mode;
    queue_draw();
}

bool KQToolBarButtonWithMenu::Inside(double x, double y) const
{
    // Both edges count: at 32 wide, x from 0 to 32 is inside.
    return x >= 0 && y >= 0 && x <= get_width() && y <= get_height();
}

void KQToolBarButtonWithMenu::Do(KQToolBarButtonLogic::EAnswer answer)
{
    switch (answer) {
    case KQToolBarButtonLogic::EAnswer::Nothing:
        break;
    case KQToolBarButtonLogic::EAnswer::StartTimer:
        m_highlighted = true;
        queue_draw();
        // Assigning a new connection does not stop the old timer, which would still fire.
        m_timer.disconnect();
        // The delay is in seconds, the timeout in milliseconds: 0.5 becomes 500. Returning false
        // makes it fire once.
        m_timer = Glib::signal_timeout().connect(
            [this] {
                Do(m_logic.TimerFired());
                return false;
            },
            static_cast<unsigned>(m_logic.Delay() * 1000));
        break;
    case KQToolBarButtonLogic::EAnswer::OpenMenu:
        m_highlighted = false;
        queue_draw();
        m_menuOpens.emit();
        m_menu.popup();
        break;
    case KQToolBarButtonLogic::EAnswer::Clicked:
        m_clicked.emit();
        break;
    }
}

void KQToolBarButtonWithMenu::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
                                            int& naturalBaseline) const
{
    minimum = natural = kSize;
    minimumBaseline = naturalBaseline = -1;
}

void KQToolBarButtonWithMenu::size_allocate_vfunc(int, int, int)
{
    // A widget that parents a popover itself must present it again on allocation, or the popover
    // does not follow the new layout.
    if (m_menu.get_visible())
        m_menu.present();
}

void KQToolBarButtonWithMenu::snapshot_vfunc(Glib::RefPtr<Gtk::Snapshot> const& snapshot)
{
    // The size mode is taken when the button draws, as a toolbar's change
    // of size redraws its items.
    m_logic.SetSizeMode(m_toolbarMode);
    // The small picture is centred in the same widget: at 32 wide, x is (32 - 24) / 2 = 4.
    int const size = m_logic.SizeMode() == KQToolBarButtonLogic::kSmallSize ? kq_toolbar_button::kSmallSize : kSize;
    int const x = (get_width() - size) / 2;
    int const y = (get_height() - size) / 2;
    kq_control_pictures::Append(snapshot, kq_control_pictures::Picture(m_logic.CurrentImage()), x, y, size, size);
    if (m_highlighted) {
        Gdk::RGBA shade;
        shade.set_rgba(0, 0, 0, 0.25);
        snapshot->append_color(shade, Gdk::Rectangle(0, 0, get_width(), get_height()));
    }
}
