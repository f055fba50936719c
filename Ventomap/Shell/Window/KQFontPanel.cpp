/*
 * Lets the user change a font and hands over only the differences. ShowSelectionFont fills the
 * widgets and keeps that state in m_shown, while TakeAsShown stores what the chooser reads back
 * and forgets the colours picked so far. OnApply compares the current state with this baseline,
 * makes the current state the new baseline and then passes a plan that is not empty to the
 * handler. Colours are picked in a modal dialog and wait for the next Apply.
 */
#include "KQFontPanel.h"

#include <gtkmm/box.h>
#include <glibmm/main.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/colorchooserdialog.h>
#include <gtkmm/eventcontrollerkey.h>
#include <pangomm/fontdescription.h>

#include <cmath>

#include "FontPanelStrings.h"
#include "ModalWindow.h"
#include "PlatformString.h"
#include "Utf16Text.h"

namespace kq_font_panel {

// Font heights are held in twentieths of a point, so 12 points are 240.
constexpr int kTwipsPerPoint = 20;
constexpr int kSpacing = 8;

std::string Utf8(wchar_t const* text)
{
    return platform::text::WideToUtf8(text);
}

// Text that is not valid UTF-8 gives an empty string.
std::u16string Utf16(Glib::ustring const& text)
{
    return platform::text::Utf8ToUtf16(text.raw()).value_or(std::u16string());
}

// Packs the colour with red in the lowest byte, then green, then blue. Red 1.0, green 0.5 and blue
// 0 become 255, 128 and 0, which gives 0x000080FF.
std::uint32_t ColourWord(Gdk::RGBA const& rgba)
{
    auto channel = [](double value) { return static_cast<std::uint32_t>(std::lround(value * 255.0)) & 0xFFu; };
    return channel(rgba.get_red()) | channel(rgba.get_green()) << 8 | channel(rgba.get_blue()) << 16;
}

// Writes the size with at most one decimal, cut and not rounded: 240 gives "12", 210 gives "10.5",
// and 245 gives "12.2" because 5 * 10 / 20 is 2.
std::wstring Describe(SKQPanelFont const& font)
{
    int const points = font.height / kTwipsPerPoint;
    std::wstring text = platform::text::Utf16ToWide(font.family) + L" " + std::to_wstring(points);
    if (font.height % kTwipsPerPoint != 0)
        text += L"." + std::to_wstring(font.height % kTwipsPerPoint * 10 / kTwipsPerPoint);
    return text;
}

}  // namespace kq_font_panel

// Lays out the widgets and connects them. The size runs from 1 to 1638 points in steps of 1, with
// one decimal.
KQFontPanel::KQFontPanel()
    : m_sizeLabel(kq_font_panel::Utf8(FontPanelString(EFontPanelString::Size)), true),
      m_size(Gtk::Adjustment::create(12.0, 1.0, 1638.0, 1.0, 4.0), 1.0, 1),
      m_underline(kq_font_panel::Utf8(FontPanelString(EFontPanelString::Underline)), true),
      m_strikethrough(kq_font_panel::Utf8(FontPanelString(EFontPanelString::Strikethrough)), true),
      m_textColourButton(kq_font_panel::Utf8(FontPanelString(EFontPanelString::TextColour)), true),
      m_backColourButton(kq_font_panel::Utf8(FontPanelString(EFontPanelString::BackColour)), true),
      m_applyButton(kq_font_panel::Utf8(FontPanelString(EFontPanelString::Apply)), true),
      m_close(kq_font_panel::Utf8(FontPanelString(EFontPanelString::Close)), true)
{
    using kq_font_panel::kSpacing;
    set_title(kq_font_panel::Utf8(FontPanelString(EFontPanelString::Title)));
    // Closing only hides the window, so its widgets and baseline are still there when it is shown
    // again.
    set_hide_on_close(true);
    set_default_size(420, 480);
    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, kSpacing);
    content->set_margin(kSpacing);
    m_chooser.set_vexpand(true);
    // The size is ours, in points with a tenth (the chooser's own shows
    // whole sizes only).
    m_chooser.set_level(Gtk::FontChooser::Level::FAMILY | Gtk::FontChooser::Level::STYLE);
    content->append(m_chooser);
    auto* size = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, kSpacing);
    // The label's mnemonic key moves the focus to the size.
    m_sizeLabel.set_mnemonic_widget(m_size);
    size->append(m_sizeLabel);
    size->append(m_size);
    content->append(*size);
    auto* marks = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, kSpacing);
    marks->append(m_underline);
    marks->append(m_strikethrough);
    marks->append(m_textColourButton);
    marks->append(m_backColourButton);
    content->append(*marks);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, kSpacing);
    buttons->set_halign(Gtk::Align::END);
    buttons->append(m_close);
    buttons->append(m_applyButton);
    content->append(*buttons);
    set_child(*content);
    // Return in the size applies, as the Apply button does.
    auto keys = Gtk::EventControllerKey::create();
    // In the capture phase the key arrives here before the text field inside the spin button can
    // take it.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](unsigned key, unsigned, Gdk::ModifierType) {
            // Other keys return false and go on to the spin button as usual.
            if (key != GDK_KEY_Return && key != GDK_KEY_KP_Enter)
                return false;
            OnApply();
            return true;
        },
        false);
    m_size.add_controller(keys);
    m_applyButton.signal_clicked().connect([this] { OnApply(); });
    m_close.signal_clicked().connect([this] { hide(); });
    m_textColourButton.signal_clicked().connect([this] { ChooseColour(false); });
    m_backColourButton.signal_clicked().connect([this] { ChooseColour(true); });
    // The font chooser's own double click and Return apply, as Apply does.
    m_chooser.signal_font_activated().connect([this](Glib::ustring const&) { OnApply(); });
    // Gives the first Apply a baseline even if no selection font was shown before it.
    TakeAsShown();
}

