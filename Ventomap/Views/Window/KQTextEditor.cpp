/*
 * Sets up a text view that wraps and scrolls vertically only, draws with the map's fonts, and
 * gives up Return, keypad Enter and Escape. A capture-phase key controller turns those three into
 * key codes for the owner's handler and lets other keys through to the text.
 */
#include "KQTextEditor.h"

#include <gtkmm/eventcontrollerkey.h>

#include "GYFontMap.h"
#include "HostInput.h"

namespace kq_text_editor {

constexpr int kKeyReturn = 36;
constexpr int kKeyEnter = 76;
constexpr int kKeyEscape = 53;

}  // namespace kq_text_editor

KQTextEditor::KQTextEditor()
{
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_has_frame(false);
    m_view.set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
    m_view.set_left_margin(0);
    m_view.set_right_margin(0);
    m_view.set_top_margin(0);
    m_view.set_bottom_margin(0);
    m_view.set_accepts_tab(false);
    // The map's own fonts, so the editor shows the faces the map draws.
    gtk_widget_set_font_map(GTK_WIDGET(m_view.gobj()), GYFontMap::Shared().Map());
    set_child(m_view);
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    // Connected ahead of the default handlers, so that a true return ends the key press here.
    keys->signal_key_pressed().connect(sigc::mem_fun(*this, &KQTextEditor::OnKeyPressed), false);
    m_view.add_controller(keys);
}

KQTextEditor::~KQTextEditor() = default;

void KQTextEditor::SetScrolls(bool scrolls)
{
    set_has_frame(scrolls);
}

bool KQTextEditor::OnKeyPressed(unsigned keyValue, unsigned, Gdk::ModifierType state)
{
    int key = 0;
    switch (keyValue) {
    case GDK_KEY_Return: key = kq_text_editor::kKeyReturn; break;
    case GDK_KEY_KP_Enter: key = kq_text_editor::kKeyEnter; break;
    case GDK_KEY_Escape: key = kq_text_editor::kKeyEscape; break;
    default: return false;
    }
    if (m_keys)
        m_keys(key, platform::gtk::ModifierBits(static_cast<unsigned>(state)));
    // Swallowed with or without a handler, and whatever the modifiers, so these keys do not edit
    // the text.
    return true;
}
