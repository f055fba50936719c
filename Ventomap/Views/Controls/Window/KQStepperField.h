#pragma once
// A number field bound to a stepper: the stepper's arrows step the value
// the field shows, and text typed into the field is read as the stepper
// reads it (kq_stepper_rule): text that is no number shows the stepper's
// value again, "0" stays 0, and a number beyond the stepper's range shows
// the end the stepper keeps.

#include <gtkmm/adjustment.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>

class KQStepperField : public Gtk::Box {
public:
    KQStepperField(int minimum, int maximum, int value);
    ~KQStepperField() override { m_pending.disconnect(); }

    int Value() const;
    Gtk::Entry& Field() { return m_field; }
    Glib::RefPtr<Gtk::Adjustment> const& Stepper() const { return m_stepper; }
    // After field and stepper agreed on a value.
    sigc::signal<void(int)>& SignalValue() { return m_value; }

private:
    void TextChanged();
    void Settle();
    void Show(int value);

    Glib::RefPtr<Gtk::Adjustment> m_stepper;
    Gtk::Entry m_field;
    Gtk::Box m_arrows{Gtk::Orientation::VERTICAL};
    Gtk::Button m_up;
    Gtk::Button m_down;
    sigc::connection m_pending;
    bool m_showing = false;
    sigc::signal<void(int)> m_value;
};
