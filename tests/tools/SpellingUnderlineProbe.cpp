// A text view with the spelling underline over the American English
// dictionary, for the window tests: `SpellingUnderlineProbe REPORT` opens
// an undecorated window "Spelling probe" and, after every change of its
// text, writes REPORT anew (through a temporary file and a rename):
//     text <the text, line feeds as \n>
//     underlined <start>-<end> ...        (characters)
//     asked <word>=<times> ...            (what the dictionary was asked)
//     word <word> <x> <y> <width> <height> (each word, window pixels)
// Exits 77 when the dictionary is not installed.

#include <gtkmm/application.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/settings.h>
#include <gtkmm/stylecontext.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>
#include <glibmm/main.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "EnchantSpellChecker.h"
#include "SpellingUnderline.h"
#include "SpellingWords.h"

namespace {

// The dictionary, with a count of what it was asked.
class CountingChecker : public ISpellChecker {
public:
    explicit CountingChecker(std::unique_ptr<ISpellChecker> checker) : m_checker(std::move(checker)) {}
    std::string Language() const override { return m_checker->Language(); }
    bool IsCorrect(std::string_view word) override
    {
        ++m_asked[std::string(word)];
        return m_checker->IsCorrect(word);
    }
    std::vector<std::string> Suggestions(std::string_view word) override { return m_checker->Suggestions(word); }
    void Ignore(std::string_view word) override { m_checker->Ignore(word); }
    std::map<std::string, int> const& Asked() const { return m_asked; }

private:
    std::unique_ptr<ISpellChecker> m_checker;
    std::map<std::string, int> m_asked;
};

class ProbeWindow : public Gtk::Window {
public:
    ProbeWindow(CountingChecker& checker, std::string report) : m_checker(checker), m_report(std::move(report))
    {
        set_title("Spelling probe");
        set_decorated(false);
        set_default_size(640, 240);
        set_child(m_view);
        SpellingUnderline::Attach(m_view, checker);
        m_view.get_buffer()->signal_changed().connect([this] { ReportSoon(); });
        ReportSoon();
    }

private:
    // Once the key's whole handling is over, the underline included.
    void ReportSoon()
    {
        if (m_pending)
            return;
        m_pending = true;
        Glib::signal_idle().connect_once([this] {
            m_pending = false;
            Report();
        });
    }

    void Report()
    {
        auto const buffer = m_view.get_buffer();
        std::string const text = buffer->get_text(true).raw();
        std::ostringstream out;
        out << "text ";
        for (char c : text)
            out << (c == '\n' ? std::string("\\n") : std::string(1, c));
        out << "\nunderlined";
        for (auto const& [start, end] : SpellingUnderline::Underlined(buffer))
            out << ' ' << start << '-' << end;
        out << "\nasked";
        for (auto const& [word, times] : m_checker.Asked())
            out << ' ' << word << '=' << times;
        out << '\n';
        for (SSpellingWord const& word : SpellingWords::Of(text, "en_US"))
            out << WordPlace(text.substr(word.byteStart, word.byteLength), static_cast<int>(word.start),
                             static_cast<int>(word.start + word.length));
        std::string const temporary = m_report + ".new";
        std::ofstream(temporary) << out.str();
        std::rename(temporary.c_str(), m_report.c_str());
    }

    std::string WordPlace(std::string const& word, int start, int end)
    {
        auto const buffer = m_view.get_buffer();
        Gdk::Rectangle first;
        Gdk::Rectangle last;
        m_view.get_iter_location(buffer->get_iter_at_offset(start), first);
        m_view.get_iter_location(buffer->get_iter_at_offset(end), last);
        int x = 0;
        int y = 0;
        m_view.buffer_to_window_coords(Gtk::TextWindowType::WIDGET, first.get_x(), first.get_y(), x, y);
        double windowX = 0;
        double windowY = 0;
        m_view.translate_coordinates(*this, x, y, windowX, windowY);
        std::ostringstream out;
        out << "word " << word << ' ' << static_cast<int>(windowX) << ' ' << static_cast<int>(windowY) << ' '
            << last.get_x() - first.get_x() << ' ' << first.get_height() << '\n';
        return out.str();
    }

    CountingChecker& m_checker;
    std::string m_report;
    Gtk::TextView m_view;
    bool m_pending = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: SpellingUnderlineProbe REPORT\n");
        return 2;
    }
    std::unique_ptr<ISpellChecker> english = EnchantSpellChecker::Open("en_US");
    if (!english)
        return 77;
    CountingChecker checker(std::move(english));
    std::string const report = argv[1];
    auto application = Gtk::Application::create(Glib::ustring(), Gio::Application::Flags::NON_UNIQUE);
    std::unique_ptr<ProbeWindow> window;
    application->signal_activate().connect([&] {
        // Large grey-scale glyphs: the red line is the only red on screen.
        Gtk::Settings::get_default()->property_gtk_xft_rgba() = "none";
        auto css = Gtk::CssProvider::create();
        css->load_from_data("textview { font: 32px \"DejaVu Sans\"; color: black; background: white; }");
        Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), css,
                                                    GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        window = std::make_unique<ProbeWindow>(checker, report);
        application->add_window(*window);
        window->present();
    });
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}
