/*
 * Turns presses on a small toolbar button into either an action or a menu. The click gesture tells
 * m_logic of each press and release, and whether the pointer was inside; the answer goes to Do,
 * which starts the hold timer, opens the menu or runs the action. The timer's own answer comes
 * back through Do as well. Menu entries share one "choose" action in the button's own group, whose
 * handler records the choice in m_logic before Activate runs it.
 */
#include "KQPopUpToolbarItem.h"

#include <giomm/menu.h>
#include <giomm/action.h>
#include <glibmm/main.h>


namespace kq_popup_toolbar_item {

constexpr int kWidth = 37;
constexpr int kHeight = 32;
constexpr char kGroup[] = "popup";

}  // namespace kq_popup_toolbar_item

KQPopUpToolbarItem::KQPopUpToolbarItem(std::string const& label) : m_label(label), m_arrow("\u25BE")
{
    set_size_request(kq_popup_toolbar_item::kWidth, kq_popup_toolbar_item::kHeight);
    append(m_label);
    append(m_arrow);
    m_click = Gtk::GestureClick::create();
    m_click->signal_pressed().connect([this](int, double x, double y) { Do(m_logic.Press(Inside(x, y))); });
    m_click->signal_released().connect([this](int, double x, double y) {
        // The hold ends here: stopped first, the timer cannot fire after the release has been
        // answered.
        m_timer.disconnect();
        Do(m_logic.Release(Inside(x, y)));
    });
    add_controller(m_click);

    m_choices = Gio::SimpleActionGroup::create();
    m_choices->add_action_with_parameter("choose", Glib::VariantType("s"), [this](Glib::VariantBase const& value) {
        std::string const action = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(value).get();
        m_logic.Choose(action);
        Activate(action);
    });
    insert_action_group(kq_popup_toolbar_item::kGroup, m_choices);
    m_menu.set_parent(*this);
    m_menu.set_has_arrow(false);
}

KQPopUpToolbarItem::~KQPopUpToolbarItem()
{
    // A timer left pending would reach a button that is gone.
    m_timer.disconnect();
    // A popover attached with set_parent has to be detached by hand before its parent is gone.
    m_menu.unparent();
}

void KQPopUpToolbarItem::SetPicture(std::string const& resource)
{
    // Once the label has moved into m_face its parent is no longer this button, so a second call
    // returns and the first picture stays.
    if (m_label.get_parent() != this)
        return;
    remove(m_label);
    auto* picture = Gtk::make_managed<Gtk::Image>();
    picture->set_from_resource(resource);
    picture->set_pixel_size(24);
    m_face.append(*picture);
    m_face.append(m_label);
    insert_child_at_start(m_face);
}

bool KQPopUpToolbarItem::Inside(double x, double y) const
{
    return x >= 0 && y >= 0 && x <= get_width() && y <= get_height();
}

void KQPopUpToolbarItem::Activate(std::string const& action)
{
    // "win.insert-topic" goes through as it stands; "app.theme-item(45001)" is split into the name
    // "app.theme-item" and the integer target 45001. Text that does not parse runs nothing.
    if (action.find('(') == std::string::npos) {
        activate_action(action);
        return;
    }
    Glib::ustring name;
    Glib::VariantBase target;
    try {
        Gio::Action::parse_detailed_name_variant(action, name, target);
    } catch (Glib::Error const&) {
        return;
    }
    activate_action(name, target);
}

void KQPopUpToolbarItem::SetMenu(std::vector<SMenuItem> const& items)
{
    if (m_hasMenu || items.empty())
        return;
    ReplaceMenu(items);
    m_logic.SetMenuFirstAction(items.front().action);
}

void KQPopUpToolbarItem::ReplaceMenu(std::vector<SMenuItem> const& items)
{
    // An empty list leaves a button whose OpenMenu does nothing.
    m_hasMenu = !items.empty();
    auto model = Gio::Menu::create();
    for (SMenuItem const& item : items) {
        auto entry = Gio::MenuItem::create(item.label, "");
        // The entry's action travels as the string target, so its own parentheses need no quoting.
        entry->set_action_and_target(std::string(kq_popup_toolbar_item::kGroup) + ".choose",
                                     Glib::Variant<Glib::ustring>::create(item.action));
        model->append_item(entry);
    }
    m_menu.set_menu_model(model);
}

void KQPopUpToolbarItem::Do(KQPopUpItemLogic::EAnswer answer)
{
    switch (answer) {
    case KQPopUpItemLogic::EAnswer::Nothing:
        break;
    case KQPopUpItemLogic::EAnswer::StartTimer:
        m_timer.disconnect();
        // Delay is in seconds, the timeout in milliseconds: 0.5 becomes 500. Returning false makes
        // the timer run once.
        m_timer = Glib::signal_timeout().connect(
            [this] {
                Do(m_logic.TimerFired());
                return false;
            },
            static_cast<unsigned>(m_logic.Delay() * 1000));
        break;
    case KQPopUpItemLogic::EAnswer::OpenMenu:
        OpenMenu();
        break;
    case KQPopUpItemLogic::EAnswer::SendAction:
        Activate(m_logic.Action());
        break;
    }
}

void KQPopUpToolbarItem::OpenMenu()
{
    if (!m_hasMenu)
        return;
    m_menuOpens.emit();
    m_menu.popup();
}
