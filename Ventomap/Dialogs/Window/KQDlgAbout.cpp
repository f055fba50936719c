/*
 * Shows the project's name, version and link, and scrolls a credits picture while the box is open.
 * DoModal sets the link, starts the animation and runs the window; a Glib timer then ticks the
 * scroll, and DrawCredits paints the picture at the scroll's current position. The timer and the
 * scroll are started and stopped together, and stopping twice does no harm, so hiding, the end of
 * DoModal and the destructor all do it.
 */
#include "KQDlgAbout.h"

#include <gdkmm/cursor.h>
#include <gdkmm/general.h>
#include <giomm/appinfo.h>
#include <glibmm/main.h>
#include <glibmm/markup.h>
#include <gtkmm/button.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/picture.h>

#include "AppDialogStrings.h"
#include "CKQAboutDlgController.h"
#include "KQLinkAddress.h"
#include "KQVersionText.h"
#include "Utf16Text.h"

namespace kq_dlg_about {

std::string Utf8(EAppDialogString text)
{
    return platform::text::WideToUtf8(AppDialogString(text));
}


}  // namespace kq_dlg_about

double KQDlgAbout::MonotonicClock::Now() const
{
    // Microseconds to seconds: 2,500,000 gives 2.5. The cast comes before the division to keep the
    // fraction, and the monotonic clock does not jump when the system time is set.
    return static_cast<double>(g_get_monotonic_time()) / G_USEC_PER_SEC;
}

KQDlgAbout::KQDlgAbout(CQKDialogFactory& factory, const std::string& version) : KQDialogWindow("about.ui")
{
    using kq_dlg_about::Utf8;
    set_title(Utf8(EAppDialogString::AboutTitle));
    if (auto* sign = Part<Gtk::Picture>("sign")) sign->set_resource(ResourcePath("about.png"));
    if (auto* name = Part<Gtk::Label>("name")) name->set_markup("<big><b>Ventomap</b></big>");
    if (auto* shown = Part<Gtk::Label>("version")) shown->set_text(KQVersionText(Utf8(EAppDialogString::AboutVersion), version));
    m_credits = Gdk::Pixbuf::create_from_resource(ResourcePath("about_credits.png"));
    m_creditsView = Part<Gtk::DrawingArea>("credits");
    if (m_creditsView != nullptr)
        m_creditsView->set_draw_func(sigc::mem_fun(*this, &KQDlgAbout::DrawCredits));
    m_link = Part<Gtk::Label>("link");
    if (m_link != nullptr) {
        m_link->set_cursor(Gdk::Cursor::create("pointer"));
        auto click = Gtk::GestureClick::create();
        click->signal_released().connect([this](int, double, double) { OpenLink(); });
        m_link->add_controller(click);
    }
    if (auto* ok = Part<Gtk::Button>("ok")) {
        ok->set_label(Utf8(EAppDialogString::OKButton));
        ok->set_use_underline(true);
        ok->signal_clicked().connect([this] { close(); });
        set_default_widget(*ok);
    }
    auto keys = Gtk::EventControllerKey::create();
    // The false after the lambda connects it ahead of the default handler; returning true ends the
    // key's handling, while other keys pass on.
    keys->signal_key_pressed().connect(
        [this](unsigned key, unsigned, Gdk::ModifierType) {
            if (key != GDK_KEY_Escape) return false;
            close();
            return true;
        },
        false);
    add_controller(keys);
    // Whatever closes the box stops the credits.
    signal_hide().connect([this] { StopAnimation(); });
    set_modal(true);
    Bind(factory);
}

KQDlgAbout::~KQDlgAbout()
{
    StopAnimation();
}

int KQDlgAbout::GetDlgControllerID() const
{
    return CKQAboutDlgController::kDialogID;
}

int KQDlgAbout::DoModal()
{
    SetURL(CKQAboutDlgController::kProjectPage);
    StartAnimation();
    RunModal();
    StopAnimation();
    return 1;
}

void KQDlgAbout::SetURL(const std::string& url)
{
    m_url = url;
    // set_markup parses its text, so an "&" in the address has to be escaped or the label would
    // not take it.
    if (m_link != nullptr)
        m_link->set_markup("<u>" + Glib::Markup::escape_text(url) + "</u>");
}

void KQDlgAbout::OpenLink() const
{
    const std::string address = KQLinkAddress(m_url);
    if (address.empty()) return;
    try {
        Gio::AppInfo::launch_default_for_uri(address);
    } catch (const Glib::Error&) {
        // No browser: the box stays as it is.
    }
}

void KQDlgAbout::StartAnimation()
{
    // A second start must first cut the earlier timer, or two would tick the same scroll.
    StopAnimation();
    const double view = m_creditsView != nullptr ? m_creditsView->get_content_height() : 0.0;
    m_scroll.Start(view, m_credits ? m_credits->get_height() : 0.0);
    m_timer = Glib::signal_timeout().connect(sigc::mem_fun(*this, &KQDlgAbout::PerformAnimation),
                                             KQCreditsScroll::kTickMilliseconds);
    if (m_creditsView != nullptr) m_creditsView->queue_draw();
}

void KQDlgAbout::StopAnimation()
{
    m_timer.disconnect();
    m_scroll.Stop();
}

bool KQDlgAbout::PerformAnimation()
{
    if (m_scroll.Tick() && m_creditsView != nullptr) m_creditsView->queue_draw();
    // Returning false makes Glib drop the timeout, so the timer ends by itself once the scroll no
    // longer runs.
    return m_scroll.IsRunning();
}

void KQDlgAbout::DrawCredits(const Cairo::RefPtr<Cairo::Context>& cr, int width, int)
{
    if (!m_credits) return;
    // The position is read before Draw() is called on the scroll, so this frame uses the value
    // from before that call.
    const double top = m_scroll.TopInView();
    m_scroll.Draw();
    // Centres the picture: 260 wide in a view of 300 starts at 20. A wider one gets a negative
    // left and hangs over equally on both sides.
    const double left = (width - m_credits->get_width()) / 2.0;
    Gdk::Cairo::set_source_pixbuf(cr, m_credits, left, top);
    cr->paint();
}
