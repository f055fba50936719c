/*
 * Lets the user edit a private copy of a toolbar arrangement and reports each edit to the caller.
 * A button's handler alters m_config and calls Change, which passes the new arrangement on and
 * schedules Fill to rebuild both lists on idle. The rows hold no state beyond the position or
 * identifier their handlers captured, so m_config is the one source of what is shown. Hiding the
 * window reports the end, once.
 */
#include "KQCustomizeToolbarSheet.h"

#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include "KQToolbarItems.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_customize_sheet {

constexpr int kWidth = 560;
constexpr int kHeight = 480;

std::string Utf8(wchar_t const* text)
{
    return platform::text::WideToUtf8(text != nullptr ? text : L"");
}

// The three gaps are titled from the window strings, before the item table is searched. An
// identifier the table does not know is shown as it is, so its row can still be recognised and
// removed.
std::string TitleOf(std::string_view identifier)
{
    if (identifier == kq_toolbar::kSeparator)
        return Utf8(WindowString(EWindowString::GapSeparator));
    if (identifier == kq_toolbar::kSpace)
        return Utf8(WindowString(EWindowString::GapSpace));
    if (identifier == kq_toolbar::kFlexibleSpace)
        return Utf8(WindowString(EWindowString::GapFlexibleSpace));
    SKQToolbarItem const* item = FindKQToolbarItem(identifier);
    return item != nullptr ? Utf8(ToolbarText(item->labelKey, item->label)) : std::string(identifier);
}

Gtk::Button* SmallButton(Gtk::Box& row, char const* text, char const* name)
{
    auto* button = Gtk::make_managed<Gtk::Button>(text);
    button->set_name(name);
    row.append(*button);
    return button;
}

// Removing a child changes the list of children, so the loop asks for the first one again until
// none is left. The rows are managed, so they are deleted with their buttons and handlers.
void Clear(Gtk::Box& box)
{
    while (Gtk::Widget* child = box.get_first_child())
        box.remove(*child);
}

}  // namespace kq_customize_sheet

KQCustomizeToolbarSheet::KQCustomizeToolbarSheet(Gtk::Window& owner, KQToolbarConfig config,
                                                 std::function<void(KQToolbarConfig const&)> changed,
                                                 std::function<void()> ended)
    : m_config(std::move(config)), m_changed(std::move(changed)), m_ended(std::move(ended))
{
    using namespace kq_customize_sheet;
    set_title(Utf8(WindowString(EWindowString::CustomizeTitle)));
    set_transient_for(owner);
    set_modal(true);
    set_default_size(kWidth, kHeight);
    // Closing only hides the window, and the visibility handler below then reports the end. The
    // object itself stays until its owner destroys it.
    set_hide_on_close(true);
    m_content.set_margin(12);
    m_content.set_spacing(8);
    m_lists.set_spacing(12);
    m_lists.set_vexpand(true);
    // Each list gets a column with a heading and its own scroller. The two boxes are members, so
    // Fill can empty and refill them without touching this frame.
    for (auto [box, title] : {std::pair{&m_shown, EWindowString::CustomizeShown},
                              std::pair{&m_offered, EWindowString::CustomizeOffered}}) {
        auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
        column->set_hexpand(true);
        column->append(*Gtk::make_managed<Gtk::Label>(Utf8(WindowString(title))));
        auto* scroll = Gtk::make_managed<Gtk::ScrolledWindow>();
        scroll->set_vexpand(true);
        scroll->set_child(*box);
        column->append(*scroll);
        m_lists.append(*column);
    }
    m_content.append(m_lists);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
    buttons->set_spacing(8);
    buttons->set_halign(Gtk::Align::END);
    auto* defaults = Gtk::make_managed<Gtk::Button>(Utf8(WindowString(EWindowString::CustomizeDefaultSet)));
    defaults->signal_clicked().connect([this] {
        m_config.Reset();
        Change();
    });
    auto* done = Gtk::make_managed<Gtk::Button>(Utf8(WindowString(EWindowString::CustomizeDone)));
    done->signal_clicked().connect([this] { close(); });
    buttons->append(*defaults);
    buttons->append(*done);
    m_content.append(*buttons);
    set_child(m_content);
    // Visibility also changes when the sheet is first shown, hence the test for hidden. The flag
    // is set before the call, so hiding again, even from inside m_ended, does not report a second
    // end.
    property_visible().signal_changed().connect([this] {
        if (!get_visible() && !m_endedOnce) {
            m_endedOnce = true;
            if (m_ended)
                m_ended();
        }
    });
    // Filled directly, as no button's signal is running yet; later rebuilds go through Change.
    Fill();
}

void KQCustomizeToolbarSheet::Change()
{
    if (m_changed)
        m_changed(m_config);
    // The rows are made again after the button's own signal has ended.
    m_refill.disconnect();
    // A rebuild still waiting is dropped first, so several changes before the next idle moment
    // cost one Fill. Returning false makes the handler run once.
    m_refill = Glib::signal_idle().connect([this] {
        Fill();
        return false;
    });
}

KQCustomizeToolbarSheet::~KQCustomizeToolbarSheet()
{
    // The idle handler holds a bare this pointer; left connected, it could call Fill on a
    // destroyed sheet.
    m_refill.disconnect();
}

void KQCustomizeToolbarSheet::Fill()
{
    using namespace kq_customize_sheet;
    Clear(m_shown);
    Clear(m_offered);
    std::vector<std::string> const& items = m_config.Items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
        auto* label = Gtk::make_managed<Gtk::Label>(TitleOf(items[index]));
        label->set_hexpand(true);
        label->set_xalign(0);
        row->append(*label);
        // The captured index is the row's position at this Fill, so whatever alters m_config must
        // call Change to get the rows renumbered. The arrows are not disabled at the ends: the
        // first row's left button still calls Move with 0 and -1.
        SmallButton(*row, "\u25C0", "left")->signal_clicked().connect([this, index] {
            m_config.Move(index, -1);
            Change();
        });
        SmallButton(*row, "\u25B6", "right")->signal_clicked().connect([this, index] {
            m_config.Move(index, 1);
            Change();
        });
        // Removal goes by position, since a gap may stand in the arrangement several times and its
        // identifier would not tell which one is meant.
        SmallButton(*row, "\u2715", "remove")->signal_clicked().connect([this, index] {
            m_config.RemoveAt(index);
            Change();
        });
        m_shown.append(*row);
    }
    for (std::string_view const identifier : KQToolbarAllowedItems()) {
        // An ordinary item already shown is left out, so it cannot be added twice from here. Gaps
        // pass regardless: with one separator in the toolbar, the separator is still offered.
        if (!kq_toolbar::IsGap(identifier) && m_config.Contains(identifier))
            continue;
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
        auto* label = Gtk::make_managed<Gtk::Label>(TitleOf(identifier));
        label->set_hexpand(true);
        label->set_xalign(0);
        row->append(*label);
        // The handler keeps its own string, because a string_view would depend on text owned
        // elsewhere for as long as the row lives.
        SmallButton(*row, "+", "add")->signal_clicked().connect([this, id = std::string(identifier)] {
            m_config.Add(id);
            Change();
        });
        m_offered.append(*row);
    }
}
