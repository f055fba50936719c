/*
 * Runs the export wizard of one document window and the calendar export its calendar page offers.
 * A run keeps the wizard while the page stays the same and rebuilds host, wizard and window when
 * it changes, then makes a new calendar exporter, fills the chooser and shows the window modally.
 * The host reaches back through callbacks for alerts, the replace question and the calendar
 * export. The chooser m_calendars carries the user's calendar choice from the window to that
 * export.
 */
#include "KQExportSheet.h"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <gtkmm/window.h>

#include <filesystem>

#include "CKQApplication.h"
#include "CKQDocument.h"
#include "CKQDocumentCalendarSource.h"
#include "CKQOpenDocument.h"
#include "DesktopLauncher.h"
#include "ExportWindowStrings.h"
#include "IKQAppFunctions.h"
#include "KQCompanionScripts.h"
#include "KQDlgExport.h"
#include "KQDocumentExportWizardHost.h"
#include "KQExportWizard.h"
#include "KQExportWizardOptions.h"
#include "MKQiCalExporter.h"
#include "MessageBox.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_export_sheet {

// Button flags for RunMessageBox, joined with a bitwise or.
constexpr int kFlagsOK = 1;
constexpr int kFlagsYesNo = 4 | 8;
constexpr int kDefaultScreenWidth = 1024;
constexpr int kDefaultScreenHeight = 768;

// The main screen's frame, the picture page's first preset.
void ScreenSize(Gtk::Window& window, int& width, int& height)
{
    // The defaults are written first, so each early return below leaves 1024 by 768.
    width = kDefaultScreenWidth;
    height = kDefaultScreenHeight;
    Glib::RefPtr<Gdk::Display> const display = window.get_display();
    if (!display)
        return;
    Glib::RefPtr<Gio::ListModel> const monitors = display->get_monitors();
    if (!monitors || monitors->get_n_items() == 0)
        return;
    auto const monitor = std::dynamic_pointer_cast<Gdk::Monitor>(monitors->get_object(0));
    if (!monitor)
        return;
    Gdk::Rectangle frame;
    monitor->get_geometry(frame);
    // An empty frame is ignored and the defaults stay.
    if (frame.get_width() > 0 && frame.get_height() > 0) {
        width = frame.get_width();
        height = frame.get_height();
    }
}

// Fills only the first %s: "Replace %s?" with "Plan" gives "Replace Plan?". A %s inside the name
// itself is not expanded, and a text without the mark comes back unchanged.
std::wstring Replace(std::wstring text, std::wstring const& name)
{
    if (std::size_t const at = text.find(L"%s"); at != std::wstring::npos)
        text.replace(at, 2, name);
    return text;
}

}  // namespace kq_export_sheet

KQExportSheet::KQExportSheet(Gtk::Window& owner, CKQOpenDocument& document, SServices services)
    : m_owner(owner), m_document(document), m_services(std::move(services)),
      m_launcher(platform::desktop::DesktopLauncher::CreateGio())
{
}

KQExportSheet::~KQExportSheet()
{
    // The window lets go of the wizard before the wizard goes.
    m_window.reset();
    // The wizard was built on *m_host, so it goes first; the host follows when the members are
    // destroyed.
    m_wizard.reset();
}

// Does nothing without an application object; MakeWizard dereferences it unchecked and relies on
// this test.
void KQExportSheet::Run(CKQVozuDevViewController* page)
{
    CKQApplication* application = GetKQApplication();
    if (application == nullptr)
        return;
    // Reusing the wizard for the same page is what keeps the last choices; another page starts a
    // new one.
    if (!m_wizard || page != m_page)
        MakeWizard(page);
    // A new calendar exporter for each showing.
    m_calendarSource = std::make_unique<CKQDocumentCalendarSource>(m_document.GetDocument());
    // The exporter takes a plain pointer to the source, so the source is made first and kept in a
    // member beside it.
    m_ical = std::make_unique<MKQiCalExporter>(m_calendarSource.get());
    FillCalendars();
    m_window->DoModal();
}