// The focus is set at once and again from an idle call, which runs after pending events, so that
// it wins over the focus the chooser takes when it maps.
void KQFontPanel::FocusSize()
{
    set_focus(m_size);
    Glib::signal_idle().connect_once([this] { m_size.grab_focus(); });
}

// The added 1e-6 guards the truncation: a product that comes out a hair below 228 for 11.4 points
// would otherwise be cut to 227.
SKQPanelFont KQFontPanel::ChooserFont() const
{
    SKQPanelFont font;
    // Twentieths of a point, truncated toward zero.
    font.height = static_cast<int>(m_size.get_value() * kq_font_panel::kTwipsPerPoint + 1e-6);
    Pango::FontDescription const description = m_chooser.get_font_desc();
    // Nothing chosen yet: no family and no face.
    if (description.gobj() == nullptr)
        return font;
    font.family = kq_font_panel::Utf16(description.get_family());
    // Semibold and anything heavier counts as bold, and oblique counts as italic too, so such
    // faces read back as plain bold or italic.
    font.bold = description.get_weight() >= Pango::Weight::SEMIBOLD;
    font.italic = description.get_style() != Pango::Style::NORMAL;
    return font;
}

SKQFontPanelState KQFontPanel::Current() const
{
    SKQFontPanelState state;
    // A family, size or face the user did not touch stays the one the
    // window showed, whatever the chooser found for it.
    state.font = KQFontPanelPlan::Read(m_shown.font, m_chooserShown, ChooserFont());
    // The marks are read directly, since the check buttons return exactly what was set.
    state.underline = m_underline.get_active();
    state.strikethrough = m_strikethrough.get_active();
    return state;
}

// Must run after the widgets have their new values. Dropping the colours here keeps a colour
// already applied from being sent again with the next Apply.
void KQFontPanel::TakeAsShown()
{
    m_chooserShown = ChooserFont();
    m_colour.reset();
    m_backColour.reset();
}

void KQFontPanel::ShowSelectionFont(SKQSelectionFont const& font)
{
    using Kind = SKQSelectionFont::EKind;
    if (font.kind == Kind::None)
        return;
    // Kept for OnApply, which passes it to the plan.
    m_single = font.kind == Kind::One;
    if (m_single) {
        Pango::FontDescription description;
        description.set_family(platform::text::PlatformString(font.font.family).ToUtf8());
        // Pango sizes are in units of 1/1024 point: 240 * 1024 / 20 is 12288, or 12 points.
        description.set_size(font.font.height * PANGO_SCALE / kq_font_panel::kTwipsPerPoint);
        // Divided as a double so that the tenths survive: 210 gives 10.5.
        m_size.set_value(font.font.height / static_cast<double>(kq_font_panel::kTwipsPerPoint));
        description.set_weight(font.font.bold ? Pango::Weight::BOLD : Pango::Weight::NORMAL);
        description.set_style(font.font.italic ? Pango::Style::ITALIC : Pango::Style::NORMAL);
        m_chooser.set_font_desc(description);
        // Keeps the font as requested, not as the chooser shows it. The chooser may settle on
        // another family, and Current needs both readings to tell that apart from a change by the
        // user.
        m_shown.font = font.font;
        set_title(kq_font_panel::Utf8(FontPanelString(EFontPanelString::TitleOneFont, kq_font_panel::Describe(font.font)).c_str()));
    } else {
        // Several fonts: the chooser keeps what it shows, and only what the
        // user changes from there applies.
        m_shown.font = ChooserFont();
        set_title(kq_font_panel::Utf8(FontPanelString(EFontPanelString::TitleMultiple)));
    }
    m_underline.set_active(font.underline);
    m_strikethrough.set_active(font.strikethrough);
    m_shown.underline = font.underline;
    m_shown.strikethrough = font.strikethrough;
    // Comes last, once the size, the font and the marks are all filled in.
    TakeAsShown();
}

// The colour picked is only stored; it reaches the owner with the next Apply. Cancelling keeps an
// earlier pick.
void KQFontPanel::ChooseColour(bool background)
{
    Gtk::ColorChooserDialog dialog(
        kq_font_panel::Utf8(FontPanelString(background ? EFontPanelString::BackColourTitle : EFontPanelString::TextColourTitle)),
        *this);
    dialog.set_use_alpha(false);
    std::optional<Gdk::RGBA> chosen;
    dialog.signal_response().connect([&dialog, &chosen](int response) {
        if (response == Gtk::ResponseType::OK)
            chosen = dialog.get_rgba();
        dialog.hide();
    });
    // Blocks until the dialog is hidden, so the handler's references to dialog and chosen stay
    // valid.
    platform::gtk::RunModalWindow(dialog);
    if (!chosen)
        return;
    (background ? m_backColour : m_colour) = kq_font_panel::ColourWord(*chosen);
}

void KQFontPanel::OnApply()
{
    // A size typed and not yet entered counts.
    m_size.update();
    // Taken after the typed size is in, and compared with m_shown before that is overwritten
    // below.
    SKQFontPanelState const now = Current();
    SKQFontPanelPlan const plan = KQFontPanelPlan::Make(m_single, m_shown, now, m_colour, m_backColour);
    // What was applied is what the window shows now: the next Apply
    // changes only what the user changes after it.
    m_shown = now;
    TakeAsShown();
    // The handler runs last, with the new baseline in place, so if it leads to ShowSelectionFont,
    // what that stores is not overwritten here. An Apply without changes calls nothing.
    if (!plan.Empty() && m_apply)
        m_apply(plan);
}
