/*
 * Runs GTK's print operation for one document and reports whether it was applied. The begin
 * handler gives the document the paper's measures and gets the page count, the draw handler
 * renders each page through KQCairoPrintLoop, the end handler closes the job and the done handler
 * records the result. Those handlers capture locals of Print by reference, so Print has to wait
 * for an asynchronous run to finish. Page setup and print settings sit in one static pair, so a
 * choice made in one call carries over to the next.
 */
#include "KQPrintRun.h"

#include <gtkmm/pagesetup.h>
#include <gtkmm/printoperation.h>
#include <gtkmm/printsettings.h>
#include <gtkmm/window.h>

#include <cstdlib>

#include "CKQDocument.h"
#include "CQKPrinterInfo.h"
#include "KQCairoPrintLoop.h"
#include "NestedLoop.h"
#include "Utf16Text.h"

namespace kq_print_run {

constexpr char const* kExportVariable = "VENTOMAP_PRINT_EXPORT";
// A Cairo context in points prints at 72 units an inch.
constexpr double kPointsPerInch = 72.0;

struct SRunSettings {
    Glib::RefPtr<Gtk::PageSetup> pageSetup;
    Glib::RefPtr<Gtk::PrintSettings> settings;
};

SRunSettings& Shared()
{
    // Either object is created when missing, so callers can use both without a null check.
    static SRunSettings shared;
    if (!shared.pageSetup)
        shared.pageSetup = Gtk::PageSetup::create();
    if (!shared.settings)
        shared.settings = Gtk::PrintSettings::create();
    return shared;
}

// The paper and its printable area as the pagination reads them, in
// points, for a context whose origin is the paper's corner.
CQKPrinterInfo PrinterOf(Glib::RefPtr<Gtk::PrintContext> const& context)
{
    CQKPrinterInfo printer;
    Glib::RefPtr<Gtk::PageSetup> setup = context->get_page_setup();
    auto const points = Gtk::Unit::POINTS;
    // The operation's unit is points, so the drawing resolution stays 72 whatever the device has;
    // the device's own dpi goes into the next field.
    printer.m_Resolution = TQKSize<double>(kPointsPerInch, kPointsPerInch);
    printer.m_DeviceResolution = TQKSize<double>(context->get_dpi_x(), context->get_dpi_y());
    // In points, paper of 8.5 by 11 inches is 612 by 792.
    printer.m_PaperSize = TQKSize<double>(setup->get_paper_width(points), setup->get_paper_height(points));
    printer.m_Origin = TQKPoint<double>(setup->get_left_margin(points), setup->get_top_margin(points));
    printer.m_PrintableSize = TQKSize<double>(setup->get_page_width(points), setup->get_page_height(points));
    return printer;
}

}  // namespace kq_print_run

bool KQPrintRun::Print(Gtk::Window* parent, CKQDocument& document, int printType, std::wstring const& jobName)
{
    using namespace kq_print_run;
    SRunSettings& shared = Shared();
    auto operation = Gtk::PrintOperation::create();
    operation->set_job_name(platform::text::WideToUtf8(jobName));
    operation->set_default_page_setup(shared.pageSetup);
    operation->set_print_settings(shared.settings);
    operation->set_unit(Gtk::Unit::POINTS);
    // Puts the context's origin at the paper's corner, which PrinterOf relies on when it gives the
    // margins as the offset of the printable area.
    operation->set_use_full_page(true);
    operation->set_allow_async(true);
    CQKPrinterInfo printer;
    bool printed = false;
    bool done = false;
    operation->signal_begin_print().connect([&](Glib::RefPtr<Gtk::PrintContext> const& context) {
        // The paper and the print type are set before the page count is asked for, and a count of
        // zero cancels the operation.
        printer = PrinterOf(context);
        document.GetPrinter().SetPrinterInfo(&printer);
        document.SetPrintMode(printType);
        document.OnBeginPrintDocument();
        int count = 0;
        document.OnGetMaxPages(count);
        if (count > 0)
            operation->set_n_pages(count);
        else
            operation->cancel();
    });
    operation->signal_draw_page().connect([&](Glib::RefPtr<Gtk::PrintContext> const& context, int page) {
        // GTK numbers pages from 0, so its page 0 is passed on as 1.
        KQCairoPrintLoop::PrintPage(document, page + 1, context->get_cairo_context()->cobj());
    });
    operation->signal_end_print().connect([&](Glib::RefPtr<Gtk::PrintContext> const&) {
        document.OnEndPrintDocument();
        document.GetPrinter().SetPrinterInfo(nullptr);
    });
    operation->signal_done().connect([&](Gtk::PrintOperation::Result result) {
        printed = result == Gtk::PrintOperation::Result::APPLY;
        // Settings are kept only from an applied run; a cancelled dialog leaves the earlier ones
        // in place.
        if (result == Gtk::PrintOperation::Result::APPLY)
            shared.settings = operation->get_print_settings();
        done = true;
    });
    char const* exportFile = std::getenv(kExportVariable);
    Gtk::PrintOperation::Result result = Gtk::PrintOperation::Result::ERROR;
    try {
        // An empty value counts as not set and leads to the dialog.
        if (exportFile != nullptr && *exportFile != '\0') {
            operation->set_export_filename(exportFile);
            result = parent != nullptr ? operation->run(Gtk::PrintOperation::Action::EXPORT, *parent)
                                       : operation->run(Gtk::PrintOperation::Action::EXPORT);
        } else {
            result = parent != nullptr ? operation->run(Gtk::PrintOperation::Action::PRINT_DIALOG, *parent)
                                       : operation->run(Gtk::PrintOperation::Action::PRINT_DIALOG);
        }
    } catch (Glib::Error const&) {
        // After an exception result is still ERROR and printed still false, so the code below
        // neither waits nor changes the answer, and Print returns false.
        done = true;
    }
    // An asynchronous run ends in its done signal; the nested loop keeps
    // timers out of the model meanwhile.
    if (result == Gtk::PrintOperation::Result::IN_PROGRESS)
        platform::gtk::NestedLoop::Run([&done] { return done; });
    else if (!done)
        printed = result == Gtk::PrintOperation::Result::APPLY;
    // The document was given the address of a local, so it is reset here as well, for runs that
    // never reach the end handler.
    document.GetPrinter().SetPrinterInfo(nullptr);
    return printed;
}

void KQPrintRun::PageSetup(Gtk::Window* parent)
{
    using namespace kq_print_run;
    SRunSettings& shared = Shared();
    struct SAnswer {
        GtkPageSetup* chosen = nullptr;
        bool done = false;
    } answer;
    // The callback writes into answer on this stack frame, so the function must not return before
    // done is set.
    gtk_print_run_page_setup_dialog_async(
        parent != nullptr ? parent->gobj() : nullptr, shared.pageSetup->gobj(), shared.settings->gobj(),
        [](GtkPageSetup* chosen, gpointer data) {
            auto* answer = static_cast<SAnswer*>(data);
            // The extra reference keeps the chosen setup alive after the callback; Glib::wrap
            // below takes that reference over. With null the shared setup stays as it is.
            answer->chosen = chosen != nullptr ? GTK_PAGE_SETUP(g_object_ref(chosen)) : nullptr;
            answer->done = true;
        },
        &answer);
    platform::gtk::NestedLoop::Run([&answer] { return answer.done; });
    if (answer.chosen != nullptr)
        shared.pageSetup = Glib::wrap(answer.chosen);
}
