/*
 * Builds a modal form for a theme and a start time, and hands the result to one of two callbacks.
 * The constructor lays out the widgets once; Begin then resets the per-showing state and opens the
 * sheet over its owner. While the user types, OnInput judges each time field and keeps a refused
 * text in m_invalid, which OnOK consults before it accepts anything. m_accepted tells the
 * end-of-sheet callback whether OnOK has taken the answer or the cancel handler is due.
 */
#include "KQBrainstormSheet.h"

#include <gtkmm/adjustment.h>
#include <gtkmm/box.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>

#include "KQBrainstormStrings.h"
#include "KQBrainstormTime.h"
#include "MessageBox.h"
#include "ModalWindow.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_brainstorm_sheet {

// The two field numbers are also the indexes into m_invalid, so they must stay 0 and 1 while that
// array has two slots.
constexpr int kMinutesField = 0;
constexpr int kSecondsField = 1;
constexpr int kStartMinutes = 5;
constexpr int kSpacing = 8;
constexpr int kMargin = 16;
constexpr int kThemeWidth = 36;
// The alert's single OK button.
constexpr int kOkAlert = 1;

// A null text becomes an empty string, so callers may pass a string table's result without testing
// it.
std::string Utf8(wchar_t const* text)
{
    return platform::text::WideToUtf8(text != nullptr ? text : L"");
}

// The label is managed: the grid it is attached to owns it and deletes it.
Gtk::Label* Label(EBrainstormString text)
{
    auto* label = Gtk::make_managed<Gtk::Label>(Utf8(BrainstormString(text)));
    label->set_halign(Gtk::Align::END);
    return label;
}

}  // namespace kq_brainstorm_sheet

KQBrainstormSheet::KQBrainstormSheet()
{
    using namespace kq_brainstorm_sheet;
    set_title(Utf8(BrainstormString(EBrainstormString::SheetTitle)));
    set_resizable(false);
    m_theme.set_placeholder_text(Utf8(BrainstormString(EBrainstormString::EnterTheme)));
    m_theme.set_width_chars(kThemeWidth);
    m_theme.set_activates_default(true);
    m_minutes.set_adjustment(Gtk::Adjustment::create(kStartMinutes, 0, kq_brainstorm_time::kMostMinutes, 1, 10));
    m_seconds.set_adjustment(Gtk::Adjustment::create(0, 0, kq_brainstorm_time::kMostSeconds, 1, 10));
    // The loop's order pairs the spin buttons with the field numbers: minutes gets 0, then the
    // increment gives seconds 1.
    int field = kMinutesField;
    for (Gtk::SpinButton* spin : {&m_minutes, &m_seconds}) {
        spin->set_update_policy(Gtk::SpinButton::UpdatePolicy::IF_VALID);
        // Return in a field is OK, as in the theme: the spin button's text
        // part takes the window's default (after the field has read it).
        if (GtkEditable* text = gtk_editable_get_delegate(GTK_EDITABLE(spin->gobj())); GTK_IS_TEXT(text))
            gtk_text_set_activates_default(GTK_TEXT(text), TRUE);
        // Letters must be typeable here, or OnInput would never see a text such as "abc" and OK
        // could not report it.
        spin->set_numeric(false);
        // Connected ahead of the default handler (the false argument), so OnInput's result decides
        // and the toolkit's own parsing is not used. The field number is captured by value because
        // the loop goes on to change it.
        spin->signal_input().connect([this, field](double& value) { return OnInput(field, &value); }, false);
        ++field;
    }
    auto* grid = Gtk::make_managed<Gtk::Grid>();
    grid->set_row_spacing(kSpacing);
    grid->set_column_spacing(kSpacing);
    grid->set_margin(kMargin);
    grid->attach(*Label(EBrainstormString::Theme), 0, 0);
    // The grid has four columns: the theme spans the last three, beside its label, and the button
    // row spans all four.
    grid->attach(m_theme, 1, 0, 3, 1);
    grid->attach(*Label(EBrainstormString::Minutes), 0, 1);
    grid->attach(m_minutes, 1, 1);
    grid->attach(*Label(EBrainstormString::Seconds), 2, 1);
    grid->attach(m_seconds, 3, 1);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, kSpacing);
    buttons->set_halign(Gtk::Align::END);
    m_cancel.set_label(Utf8(WindowString(EWindowString::ButtonCancel)));
    m_ok.set_label(Utf8(WindowString(EWindowString::ButtonOK)));
    buttons->append(m_cancel);
    buttons->append(m_ok);
    grid->attach(*buttons, 0, 2, 4, 1);
    set_child(*grid);
    set_default_widget(m_ok);
    m_ok.signal_clicked().connect([this] { OnOK(); });
    m_cancel.signal_clicked().connect([this] { close(); });
}

