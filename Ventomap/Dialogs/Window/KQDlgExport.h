#pragma once
// The export wizard's sheet: a row of ten kinds with our pictures and
// tips, a stack of pages over the wizard's page values, and Help, Cancel
// and Next. Next copies the page into the wizard; a file kind then asks
// for the file in the save panel with the proposed name, the calendar and
// the iPod export at once. Escape, the window's close and Cancel end the
// showing with nothing exported and no option data filled. The calendar's
// new name and the iPod folder are asked in sheets of their own.

#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/stack.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/window.h>

#include <array>
#include <functional>
#include <string>

class KQCalendarChooserMenu;
class KQExportWizard;

class KQDlgExport : public Gtk::Window {
public:
    struct SHooks {
        // Opens the help at the anchor.
        std::function<void(std::wstring const& anchor)> help;
        // The calendar page is shown: the chooser's menu is filled afresh.
        std::function<void()> fillCalendars;
    };

    KQDlgExport(Gtk::Window& owner, KQExportWizard& wizard, KQCalendarChooserMenu& calendars, SHooks hooks);

    // Prepares every page for the document and starts the sheet.
    void DoModal();

private:
    Gtk::Box& MakeKinds();
    Gtk::Widget& MakeHtmlPage();
    Gtk::Widget& MakeImagePage();
    Gtk::Widget& MakeOutlinePage();
    Gtk::Widget& MakeRtfPage();
    Gtk::Widget& MakeCalendarPage();
    Gtk::Widget& MakeIpodPage();
    Gtk::Widget& MakeEmptyPage();

    void ShowKind(int kind);
    // The wizard's values into the controls, and back.
    void LoadPages();
    void LoadImage(Gtk::Widget const* typing = nullptr);
    void LoadIpod();
    void LoadCalendars();
    void StorePages();
    void OnNext();
    void OnCancel();
    void OnCalendarChosen();
    void AskCalendarName();
    void ChooseIpodFolder();
    void Ended();

    Gtk::Window& m_owner;
    KQExportWizard& m_wizard;
    KQCalendarChooserMenu& m_calendars;
    SHooks m_hooks;
    bool m_loading = false;
    bool m_exporting = false;

    Gtk::Box m_content{Gtk::Orientation::VERTICAL, 8};
    std::array<Gtk::ToggleButton*, 10> m_kinds{};
    Gtk::Stack m_pages;
    Gtk::Button* m_next = nullptr;

    struct SHtml {
        Gtk::CheckButton *map = nullptr, *outline = nullptr, *previewBar = nullptr;
        Gtk::Entry* zoom = nullptr;
        Gtk::CheckButton *symbols = nullptr, *textNotes = nullptr, *taskInfo = nullptr, *hyperlinks = nullptr,
                         *formatting = nullptr, *numbering = nullptr, *author = nullptr, *email = nullptr;
        Gtk::Entry *authorText = nullptr, *emailText = nullptr;
    } m_html;
    struct SImage {
        std::array<Gtk::CheckButton*, 3> objects{};
        std::array<Gtk::CheckButton*, 2> size{};
        Gtk::ComboBoxText* preset = nullptr;
        Gtk::Entry *width = nullptr, *height = nullptr, *zoom = nullptr;
        Gtk::CheckButton* lock = nullptr;
        Gtk::ComboBoxText* format = nullptr;
        Gtk::CheckButton *currentPage = nullptr, *show = nullptr;
    } m_image;
    struct SOutline {
        Gtk::CheckButton *indents = nullptr, *tab = nullptr, *blank = nullptr, *hyperlinks = nullptr,
                         *textNotes = nullptr, *numbering = nullptr;
    } m_outline;
    struct SRtf {
        Gtk::CheckButton *formatting = nullptr, *hyperlinks = nullptr, *textNotes = nullptr, *numbering = nullptr;
    } m_rtf;
    struct SCalendar {
        Gtk::ComboBoxText* calendars = nullptr;
        Gtk::CheckButton* overwrite = nullptr;
    } m_calendar;
    struct SIpod {
        std::array<Gtk::CheckButton*, 3> format{};
        std::array<Gtk::CheckButton*, 2> sync{};
        Gtk::Label* path = nullptr;
        Gtk::Button* choose = nullptr;
        Gtk::Entry* folder = nullptr;
        Gtk::ComboBoxText* size = nullptr;
        std::array<Gtk::CheckButton*, 2> pictureFormat{};
    } m_ipod;
};
