// A window of the small controls for the window tests: toolbar buttons
// with a press-and-hold menu ("menu"), without one ("plain") and with a
// picture missing ("missing"); an image button with an ellipse area; three
// group buttons; a stepper field (0 to 59, at 7); the flat pop-up; two
// splits (one open at 150 with a grip of minimum 100, one collapsed from
// the start); an entry standing for the map; and a dark panel. It reports
// what happens on standard output, one line each, and where each control
// lies once the window shows ("at: NAME X Y WIDTH HEIGHT", in the
// window's coordinates), so the tests wait for lines rather than time.
// Keys (Ctrl with): P shows the panel, G grows it, M switches the toolbar
// to its small size, L defers the menu button.

#include <gtkmm.h>

#include <iostream>

#include "ControlStrings.h"
#include "KQControlGroup.h"
#include "KQDarkPanel.h"
#include "KQFlatPopUpButton.h"
#include "KQGroupButton.h"
#include "KQImageButton.h"
#include "KQSplitView.h"
#include "KQSplitterGrip.h"
#include "KQStepperField.h"
#include "KQToolBarButtonWithMenu.h"
#include "Utf16Text.h"

namespace {

// Ends with std::endl rather than a plain newline because a test reads this output through a pipe.
// The flush sends each line out at once instead of leaving it in a buffer until the program ends.
void Say(std::string const& line)
{
    std::cout << line << std::endl;
}

// The constructor builds the rows one after another and connects each control's signals to Say, so
// a line appears only when a signal fires or a key action runs. The handlers capture this or
// pointers to members, so they depend on the controls living inside the window and never being
// moved.
class HarnessWindow : public Gtk::Window {
public:
    HarnessWindow()
        : m_stepper(0, 59, 7), m_popup(platform::text::WideToUtf8(ControlString(EControlString::ClipartImages))),
          m_panel("Ventomap dark panel")
    {
        set_title("Ventomap controls harness");
        set_default_size(700, 560);
        m_box.set_orientation(Gtk::Orientation::VERTICAL);
        m_box.set_spacing(6);
        // The order of these calls is the order of the rows from top to bottom, since each one
        // appends its row to m_box.
        MakeToolbar();
        MakeImageButton();
        MakeGroup();
        MakeFields();
        MakeSplits();
        m_map.set_size_request(300, -1);
        m_map.set_halign(Gtk::Align::START);
        m_map.signal_changed().connect([this] { Say("map-text: " + std::string(m_map.get_text())); });
        m_box.append(m_map);
        set_child(m_box);
        MakePanel();
        MakeKeys();
        // Places are read 200 ms after the window is mapped, because at the moment of mapping the
        // widgets need not have their final sizes yet.
        signal_map().connect([this] {
            Glib::signal_timeout().connect_once([this] { ReportPlaces(); }, 200);
        });
    }

private:
    void MakeToolbar()
    {
        auto actions = Gio::SimpleActionGroup::create();
        // The lambda keeps only the pointer, which is enough because it points to a string literal
        // that lives as long as the program.
        for (char const* name : {"first", "second"})
            actions->add_action(name, [name] { Say(std::string("action: ") + name); });
        // The prefix given here is what makes "harness.first" in the menu find the action "first":
        // a widget looks for an action group in itself and then in its parents, up to this window.
        insert_action_group("harness", actions);
        auto menu = Gio::Menu::create();
        menu->append("First", "harness.first");
        menu->append("Second", "harness.second");
        m_menuButton.SetMenu(menu);
        m_toolbar.set_spacing(20);
        // The first pair spells out its type so that the braced entries after it can be deduced.
        // The handlers below copy button and name into captures of their own, since both are gone
        // after each turn of the loop.
        for (auto [button, name] : {std::pair{&m_menuButton, "menu"}, {&m_plainButton, "plain"},
                                    {&m_missingButton, "missing"}}) {
            button->SetOnOffImage("toolbar_on", "toolbar_off");
            // Only the small "off" picture is left out for the missing button. Its large pictures
            // are those of its neighbours, so the gap concerns the small size that Ctrl+M switches
            // to.
            button->SetSmallOnOffImage("toolbar_small_on", button == &m_missingButton ? "" : "toolbar_small_off");
            button->SignalClicked().connect([button = button, name = std::string(name)] {
                Say("toolbar-" + name + ": clicked state " + std::to_string(button->GetState()));
            });
            button->SignalMenuOpens().connect([name = std::string(name)] { Say("toolbar-" + name + ": menu open"); });
            m_toolbar.append(*button);
        }
        m_box.append(m_toolbar);
    }

