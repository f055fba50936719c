#pragma once
// The tools palette's buttons in the shared tools panel: the twelve group
// buttons and the planner button at their places in a fixed 81 x 284
// area, with our pictures and tips. A press sends the button's command;
// the document window's listener lights the tool in force through the
// panel's state, which the palette follows while it lives.

#include <gtkmm/fixed.h>

#include <array>
#include <functional>
#include <memory>

#include "KQToolsPalette.h"

class KQGroupButton;
class KQImageButton;
class KQPaletteWindow;
class KQToolsPanelState;

class KQDlgBlackPanel : public Gtk::Fixed {
public:
    using RunCommand = std::function<void(int command)>;

    // Fills the panel's window (fixed at the palette's size) with a new
    // palette that follows the state; the window owns it.
    static KQDlgBlackPanel& Install(KQPaletteWindow& window, KQToolsPanelState& state, RunCommand run);

    KQDlgBlackPanel(KQToolsPanelState& state, RunCommand run);
    ~KQDlgBlackPanel() override;

    KQToolsPalette& Palette() { return *m_palette; }

private:
    void Press(int control);
    // Lights what the state already holds (a page bound before the
    // palette was made).
    void TakeState();

    KQToolsPanelState& m_state;
    RunCommand m_run;
    std::array<KQGroupButton*, KQToolsPalette::eButtonCount> m_buttons{};
    KQImageButton* m_planner = nullptr;
    std::unique_ptr<KQToolsPalette> m_palette;
};
