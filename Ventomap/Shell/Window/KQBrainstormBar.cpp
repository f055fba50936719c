/*
 * Builds the toolbar and the idea band of brainstorm mode and connects them to the window through
 * hooks. Button clicks and Return in the entry go out through SHooks; the window calls back with
 * ShowStrip, ResetInfo, Start and ClearIdea. The countdown reports each time to show through
 * ShowTime, which is also used to reset the display.
 */
#include "KQBrainstormBar.h"

#include <glibmm/markup.h>
#include <gtkmm/separator.h>

#include "KQBrainstormStrings.h"
#include "KQBrainstormTime.h"
#include "Utf16Text.h"

namespace kq_brainstorm_bar {

// The strip's sizes: it starts 21 below the band's top, 23 high; the label
// 10 from its left, the entry 10 after the label, 300 by 22.
constexpr int kStripTop = 21;
// The strip's 21 above and 23 of height make 44, which leaves 11 of the band's 55 below it.
constexpr int kStripHeight = 23;
constexpr int kLabelLeft = 10;
constexpr int kEntryGap = 10;
constexpr int kEntryWidth = 300;
constexpr int kEntryHeight = 22;
constexpr int kLabelPoints = 14;
constexpr int kSpace = 12;
constexpr int kToolbarMargin = 4;

std::string Utf8(wchar_t const* text)
{
    // A null text becomes an empty one, since a string must not be built from a null pointer.
    return platform::text::WideToUtf8(text != nullptr ? text : L"");
}

std::string Utf8(std::wstring const& text)
{
    return platform::text::WideToUtf8(text);
}

// Takes up spare width. One at each end of the toolbar shares it out equally and so keeps the
// controls in the middle.
Gtk::Widget& Flexible()
{
    // A managed widget belongs to the container it is appended to, so nothing here deletes it.
    auto* gap = Gtk::make_managed<Gtk::Box>();
    gap->set_hexpand(true);
    return *gap;
}

Gtk::Widget& Separator()
{
    auto* separator = Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::VERTICAL);
    separator->set_margin_start(kSpace);
    separator->set_margin_end(kSpace);
    return *separator;
}

}  // namespace kq_brainstorm_bar

