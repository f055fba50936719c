/*
 * Lays out the tool buttons at fixed places and turns presses into commands. The constructor makes
 * the buttons, builds a KQToolsPalette over their members, and then registers that palette as the
 * follower of the shared state. A press goes through the palette, which answers with a command for
 * m_run; changes of the state reach the palette directly. The state is held by reference and must
 * outlive the panel.
 */
#include "KQDlgBlackPanel.h"

#include <gtkmm/separator.h>

#include "KQDialogPictures.h"
#include "KQGroupButton.h"
#include "KQImageButton.h"
#include "KQPaletteWindow.h"
#include "KQToolsPanelState.h"
#include "Utf16Text.h"

namespace kq_dlg_black_panel {

// Lit pictures are named after the plain ones without their leading "_".
std::string LitName(char const* name)
{
    // "_btnRect" and "btnRect" both give "btnRect_a"; only one leading underscore is dropped.
    std::string lit(name);
    if (!lit.empty() && lit.front() == '_')
        lit.erase(0, 1);
    return lit + "_a";
}

struct SSeparator {
    int x, y, width, height;
};
// Between the two columns of tools, and above and below the placement
// pair.
constexpr SSeparator kSeparators[] = {{39, 4, 1, 204}, {5, 208, 71, 1}, {5, 244, 71, 1}};

}  // namespace kq_dlg_black_panel

KQDlgBlackPanel& KQDlgBlackPanel::Install(KQPaletteWindow& window, KQToolsPanelState& state, RunCommand run)
{
    // A managed widget belongs to the container it is put in, so the returned reference holds only
    // as long as the window keeps this content.
    auto* panel = Gtk::make_managed<KQDlgBlackPanel>(state, std::move(run));
    window.SetContent(panel);
    // Default size, minimum size and the ban on resizing together hold the window at exactly the
    // palette's size.
    window.set_default_size(KQToolsPalette::kWidth, KQToolsPalette::kHeight);
    window.set_size_request(KQToolsPalette::kWidth, KQToolsPalette::kHeight);
    window.set_resizable(false);
    return *panel;
}

KQDlgBlackPanel::KQDlgBlackPanel(KQToolsPanelState& state, RunCommand run) : m_state(state), m_run(std::move(run))
{
    namespace k = kq_dlg_black_panel;
    set_size_request(KQToolsPalette::kWidth, KQToolsPalette::kHeight);
    // The palette takes pointers to the buttons' members, so all group buttons are made before it.
    // They are children of this panel and therefore still exist when m_palette is destroyed.
    KQToolsPalette::Members members{};
    for (int button = 0; button < KQToolsPalette::eButtonCount; ++button) {
        auto* widget = Gtk::make_managed<KQGroupButton>();
        m_buttons[static_cast<std::size_t>(button)] = widget;
        members[static_cast<std::size_t>(button)] = &widget->Member();
    }
    m_palette = std::make_unique<KQToolsPalette>(members);
    for (int control = 0; control < KQToolsPalette::eControlCount; ++control) {
        KQToolsPalette::Control const& at = KQToolsPalette::ControlAt(control);
        Gtk::Widget* widget = nullptr;
        if (control == KQToolsPalette::eOpenInProject) {
            m_planner = Gtk::make_managed<KQImageButton>();
            m_planner->SetImage(kq_dialog_pictures::PathOf(at.image));
            m_planner->SetClickedImage(kq_dialog_pictures::PathOf(at.alternateImage));
            m_planner->SignalAction().connect([this, control] { Press(control); });
            widget = m_planner;
        } else {
            // The control's number is used directly as the index, so every control except
            // eOpenInProject must number below eButtonCount.
            KQGroupButton* button = m_buttons[static_cast<std::size_t>(control)];
            button->SetImage(kq_dialog_pictures::PathOf(at.image));
            button->SetAlternateImage(kq_dialog_pictures::PathOf(k::LitName(at.image)));
            button->SignalAction().connect([this, control] { Press(control); });
            widget = button;
        }
        widget->set_size_request(at.width, at.height);
        widget->set_tooltip_text(platform::text::WideToUtf8(ToolsString(at.tip)));
        widget->set_name(at.image);
        put(*widget, at.x, at.y);
    }
    for (auto const& line : k::kSeparators) {
        // The thin side tells the direction: 1 x 204 is a vertical line, 71 x 1 a horizontal one.
        auto* separator = Gtk::make_managed<Gtk::Separator>(line.width == 1 ? Gtk::Orientation::VERTICAL
                                                                            : Gtk::Orientation::HORIZONTAL);
        separator->set_size_request(line.width, line.height);
        put(*separator, line.x, line.y);
    }
    // The palette first catches up with what the state already holds, then follows it for later
    // changes.
    TakeState();
    m_state.SetFollower(m_palette.get());
}

KQDlgBlackPanel::~KQDlgBlackPanel()
{
    // The state holds a bare pointer to the palette, so it is taken back here, before m_palette is
    // destroyed with the members.
    m_state.SetFollower(nullptr);
}

void KQDlgBlackPanel::TakeState()
{
    m_palette->ChangePlacementMode(m_state.IsAutomaticPlacement());
    // kNoState means no tool has been reported yet, so the palette's tools are left as built.
    if (m_state.ActiveState() != KQToolsPanelState::kNoState)
        m_palette->UpdateToolbar(m_state.ActiveState());
    m_palette->ChangeFreehandMode(m_state.IsFreehand());
    m_palette->ChangeFloatingMode(m_state.IsFloating());
}

void KQDlgBlackPanel::Press(int control)
{
    // The palette sees every press, even when it answers 0 for no command or no m_run was given.
    int const command = m_palette->Press(control);
    if (command != 0 && m_run)
        m_run(command);
}
