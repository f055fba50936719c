/*
 * Builds an options window in which m_options decides what is shown. A handler passes the user's
 * action to m_options and then calls Load, which writes the resulting page, enabled fields and
 * zoom back into the widgets. Those writes can fire the same signals, so Load holds m_loading true
 * meanwhile and the kind and zoom handlers do nothing. DoModal runs the window until it closes.
 */
#include "KQDlgExportHTML.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include "CKQHtmlExportDlgController.h"
#include "CQKDialogFactory.h"
#include "ExportWindowStrings.h"
#include "ModalWindow.h"
#include "Utf16Text.h"

namespace kq_dlg_export_html {

constexpr int kMargin = 12;
constexpr double kLargestZoom = 1000.0;

}  // namespace kq_dlg_export_html

// The cast gives null for a controller of another type, and m_options is then built on that null.
KQDlgExportHTML::KQDlgExportHTML(CQKDialogFactory& factory)
    : m_options(dynamic_cast<CKQHtmlExportDlgController*>(factory.GetDlgController(GetDlgControllerID()))),
      m_map(ExportWindowText(EExportWindowString::HtmlMap), true),
      m_outline(ExportWindowText(EExportWindowString::HtmlOutline), true),
      m_author(ExportWindowText(EExportWindowString::HtmlAuthor), true),
      m_email(ExportWindowText(EExportWindowString::HtmlEmail), true)
{
    set_title(ExportWindowText(EExportWindowString::Title));
    set_resizable(false);
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
    box->set_margin(kq_dlg_export_html::kMargin);
    box->append(m_path);
    m_outline.set_group(m_map);
    box->append(m_map);
    box->append(m_outline);
    // The image map's page: its zoom; the outline's page: author and e-mail.
    auto* zoomRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* zoomLabel = Gtk::make_managed<Gtk::Label>(ExportWindowText(EExportWindowString::HtmlZoom), true);
    zoomLabel->set_mnemonic_widget(m_zoom);
    // The range is set before the handler is connected, because it moves the stepper's initial 0
    // up to 1, and that change would otherwise reach ZoomStepped like a user's step.
    m_zoomStep.set_range(1.0, kq_dlg_export_html::kLargestZoom);
    m_zoomStep.set_increments(1.0, 10.0);
    zoomRow->append(*zoomLabel);
    zoomRow->append(m_zoom);
    zoomRow->append(m_zoomStep);
    auto* people = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
    for (auto [check, text] : {std::pair{&m_author, &m_authorText}, std::pair{&m_email, &m_emailText}}) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        row->append(*check);
        row->append(*text);
        people->append(*row);
    }
    // The page names must equal the numbers Page() gives, since Load picks the page by that number
    // as text.
    m_pages.add(*zoomRow, "0");
    m_pages.add(*people, "1");
    m_pages.set_vhomogeneous(false);
    box->append(m_pages);
    set_child(*box);

    // Both grouped buttons emit toggled on a switch, so get_active lets only the one turned on
    // report its kind.
    m_map.signal_toggled().connect([this] {
        if (!m_loading && m_map.get_active()) {
            m_options.KindClicked(0);
            Load();
        }
    });
    m_outline.signal_toggled().connect([this] {
        if (!m_loading && m_outline.get_active()) {
            m_options.KindClicked(1);
            Load();
        }
    });
    // A check box turned on gives its field the keyboard.
    m_author.signal_toggled().connect([this] {
        // Load comes before grab_focus because an insensitive entry cannot take the focus. No
        // m_loading test is needed, as Load never sets this check box.
        m_options.AuthorClicked(m_author.get_active());
        Load();
        if (m_author.get_active())
            m_authorText.grab_focus();
    });
    m_email.signal_toggled().connect([this] {
        m_options.EmailClicked(m_email.get_active());
        Load();
        if (m_email.get_active())
            m_emailText.grab_focus();
    });
    m_zoomStep.signal_value_changed().connect([this] {
        if (!m_loading) {
            m_options.ZoomStepped(m_zoomStep.get_value_as_int());
            Load();
        }
    });
    m_zoom.signal_changed().connect([this] {
        if (m_loading)
            return;
        m_options.ZoomTyped(platform::text::Utf8ToWide(m_zoom.get_text().raw()).value_or(L""));
        Load();
    });
    Load();
}

void KQDlgExportHTML::Load()
{
    m_loading = true;
    (m_options.Page() == 0 ? m_map : m_outline).set_active(true);
    m_pages.set_visible_child(std::to_string(m_options.Page()));
    m_authorText.set_sensitive(m_options.AuthorFieldEnabled());
    m_emailText.set_sensitive(m_options.EmailFieldEnabled());
    std::string const zoom = platform::text::WideToUtf8(m_options.ZoomText());
    // Setting the text moves the cursor, so a field that already agrees is left alone: after
    // typing 150, a ZoomText of 150 changes nothing.
    if (m_zoom.get_text().raw() != zoom)
        m_zoom.set_text(zoom);
    m_zoomStep.set_value(m_options.ZoomStep());
    m_loading = false;
}

int KQDlgExportHTML::DoModal()
{
    platform::gtk::RunModalWindow(*this);
    return 1;
}