// The countdown is handed the clock and the player, so both are declared before it in the class.
// Its callback holds this, which is sound because the bar cannot be copied.
KQBrainstormBar::KQBrainstormBar(SHooks hooks)
    : m_hooks(std::move(hooks)), m_player(KQCanberraPlayer::SoundFolder()),
      m_countdown(m_clock, m_player, [this](KQBrainstormCountdown::SShown const& shown) { ShowTime(shown); })
{
    using namespace kq_brainstorm_bar;
    // The toolbar: flexible space, Full screen, separator, the info view,
    // separator, Finish, flexible space.
    m_fullScreen.set_label(Utf8(BrainstormString(EBrainstormString::ToolbarFullScreen)));
    m_fullScreen.set_tooltip_text(Utf8(BrainstormString(EBrainstormString::HintFullScreen)));
    m_fullScreen.set_name("TBI_BS_FullScreen");
    // A click leaves the keyboard where it was, so typing in the idea entry can go on.
    m_fullScreen.set_focus_on_click(false);
    m_finish.set_label(Utf8(BrainstormString(EBrainstormString::ToolbarFinish)));
    m_finish.set_tooltip_text(Utf8(BrainstormString(EBrainstormString::HintFinish)));
    m_finish.set_name("TBI_BS_Finish");
    m_finish.set_focus_on_click(false);
    auto* info = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
    info->set_name("TBI_BS_ThemeView");
    info->set_tooltip_text(Utf8(BrainstormString(EBrainstormString::ToolbarInfoView)));
    m_themeLabel.set_name("BS_Theme");
    m_timeLabel.set_name("BS_Timer");
    info->append(m_themeLabel);
    info->append(m_timeLabel);
    m_toolbar.set_margin(kToolbarMargin);
    m_toolbar.append(Flexible());
    m_toolbar.append(m_fullScreen);
    m_toolbar.append(Separator());
    m_toolbar.append(*info);
    m_toolbar.append(Separator());
    m_toolbar.append(m_finish);
    m_toolbar.append(Flexible());
    m_fullScreen.signal_clicked().connect([this] {
        // An empty std::function throws when called, so a hook that was not set is passed over.
        if (m_hooks.fullScreen)
            m_hooks.fullScreen();
    });
    m_finish.signal_clicked().connect([this] {
        if (m_hooks.finish)
            m_hooks.finish();
    });

    // The band: the strip centred, its top 21 below the band's.
    m_band.set_size_request(-1, kBandHeight);
    m_band.set_name("BS_Band");
    m_strip.set_halign(Gtk::Align::CENTER);
    m_strip.set_valign(Gtk::Align::START);
    m_strip.set_margin_top(kStripTop);
    m_strip.set_size_request(-1, kStripHeight);
    // Pango markup counts size in 1024ths of a point: 14 points are written as 14336. The label is
    // escaped because a translation may contain "&" or "<".
    m_ideasLabel.set_markup("<span size=\"" + std::to_string(kLabelPoints * PANGO_SCALE) + "\">" +
                            Glib::Markup::escape_text(Utf8(BrainstormString(EBrainstormString::Ideas))) +
                            "</span>");
    m_ideasLabel.set_margin_start(kLabelLeft);
    m_idea.set_name("BS_Idea");
    m_idea.set_margin_start(kEntryGap);
    m_idea.set_size_request(kEntryWidth, kEntryHeight);
    m_idea.set_alignment(0.5f);
    // Ctrl+Z takes back ideas, not the entry's typing.
    m_idea.set_enable_undo(false);
    m_strip.append(m_ideasLabel);
    m_strip.append(m_idea);
    m_band.append(m_strip);
    m_idea.signal_activate().connect([this] {
        // Text that cannot be converted is passed on as an empty idea, so the hook still runs.
        std::wstring const text = platform::text::Utf8ToWide(m_idea.get_text().raw()).value_or(std::wstring());
        if (m_hooks.idea)
            m_hooks.idea(text);
    });
    // Comes last, when the labels it writes to are in place, and gives the time label its first
    // text.
    ResetInfo();
}

void KQBrainstormBar::ShowStrip()
{
    m_idea.set_text(kq_brainstorm_bar::Utf8(BrainstormString(EBrainstormString::EnterNewIdeasHere)));
    m_idea.grab_focus();
    // The selection follows set_text, which would otherwise replace the text it covers; -1 stands
    // for the end of the text.
    m_idea.select_region(0, -1);
}

void KQBrainstormBar::ResetInfo()
{
    // Stopped first, so that no later tick writes over the time set below.
    m_countdown.Stop();
    m_theme.clear();
    m_themeLabel.set_text("");
    ShowTime({kq_brainstorm_time::NotStarted(), false});
}

void KQBrainstormBar::Start(KQBrainstormSheet::SAnswer const& answer)
{
    m_theme = answer.theme;
    // The theme is the user's own text and goes in as plain text, so it needs no escaping, unlike
    // the time markup.
    m_themeLabel.set_text(kq_brainstorm_bar::Utf8(m_theme));
    m_countdown.Start(answer.minutes, answer.seconds);
}

void KQBrainstormBar::ClearIdea()
{
    m_idea.set_text("");
    // The keyboard returns to the entry, ready for the next idea.
    m_idea.grab_focus();
}

void KQBrainstormBar::ShowTime(KQBrainstormCountdown::SShown const& shown)
{
    std::string const text = Glib::Markup::escape_text(kq_brainstorm_bar::Utf8(shown.text));
    // Both cases name their colour, so black replaces the red of a countdown that ran out.
    m_timeLabel.set_markup(shown.timeUp ? "<span foreground=\"#FF0000\">" + text + "</span>"
                                        : "<span foreground=\"#000000\">" + text + "</span>");
}
