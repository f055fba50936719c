/*
 * Builds the spelling window and connects its controls to the callbacks in m_actions, each called
 * only if it is set. ShowWord remembers the word, puts it into the entry and lists the checker's
 * guesses, and picking a guess copies it into the entry. Change sends whatever the entry holds by
 * then, while Ignore sends the word as it was shown, so typing in the entry does not alter what is
 * ignored.
 */
#include "KQSpellingPanel.h"

#include "ISpellChecker.h"
#include "PanelStrings.h"
#include "Utf16Text.h"

namespace kq_spelling_panel {

std::string Utf8(std::wstring const& text)
{
    return platform::text::WideToUtf8(text);
}

// At most this many guesses are listed.
constexpr std::size_t kMostGuesses = 12;

}  // namespace kq_spelling_panel

KQSpellingPanel::KQSpellingPanel()
{
    using kq_spelling_panel::Utf8;
    set_title(Utf8(PanelString(EPanelString::SpellingTitle)));
    set_default_size(300, 280);
    set_hide_on_close(true);
    m_content.set_margin(10);
    m_guessesTitle.set_text(Utf8(PanelString(EPanelString::SpellingGuesses)));
    m_guessesTitle.set_halign(Gtk::Align::START);
    m_guessesScroll.set_child(m_guesses);
    m_guessesScroll.set_vexpand(true);
    // Activation is handled besides selection because activating a row that is already selected
    // does not change the selection; this way a guess can be put back after the entry was edited.
    m_guesses.signal_row_activated().connect([this](Gtk::ListBoxRow* row) {
        if (auto* label = row != nullptr ? dynamic_cast<Gtk::Label*>(row->get_child()) : nullptr)
            m_word.set_text(label->get_text());
    });
    // The row is null when the selection is cleared, as when ShowWord removes the selected row,
    // and the entry then keeps its text.
    m_guesses.signal_row_selected().connect([this](Gtk::ListBoxRow* row) {
        if (auto* label = row != nullptr ? dynamic_cast<Gtk::Label*>(row->get_child()) : nullptr)
            m_word.set_text(label->get_text());
    });
    struct SButton {
        Gtk::Button& button;
        EPanelString label;
    };
    for (SButton const& b : {SButton{m_change, EPanelString::SpellingChange}, SButton{m_ignore, EPanelString::SpellingIgnore},
                             SButton{m_findNext, EPanelString::SpellingFindNext},
                             SButton{m_close, EPanelString::SpellingClose}}) {
        b.button.set_label(Utf8(PanelString(b.label)));
        b.button.set_use_underline(true);
        m_buttons.append(b.button);
    }
    m_change.signal_clicked().connect([this] {
        if (m_actions.change)
            m_actions.change(EntryWord());
    });
    m_ignore.signal_clicked().connect([this] {
        if (m_actions.ignore)
            m_actions.ignore(m_shownWord);
    });
    m_findNext.signal_clicked().connect([this] {
        if (m_actions.findNext)
            m_actions.findNext();
    });
    m_close.signal_clicked().connect([this] { set_visible(false); });
    // Return changes at once: a button activated from the keyboard clicks
    // only after its pressed look has shown, and a save pressed meanwhile
    // would miss the correction.
    m_word.signal_activate().connect([this] {
        if (m_actions.change)
            m_actions.change(EntryWord());
    });
    m_content.append(m_word);
    m_content.append(m_guessesTitle);
    m_content.append(m_guessesScroll);
    m_content.append(m_buttons);
    set_child(m_content);
}

void KQSpellingPanel::BringToFront()
{
    set_visible(true);
}

void KQSpellingPanel::ShowWord(std::wstring const& word)
{
    m_shownWord = word;
    m_word.set_text(kq_spelling_panel::Utf8(word));
    // Old guesses are removed before the early return, so a word without guesses never shows those
    // of the word before.
    while (Gtk::Widget* row = m_guesses.get_first_child())
        m_guesses.remove(*row);
    if (m_checker == nullptr || word.empty() || word == L" ")
        return;
    std::vector<std::string> const guesses = m_checker->Suggestions(kq_spelling_panel::Utf8(word));
    // Of 20 guesses the first 12 are listed, in the checker's order.
    for (std::size_t n = 0; n < guesses.size() && n < kq_spelling_panel::kMostGuesses; ++n) {
        auto* label = Gtk::make_managed<Gtk::Label>(guesses[n]);
        label->set_halign(Gtk::Align::START);
        // The list box wraps the label in a row of its own, which is why the handlers look for it
        // as the row's child.
        m_guesses.append(*label);
    }
}

std::wstring KQSpellingPanel::EntryWord() const
{
    // Text that cannot be converted gives an empty string, which the change action then receives.
    return platform::text::Utf8ToWide(std::string(m_word.get_text())).value_or(std::wstring());
}
