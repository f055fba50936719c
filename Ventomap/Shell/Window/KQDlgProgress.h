#pragma once
// The application's one progress window: a long load, save, import or
// export drives it through the document's progress calls, on the main
// thread, from inside the operation. A run (Show to Hide) shows the window
// only once it has lasted half a second, so a quick operation never
// flashes it; after that each report (and each pulse of a long read or
// write) draws it by pumping the main loop (NestedLoop::Pump), which keeps
// the views off the changing model. Cancel shows for operations that can
// stop; they ask IsCancelled between their steps.

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/window.h>

#include <chrono>
#include <functional>

#include "IKQDlgProgress.h"

class KQDlgProgress : public Gtk::Window, public IKQDlgProgress {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kShowAfter{500};
    // Pumps come no closer together than this.
    static constexpr std::chrono::milliseconds kPumpEvery{30};

    KQDlgProgress();

    // The window the progress shows over (the main document window, or
    // none).
    void SetOwnerFinder(std::function<Gtk::Window*()> owner) { m_owner = std::move(owner); }

    void NextStep() override;
    int GetCurPos() override { return m_position; }
    void SetCurPos(int position) override;
    int GetRangeMax() override { return m_maximum - m_minimum; }
    void SetRange(int minimum, int maximum) override;
    void SetStep(int step) override { m_step = step; }
    void SetTitle(const std::wstring& title) override;
    void Show() override;
    void Hide() override;
    bool IsCancelled() const override { return m_cancelled; }
    void AllowCancel() override { SetCancellable(m_runs > 0); }
    void Pulse() override;

    bool IsRunning() const { return m_runs > 0; }

private:
    void SetCancellable(bool cancellable);
    void Refresh();

    std::function<Gtk::Window*()> m_owner;
    Gtk::Label m_title;
    Gtk::ProgressBar m_bar;
    Gtk::Button m_cancel;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    int m_step = 0;
    // Nested runs (an import that saves) share the outer run's window.
    int m_runs = 0;
    bool m_cancellable = false;
    bool m_cancelled = false;
    Clock::time_point m_started;
    Clock::time_point m_lastPump;
};
