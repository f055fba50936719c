/*
 * Shows a tip as a popover holding one wrapping label, below and to the right of a point in the
 * owner widget. Show works out the size from the text and the width of an "A", sizes the label,
 * then points the popover and opens it; a text without height hides the panel instead. Hide also
 * forgets the text.
 */
#include "KQToolTipPanel.h"

#include <gtkmm/cssprovider.h>

#include <cmath>

#include "KQToolTipSize.h"
#include "Utf16Text.h"

namespace kq_tool_tip_panel {

// A pale yellow (0.99, 0.99, 0.78) framed in dark grey.
constexpr char kStyle[] =
    "popover.ventomap-tip > contents { padding: 0; border-radius: 0; background: #404040; box-shadow: none; }"
    "label.ventomap-tip { background: #fcfcc7; color: black; padding: 0 0 1px 1px; }";

// Right of and below the pointer.
constexpr int kRight = 7;
constexpr int kBelow = 10;

// Made at the first call and shared by every panel.
Glib::RefPtr<Gtk::CssProvider> Style()
{
    static Glib::RefPtr<Gtk::CssProvider> const style = [] {
        auto provider = Gtk::CssProvider::create();
        provider->load_from_data(kStyle);
        return provider;
    }();
    return style;
}

}  // namespace kq_tool_tip_panel

KQToolTipPanel::KQToolTipPanel(Gtk::Widget& owner)
{
    m_popover.set_parent(owner);
    // Without autohide the popover takes no input grab and stays until Hide is called.
    m_popover.set_autohide(false);
    m_popover.set_has_arrow(false);
    m_popover.set_can_focus(false);
    m_popover.set_position(Gtk::PositionType::BOTTOM);
    m_popover.add_css_class("ventomap-tip");
    m_label.add_css_class("ventomap-tip");
    m_label.set_xalign(0.0f);
    m_label.set_yalign(0.0f);
    m_label.set_wrap(true);
    m_popover.get_style_context()->add_provider(kq_tool_tip_panel::Style(), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    m_label.get_style_context()->add_provider(kq_tool_tip_panel::Style(), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    m_popover.set_child(m_label);
}

KQToolTipPanel::~KQToolTipPanel()
{
    // A popover attached with set_parent has to be detached by hand before it is destroyed.
    m_popover.unparent();
}

float KQToolTipPanel::CharacterWidth()
{
    auto layout = m_label.create_pango_layout("A");
    int width = 0;
    int height = 0;
    layout->get_pixel_size(width, height);
    return static_cast<float>(width);
}

void KQToolTipPanel::Show(std::wstring const& text, double x, double y)
{
    SToolTipSize const size = ToolTipSize(text, CharacterWidth());
    if (size.height < 1.0f) {
        Hide();
        return;
    }
    m_text = text;
    m_label.set_text(platform::text::WideToUtf8(text));
    // Rounded up to whole pixels: a size of 80.2 by 16 asks for 82 by 19.
    m_label.set_size_request(static_cast<int>(std::ceil(size.width + 1.0f)), static_cast<int>(std::ceil(size.height + 3.0f)));
    int const width = static_cast<int>(std::ceil(size.width + 1.0f));
    // A pointer at 100, 50 gives the point 107, 60. The popover centres itself there, so a width
    // of 82 is then moved right by 41.
    Gdk::Rectangle const at(static_cast<int>(x) + kq_tool_tip_panel::kRight, static_cast<int>(y) + kq_tool_tip_panel::kBelow, 1, 1);
    m_popover.set_pointing_to(at);
    // The panel's left edge at the point, not its middle.
    m_popover.set_offset(width / 2, 0);
    m_popover.popup();
    m_shown = true;
}

void KQToolTipPanel::Hide()
{
    m_popover.popdown();
    m_shown = false;
    m_text.clear();
}
