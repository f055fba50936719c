#pragma once
// The spelling panel, ours instead of the platform's: the word found (an
// entry the user may retype), the dictionary's guesses for it, and Change,
// Ignore, Find Next and Close. The buttons act on the main window's check
// through the application (its actions), never on a window of their own.

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/window.h>

#include <functional>
#include <string>

#include "IVJSpellingPanel.h"

class ISpellChecker;

class KQSpellingPanel : public Gtk::Window, public IVJSpellingPanel {
public:
    struct SActions {
        std::function<void()> findNext;
        // The word shown: taken as right from now on.
        std::function<void(std::wstring const& word)> ignore;
        // The entry's word replaces the word shown.
        std::function<void(std::wstring const& word)> change;
    };

    KQSpellingPanel();

    void SetChecker(ISpellChecker* checker) { m_checker = checker; }
    void SetActions(SActions actions) { m_actions = std::move(actions); }

    void BringToFront() override;
    void ShowWord(std::wstring const& word) override;
    std::wstring const& Word() const { return m_shownWord; }

private:
    std::wstring EntryWord() const;

    ISpellChecker* m_checker = nullptr;
    SActions m_actions;
    std::wstring m_shownWord;
    Gtk::Box m_content{Gtk::Orientation::VERTICAL, 6};
    Gtk::Entry m_word;
    Gtk::Label m_guessesTitle;
    Gtk::ScrolledWindow m_guessesScroll;
    Gtk::ListBox m_guesses;
    Gtk::Box m_buttons{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Button m_change;
    Gtk::Button m_ignore;
    Gtk::Button m_findNext;
    Gtk::Button m_close;
};