void KQBrainstormSheet::Begin(Gtk::Window& owner, std::wstring const& theme, std::function<void(SAnswer const&)> ok,
                              std::function<void()> cancelled)
{
    // Nothing of an earlier showing may carry over: an old m_accepted would swallow the cancel
    // handler, and an old m_invalid would make OK refuse a good time. The minutes and seconds are
    // not set here, so they keep their last values.
    m_onOK = std::move(ok);
    m_onCancel = std::move(cancelled);
    m_accepted = false;
    m_invalid = {};
    m_theme.set_text(platform::text::WideToUtf8(theme));
    platform::gtk::BeginSheet(*this, owner, [this] {
        // The answer runs once the sheet is off the screen.
        auto const run = m_accepted ? std::function<void()>() : m_onCancel;
        if (run)
            run();
    });
    m_theme.grab_focus();
}

int KQBrainstormSheet::OnInput(int field, double* value)
{
    Gtk::SpinButton const& spin = field == kq_brainstorm_sheet::kMinutesField ? m_minutes : m_seconds;
    int const most = field == kq_brainstorm_sheet::kMinutesField ? kq_brainstorm_time::kMostMinutes
                                                                 : kq_brainstorm_time::kMostSeconds;
    std::string const text = spin.get_text();
    std::optional<int> const read = kq_brainstorm_time::ReadField(text, most);
    if (!read) {
        // Kept because the IF_VALID policy puts the last good number back in the field. After
        // "abc" over 5 the field shows 5 again, and this slot is the only trace of the typed text.
        m_invalid[field] = text;
        return GTK_INPUT_ERROR;
    }
    m_invalid[field].reset();
    *value = *read;
    // Nonzero and not an error tells the spin button that the value was supplied; 0 would hand the
    // text to its own parser.
    return 1;
}

void KQBrainstormSheet::OnOK()
{
    using namespace kq_brainstorm_sheet;
    // A text refused as Return took it (the field shows its last number
    // again), or one still being typed when OK was clicked.
    bool const refused = m_invalid[kMinutesField] || m_invalid[kSecondsField];
    // Updating makes OnInput read what is still being typed, and may fill m_invalid. With a text
    // already refused this must be skipped: the field shows its old number again, which would read
    // as valid and clear the slot before the alert.
    if (!refused) {
        m_minutes.update();
        m_seconds.update();
    }
    for (std::optional<std::string>& invalid : m_invalid) {
        if (!invalid)
            continue;
        // Copied before the slots are cleared, since invalid refers into m_invalid. Clearing both
        // lets the next OK judge the fields afresh; when both are bad, only the minutes are
        // reported this time.
        std::wstring const text = platform::text::Utf8ToWide(*invalid).value_or(std::wstring());
        m_invalid = {};
        platform::gtk::RunMessageBox(this, text + L" " + BrainstormString(EBrainstormString::InvalidTimeDetail),
                                     BrainstormString(EBrainstormString::InvalidTime), kOkAlert);
        return;
    }
    SAnswer answer;
    answer.theme = platform::text::Utf8ToWide(m_theme.get_text().raw()).value_or(std::wstring());
    answer.minutes = m_minutes.get_value_as_int();
    answer.seconds = m_seconds.get_value_as_int();
    // Must be set before hiding, because the callback given to BeginSheet reads it to choose
    // between silence and the cancel handler.
    m_accepted = true;
    set_visible(false);
    if (m_onOK)
        m_onOK(answer);
}
