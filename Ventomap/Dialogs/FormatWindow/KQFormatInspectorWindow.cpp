/*
 * Hosts the panes in a top-level window and carries pane, height and visibility from one run to
 * the next. The constructor loads the saved state without presenting the window; it only notes the
 * visibility for IsRemembered. The destructor saves nothing, so the owner has to call
 * SaveCurrentState.
 */
#include "KQFormatInspectorWindow.h"

#include "KQFormatInspectorState.h"

namespace format_inspector_window {

// GTK places no top-level window itself: the origin is kept as it was
// stored, the height restored.
constexpr int kDefaultWidth = 300;
constexpr int kDefaultHeight = 480;

}  // namespace format_inspector_window

KQFormatInspectorWindow::KQFormatInspectorWindow(CQKDialogFactory& factory) : m_panes(factory)
{
    using namespace format_inspector_window;
    set_child(m_panes.widget());
    set_hide_on_close(true);
    set_resizable(true);
    // The panes chose pane 0 in their own constructor, before this handler existed; connecting
    // ahead of the OnChange below lets the restored pane set the title.
    m_panes.SignalPaneChanged().connect([this](int pane) { set_title(m_panes.Title(pane)); });
    kq_format_inspector::Saved const saved =
        kq_format_inspector::Load(kq_format_inspector::Frame{0.0, 0.0, kDefaultWidth, kDefaultHeight});
    set_default_size(kDefaultWidth, static_cast<int>(saved.frame.height));
    m_bRemembered = saved.visible;
    m_panes.OnChange(saved.pane);
    set_title(m_panes.Title(m_panes.GetSelected()));
    signal_close_request().connect(
        [this] {
            // Returning false lets the default handler run and hide the window; true would keep it
            // open.
            m_bRemembered = false;
            return false;
        },
        false);
}

KQFormatInspectorWindow::~KQFormatInspectorWindow() = default;

void KQFormatInspectorWindow::ShowPane(int pane)
{
    m_panes.OnChange(pane);
    m_bRemembered = true;
    present();
    m_panes.FocusFirstControl();
}

void KQFormatInspectorWindow::Toggle()
{
    if (get_visible()) {
        m_bRemembered = false;
        set_visible(false);
        return;
    }
    m_bRemembered = true;
    present();
}

void KQFormatInspectorWindow::SaveCurrentState()
{
    // Takes the visibility as it is now, so a call after the window was hidden stores it as
    // hidden.
    m_bRemembered = get_visible();
    int width = 0;
    int height = 0;
    get_default_size(width, height);
    if (get_height() > 0)
        height = get_height();
    kq_format_inspector::Save(m_panes.GetSelected(), kq_format_inspector::Frame{0.0, 0.0, double(width), double(height)},
                              m_bRemembered);
}
