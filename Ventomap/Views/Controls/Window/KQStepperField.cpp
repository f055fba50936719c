/*
 * Keeps a text entry and an adjustment on one whole number. Arrow clicks and settled edits both
 * end in Show, which stores the value in the adjustment, reads back what it kept, corrects the
 * text and emits the signal. Typed text takes a detour through an idle callback, and a flag keeps
 * Show's own text change from starting another.
 */
#include "KQStepperField.h"

#include <glibmm/main.h>

#include <cmath>

#include "KQStepperRule.h"

namespace kq_stepper_field {

constexpr char kZeroText[] = "0";

}  // namespace kq_stepper_field

KQStepperField::KQStepperField(int minimum, int maximum, int value)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL), m_stepper(Gtk::Adjustment::create(value, minimum, maximum, 1, 10, 0))
{
    m_field.set_width_chars(5);
    m_field.set_valign(Gtk::Align::CENTER);
    m_arrows.set_valign(Gtk::Align::CENTER);
    m_field.set_input_purpose(Gtk::InputPurpose::DIGITS);
    m_up.set_label("\u25B4");
    m_down.set_label("\u25BE");
    for (Gtk::Button* arrow : {&m_up, &m_down}) {
        arrow->set_has_frame(false);
        arrow->set_focus_on_click(false);
        m_arrows.append(*arrow);
    }
    append(m_field);
    append(m_arrows);
    m_up.signal_clicked().connect([this] { Show(static_cast<int>(m_stepper->get_value() + 1)); });
    m_down.signal_clicked().connect([this] { Show(static_cast<int>(m_stepper->get_value() - 1)); });
    m_field.signal_changed().connect([this] { TextChanged(); });
    Show(value);
}

int KQStepperField::Value() const
{
    return static_cast<int>(std::lround(m_stepper->get_value()));
}

void KQStepperField::TextChanged()
{
    // Further edits while a callback waits are covered by it, since Settle reads the text only
    // when it runs.
    if (m_showing || m_pending.connected())
        return;
    // The field's text is not changed while it is changing: the value is
    // settled once the edit is done.
    m_pending = Glib::signal_idle().connect([this] {
        Settle();
        // False removes the idle source, so the next edit can schedule again.
        return false;
    });
}

void KQStepperField::Settle()
{
    SKQStepperRange const range{static_cast<int>(m_stepper->get_lower()), static_cast<int>(m_stepper->get_upper())};
    Show(kq_stepper_rule::FieldValue(m_field.get_text(), kq_stepper_field::kZeroText, Value(), range));
}

void KQStepperField::Show(int value)
{
    // The adjustment clamps: with a maximum of 10, stepping up from 10 asks for 11 and keeps 10,
    // which is then shown and emitted.
    m_stepper->set_value(value);
    int const kept = Value();
    std::string const text = std::to_string(kept);
    if (std::string(m_field.get_text()) != text) {
        m_showing = true;
        m_field.set_text(text);
        m_field.set_position(-1);
        m_showing = false;
    }
    m_value.emit(kept);
}
