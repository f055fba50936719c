#pragma once
// What brainstorm mode puts into a document window: its toolbar (Full
// screen, the info view with the theme and the countdown, Finish), the
// idea strip in a 55-pixel band above the map (the label and the idea
// entry, centred), the start sheet, and the countdown over the main loop's
// one-second timer with its sounds. Made on a window's first brainstorm
// and kept for its later ones; the countdown stops when this goes.

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>
#include <string>

#include "KQBrainstormCountdown.h"
#include "KQBrainstormSheet.h"
#include "KQCanberraPlayer.h"
#include "KQGlibCountdownClock.h"

class KQBrainstormBar {
public:
    struct SHooks {
        std::function<void()> fullScreen;
        std::function<void()> finish;
        // The idea entry's text at Return (possibly empty).
        std::function<void(std::wstring const&)> idea;
    };

    // The band's height: the map starts this much lower.
    static constexpr int kBandHeight = 55;

    explicit KQBrainstormBar(SHooks hooks);
    KQBrainstormBar(KQBrainstormBar const&) = delete;
    KQBrainstormBar& operator=(KQBrainstormBar const&) = delete;

    Gtk::Box& Toolbar() { return m_toolbar; }
    Gtk::Box& Band() { return m_band; }
    KQBrainstormSheet& Sheet() { return m_sheet; }
    Gtk::Entry& IdeaEntry() { return m_idea; }

    // The strip shown: the entry's text reset and all of it selected, so
    // the first key replaces it.
    void ShowStrip();
    // Before the sheet's answer: no theme, "00 : 00" in black.
    void ResetInfo();
    // The sheet's answer: the theme shown, the countdown started.
    void Start(KQBrainstormSheet::SAnswer const& answer);
    void StopCountdown() { m_countdown.Stop(); }
    bool IsCounting() const { return m_countdown.IsRunning(); }
    std::wstring const& Theme() const { return m_theme; }
    // The entry emptied and given the keyboard.
    void ClearIdea();

private:
    void ShowTime(KQBrainstormCountdown::SShown const& shown);

    SHooks m_hooks;
    Gtk::Box m_toolbar{Gtk::Orientation::HORIZONTAL};
    Gtk::Button m_fullScreen;
    Gtk::Button m_finish;
    Gtk::Label m_themeLabel;
    Gtk::Label m_timeLabel;
    Gtk::Box m_band{Gtk::Orientation::VERTICAL};
    Gtk::Box m_strip{Gtk::Orientation::HORIZONTAL};
    Gtk::Label m_ideasLabel;
    Gtk::Entry m_idea;
    KQBrainstormSheet m_sheet;
    std::wstring m_theme;
    KQGlibCountdownClock m_clock;
    KQCanberraPlayer m_player;
    // Last: it stops its clock before the widgets it shows in go.
    KQBrainstormCountdown m_countdown;
};
