/*
 * Shows the progress of an operation that occupies the main thread. Show and Hide count nested
 * runs, and position reports and pulses end in Refresh, which puts the window up late, moves the
 * bar and pumps the main loop at intervals. Cancelling only sets a flag, which the operation has
 * to poll.
 */
#include "KQDlgProgress.h"

#include <gtkmm/box.h>

#include <algorithm>

#include "NestedLoop.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_dlg_progress {

constexpr int kWidth = 360;
constexpr int kMargin = 16;
constexpr int kSpacing = 10;

}  // namespace kq_dlg_progress

KQDlgProgress::KQDlgProgress()
{
    using namespace kq_dlg_progress;
    set_resizable(false);
    set_deletable(false);
    set_default_size(kWidth, -1);
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, kSpacing);
    box->set_margin(kMargin);
    m_title.set_halign(Gtk::Align::START);
    // The bar fills the width between the margins: 360 - 2 * 16 = 328.
    m_bar.set_size_request(kWidth - 2 * kMargin, -1);
    m_bar.set_name("ProgressBar");
    m_cancel.set_label(platform::text::WideToUtf8(WindowString(EWindowString::ButtonCancel)));
    m_cancel.set_halign(Gtk::Align::END);
    m_cancel.set_visible(false);
    m_cancel.signal_clicked().connect([this] {
        m_cancelled = true;
        m_cancel.set_sensitive(false);
    });
    box->append(m_title);
    box->append(m_bar);
    box->append(m_cancel);
    set_child(*box);
    // The window's close is Cancel where the operation can stop, else
    // nothing.
    signal_close_request().connect(
        [this] {
            if (m_cancellable)
                m_cancelled = true;
            // True stops GTK's own close handling, so the window stays until Hide.
            return true;
        },
        false);
}

void KQDlgProgress::SetCancellable(bool cancellable)
{
    m_cancellable = cancellable;
    m_cancel.set_visible(cancellable);
    m_cancel.set_sensitive(true);
}

void KQDlgProgress::NextStep()
{
    // The step starts at 0, so before SetStep this only refreshes.
    SetCurPos(m_position + m_step);
}

void KQDlgProgress::SetCurPos(int position)
{
    m_position = position;
    Refresh();
}

void KQDlgProgress::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void KQDlgProgress::SetTitle(const std::wstring& title)
{
    std::string const text = platform::text::WideToUtf8(title);
    set_title(text);
    m_title.set_text(text);
}

void KQDlgProgress::Show()
{
    // Only the outermost Show resets the clock and the cancel flag. For Show, Show, Hide, Hide the
    // count goes 1, 2, 1, 0, and only the last Hide takes the window down.
    if (m_runs++ > 0)
        return;
    m_started = Clock::now();
    m_lastPump = m_started;
    m_cancelled = false;
    m_cancel.set_sensitive(true);
}

void KQDlgProgress::Hide()
{
    // A Hide without a Show leaves the count at 0 instead of making it negative.
    if (m_runs == 0 || --m_runs > 0)
        return;
    set_visible(false);
    set_modal(false);
    unset_transient_for();
    // The next run starts without Cancel until AllowCancel is called within it.
    SetCancellable(false);
}

void KQDlgProgress::Pulse()
{
    // A run whose position has not moved (a save, whose length is not
    // known ahead) shows a bar that is busy.
    if (m_position == m_minimum && get_visible())
        m_bar.pulse();
    Refresh();
}

void KQDlgProgress::Refresh()
{
    if (m_runs == 0)
        return;
    Clock::time_point const now = Clock::now();
    if (!get_visible()) {
        // Nothing is pumped before the window is due, so a short run never enters the main loop
        // from here.
        if (now - m_started < kShowAfter)
            return;
        Gtk::Window* owner = m_owner ? m_owner() : nullptr;
        if (owner != nullptr && owner != this)
            set_transient_for(*owner);
        // Modal: no other window of ours takes input while the operation
        // runs.
        set_modal(true);
        present();
    }
    // An empty range would divide by zero, and a position still at the minimum is left to Pulse.
    // In a range of 0 to 100, position 50 gives 0.5 and 150 is clamped to 1.0.
    if (m_maximum > m_minimum && m_position != m_minimum)
        m_bar.set_fraction(
            std::clamp(static_cast<double>(m_position - m_minimum) / (m_maximum - m_minimum), 0.0, 1.0));
    if (now - m_lastPump < kPumpEvery)
        return;
    // Stamped before the pump, so the time spent pumping counts towards the next interval.
    m_lastPump = now;
    platform::gtk::NestedLoop::Pump();
}
