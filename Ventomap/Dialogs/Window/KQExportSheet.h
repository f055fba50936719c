#pragma once
// The Export command of one document window: the export wizard bound to
// the window's document and page, its sheet, and the calendar chooser the
// calendar page shows. Made on the first export and kept with the window,
// so each showing starts from the last choices.

#include <functional>
#include <memory>
#include <string>

#include "KQCalendarChooserMenu.h"

namespace Gtk {
class Window;
}
namespace platform::desktop {
class DesktopLauncher;
}
class CKQOpenDocument;
class CKQVozuDevViewController;
class KQDlgExport;
class KQDocumentExportWizardHost;
class KQExportWizard;
class MKQiCalExporter;
class CKQDocumentCalendarSource;

class KQExportSheet {
public:
    struct SServices {
        // Opens the help at the anchor.
        std::function<void(std::wstring const& anchor)> help;
        // The name the window shows for the document.
        std::function<std::wstring()> displayName;
    };

    KQExportSheet(Gtk::Window& owner, CKQOpenDocument& document, SServices services);
    ~KQExportSheet();

    // Shows the wizard over the window for the page.
    void Run(CKQVozuDevViewController* page);

private:
    void MakeWizard(CKQVozuDevViewController* page);
    void FillCalendars();
    void ExportToCalendar();
    int Alert(std::wstring const& text, std::wstring const& caption, int buttons);

    Gtk::Window& m_owner;
    CKQOpenDocument& m_document;
    SServices m_services;
    CKQVozuDevViewController* m_page = nullptr;
    std::unique_ptr<platform::desktop::DesktopLauncher> m_launcher;
    std::unique_ptr<CKQDocumentCalendarSource> m_calendarSource;
    std::unique_ptr<MKQiCalExporter> m_ical;
    KQCalendarChooserMenu m_calendars;
    std::unique_ptr<KQDocumentExportWizardHost> m_host;
    std::unique_ptr<KQExportWizard> m_wizard;
    std::unique_ptr<KQDlgExport> m_window;
};