    void MakeImageButton()
    {
        m_imageButton.SetImage("image_button");
        m_imageButton.SetClickedImage("image_button_pressed");
        m_imageButton.SetClickArea(1);
        m_imageButton.SetClickBoundingRect({10, 10, 100, 50});
        m_imageButton.set_halign(Gtk::Align::START);
        m_imageButton.SignalPressed().connect([] { Say("image: pressed"); });
        m_imageButton.SignalAction().connect([] { Say("image: action"); });
        m_box.append(m_imageButton);
    }

    void MakeGroup()
    {
        m_groupBox.set_spacing(8);
        for (std::size_t at = 0; at < m_groupButtons.size(); ++at) {
            KQGroupButton& button = m_groupButtons[at];
            button.SetImage("group_off");
            button.SetAlternateImage("group_on");
            // The group receives an address inside the button. The buttons sit in a std::array
            // member, so that address stays good as long as the window does.
            m_group.AddControl(&button.Member());
            // Reports the state of all the buttons, not just the clicked one, so a test can see
            // what the click did to the others. With only the second active after a click on it,
            // the line is "group: clicked 1 active 0 1 0".
            button.SignalAction().connect([this, at] {
                std::string line = "group: clicked " + std::to_string(at) + " active";
                for (KQGroupButton const& each : m_groupButtons)
                    line += each.IsActive() ? " 1" : " 0";
                Say(line);
            });
            m_groupBox.append(button);
        }
        m_box.append(m_groupBox);
    }

    void MakeFields()
    {
        m_fields.set_spacing(20);
        // Gives the number and the field's text side by side, so a test can compare the value with
        // what the user sees.
        m_stepper.SignalValue().connect([this](int value) {
            Say("stepper: " + std::to_string(value) + " text " + std::string(m_stepper.Field().get_text()));
        });
        m_fields.append(m_stepper);
        m_popup.SetImage("clip_ico");
        m_popup.SetArrowImage("listArrow");
        m_popup.set_size_request(200, KQFlatPopUpButton::kHeight);
        m_popup.set_valign(Gtk::Align::CENTER);
        m_fields.append(m_popup);
        m_box.append(m_fields);
        Say("popup: caption " + m_popup.Caption());
    }

    void MakeSplits()
    {
        m_splits.set_spacing(20);
        // The outline takes all spare height, which pushes the grip below it to the bottom of the
        // left pane.
        m_outline.set_vexpand(true);
        m_grip.set_halign(Gtk::Align::END);
        m_grip.set_valign(Gtk::Align::END);
        m_grip.SetImage("splitterGrip");
        m_grip.SetSplitView(&m_split);
        m_grip.SetMinLeftWidth(100);
        m_left.append(m_outline);
        m_left.append(m_grip);
        m_left.set_size_request(0, -1);
        m_split.set_start_child(m_left);
        m_split.set_end_child(m_right);
        // Both positions are set before the position handlers are connected below, so setting them
        // prints nothing.
        m_split.set_position(150);
        m_closedSplit.set_start_child(m_closedLeft);
        m_closedSplit.set_end_child(m_closedRight);
        m_closedSplit.set_position(0);
        for (auto [split, name] : {std::pair{&m_split, "split"}, {&m_closedSplit, "closed"}}) {
            split->set_size_request(300, 100);
            split->set_halign(Gtk::Align::START);
            split->property_position().signal_changed().connect([split = split, name = std::string(name)] {
                Say(name + ": position " + std::to_string(split->get_position()));
            });
            m_splits.append(*split);
        }
        for (Gtk::Label* pane : {&m_right, &m_closedLeft, &m_closedRight})
            pane->set_size_request(0, -1);
        m_box.append(m_splits);
    }

    void MakePanel()
    {
        m_panelContents.set_text("panel contents");
        m_panel.SetContent(m_panelContents);
        m_panel.set_default_size(200, 120);
        m_panel.set_transient_for(*this);
        m_panel.SignalShouldClose().connect([] { Say("panel: asked"); });
        // Follows the property itself, so showing by Ctrl+P and hiding by whatever means are both
        // reported, apart from the "asked" line of a close request.
        m_panel.property_visible().signal_changed().connect(
            [this] { Say(std::string("panel: ") + (m_panel.get_visible() ? "shown" : "hidden")); });
    }