// The old window and wizard go before m_host is replaced, since they were built on the old host.
// Needs a live application object, which Run has checked.
void KQExportSheet::MakeWizard(CKQVozuDevViewController* page)
{
    CKQApplication& application = *GetKQApplication();
    m_window.reset();
    m_wizard.reset();
    m_page = page;
    KQDocumentExportWizardHost::Services services;
    services.alert = [this](std::wstring const& text, std::wstring const& caption, int buttons) {
        return Alert(text, caption, buttons);
    };
    services.tellSaveFailed = [this] {
        platform::gtk::RunMessageBox(&m_owner, WindowString(EWindowString::CantSave),
                                     WindowString(EWindowString::AppTitle), kq_export_sheet::kFlagsOK);
    };
    // Asks with the file name alone, not the whole path. An answer other than kYesOrSave counts as
    // a refusal.
    services.askReplace = [this](std::wstring const& path) {
        std::wstring const text = kq_export_sheet::Replace(ExportWindowString(EExportWindowString::ReplaceCompleted),
                                                           std::filesystem::path(path).filename().wstring());
        return platform::gtk::RunMessageBox(&m_owner, text, WindowString(EWindowString::AppTitle),
                                            kq_export_sheet::kFlagsYesNo) ==
               platform::gtk::MessageBoxPlan::kYesOrSave;
    };
    services.exportToCalendar = [this] { ExportToCalendar(); };
    // The launcher is made once in the constructor and outlives each host that borrows it.
    services.launcher = m_launcher.get();
    services.scripts = &KQCompanionScripts();
    // Copied, not moved, because m_services is needed again when another page gets its own wizard.
    services.displayName = m_services.displayName;
    m_host = std::make_unique<KQDocumentExportWizardHost>(m_document, page, application.GetDialogFactory(),
                                                          std::move(services));
    int width = 0;
    int height = 0;
    kq_export_sheet::ScreenSize(m_owner, width, height);
    m_wizard = std::make_unique<KQExportWizard>(*m_host, ExportWizardOptionData(application), width, height);
    KQDlgExport::SHooks hooks;
    hooks.help = m_services.help;
    hooks.fillCalendars = [this] { FillCalendars(); };
    m_window = std::make_unique<KQDlgExport>(m_owner, *m_wizard, m_calendars, std::move(hooks));
}

// The store's calendars, with the document's title proposed for a new one.
void KQExportSheet::FillCalendars()
{
    // There is no exporter before the first Run, nor after ExportToCalendar has used it up, and
    // then the chooser keeps what it has.
    if (!m_ical)
        return;
    std::vector<CQKiCalendarInfo> const* calendars = m_ical->getiCalendars();
    std::wstring const title = m_document.GetDocument().GetDocumentTitle();
    // Selection and count are taken before SetCalendars replaces the list. With three items and
    // the second chosen, a refill that again gives three items selects the second again.
    int const selected = m_calendars.Selected();
    std::size_t const count = m_calendars.Items().size();
    m_calendars.SetCalendars(calendars != nullptr ? *calendars : std::vector<CQKiCalendarInfo>{},
                             platform::text::WideToUtf8(title));
    // Filled again for the same calendars, the choice stays.
    if (m_calendars.Items().size() == count)
        m_calendars.Select(selected);
}

// Spends the exporter: it is reset at the end, so a second call in the same showing returns at
// once, and the next Run makes a new one.
void KQExportSheet::ExportToCalendar()
{
    if (!m_ical)
        return;
    std::string const uid = m_calendars.getSelectedCalendarUID();
    std::string title = m_calendars.getCalendarName();
    // A UID means an existing calendar was chosen, and the title then comes from the document's
    // file: "Plan.ext" gives "Plan", a document without a path "Untitled". With an empty UID the
    // name from the chooser is used.
    if (!uid.empty()) {
        wchar_t const* path = m_document.GetDocument().GetFileName();
        title = platform::text::WideToUtf8(path != nullptr ? std::filesystem::path(path).stem().wstring()
                                                           : std::wstring(L"Untitled"));
    }
    int const code = m_ical->exportToCalendar(uid, m_calendars.isOverWriteMode(), title);
    std::wstring const message = MKQiCalExporter::MessageFor(code);
    // An empty message means there is nothing to tell the user about this result code.
    if (!message.empty())
        platform::gtk::RunMessageBox(&m_owner, message, L"", kq_export_sheet::kFlagsOK);
    m_ical.reset();
}

int KQExportSheet::Alert(std::wstring const& text, std::wstring const& caption, int buttons)
{
    return platform::gtk::RunMessageBox(&m_owner, text, caption, buttons);
}