    void MakeKeys()
    {
        auto keys = Gtk::ShortcutController::create();
        // In the capture phase the window sees a key before the focused widget does, so the
        // shortcuts work even while the map entry has the focus.
        keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
        keys->set_scope(Gtk::ShortcutScope::GLOBAL);
        AddShortcut(keys, "<Control>p", [this] { m_panel.set_visible(true); });
        AddShortcut(keys, "<Control>g", [this] {
            // Grows from the panel's present size, so it must be showing: at 200 x 120 the first
            // press asks for 300 x 200.
            m_panel.set_default_size(m_panel.get_width() + 100, m_panel.get_height() + 80);
            Say("panel: grown");
        });
        AddShortcut(keys, "<Control>m", [this] {
            for (KQToolBarButtonWithMenu* button : {&m_menuButton, &m_plainButton, &m_missingButton})
                button->SetToolbarSizeMode(KQToolBarButtonLogic::kSmallSize);
            Say("toolbar: small");
        });
        AddShortcut(keys, "<Control>l", [this] {
            m_menuButton.SetDeferred(true);
            Say("toolbar: deferred");
        });
        add_controller(keys);
    }

    void AddShortcut(Glib::RefPtr<Gtk::ShortcutController> const& keys, char const* trigger,
                     std::function<void()> action)
    {
        keys->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string(trigger),
                                                 Gtk::CallbackAction::create([action](Gtk::Widget&, auto const&) {
                                                     action();
                                                     // True marks the key as handled, so it goes no
                                                     // further to the focused widget.
                                                     return true;
                                                 })));
    }

    // The dark panel is left out because it is a window of its own, with no place in this one's
    // coordinates.
    void ReportPlaces()
    {
        std::pair<Gtk::Widget*, char const*> const places[] = {
            {&m_menuButton, "menu"},     {&m_plainButton, "plain"},     {&m_missingButton, "missing"},
            {&m_imageButton, "image"},   {&m_groupButtons[0], "group0"}, {&m_groupButtons[1], "group1"},
            {&m_groupButtons[2], "group2"}, {&m_stepper.Field(), "field"}, {&m_popup, "popup"},
            {&m_split, "split"},         {&m_grip, "grip"},             {&m_closedSplit, "closed"},
            {&m_map, "map"},
        };
        for (auto const& [widget, name] : places) {
            double x = 0;
            double y = 0;
            // Turns the widget's own corner (0, 0) into window coordinates. The casts below drop
            // any fraction, so 20.7 is reported as 20.
            widget->translate_coordinates(*this, 0, 0, x, y);
            Say(std::string("at: ") + name + " " + std::to_string(static_cast<int>(x)) + " " +
                std::to_string(static_cast<int>(y)) + " " + std::to_string(widget->get_width()) + " " +
                std::to_string(widget->get_height()));
        }
        // Comes after the last place, so a test that has read this line has all of them.
        Say("ready");
    }

    // Containers are declared ahead of the widgets put into them. Members are destroyed in reverse
    // order, so each child goes before its container.
    Gtk::Box m_box;
    Gtk::Box m_toolbar;
    KQToolBarButtonWithMenu m_menuButton;
    KQToolBarButtonWithMenu m_plainButton;
    KQToolBarButtonWithMenu m_missingButton;
    KQImageButton m_imageButton;
    Gtk::Box m_groupBox;
    std::array<KQGroupButton, 3> m_groupButtons;
    // Declared after the buttons, so it is destroyed before them and its pointers never outlive
    // what they point to.
    KQControlGroup m_group;
    Gtk::Box m_fields;
    KQStepperField m_stepper;
    KQFlatPopUpButton m_popup;
    Gtk::Box m_splits;
    KQSplitView m_split;
    Gtk::Box m_left{Gtk::Orientation::VERTICAL};
    Gtk::Label m_outline{"outline"};
    KQSplitterGrip m_grip;
    Gtk::Label m_right{"map"};
    KQSplitView m_closedSplit;
    Gtk::Label m_closedLeft{"left"};
    Gtk::Label m_closedRight{"right"};
    Gtk::Entry m_map;
    KQDarkPanel m_panel;
    Gtk::Label m_panelContents;
};

}  // namespace

int main(int argc, char** argv)
{
    // Non-unique, so each start runs its own window instead of handing over to an instance already
    // running.
    auto application = Gtk::Application::create("", Gio::Application::Flags::NON_UNIQUE);
    // The window is created only when the application activates, by which time GTK is initialised.
    return application->make_window_and_run<HarnessWindow>(argc, argv);
}
