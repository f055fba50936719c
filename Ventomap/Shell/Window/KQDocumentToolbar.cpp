/*
 * Makes the toolbar's widgets once and then shows them in whatever arrangement a configuration
 * asks for. The constructor builds a widget for each entry of KQToolbarItems, a plain button or,
 * for an item with a menu, a pop-up. These belong to m_items, while m_popUps finds the pop-ups
 * among them again. Arrange puts the wanted ones into the box, lists them in m_shown and makes new
 * gaps each time. An item looks pressed while it is the selected one or is marked in m_pressed.
 */
#include "KQDocumentToolbar.h"

#include <gtkmm/button.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>
#include <gtkmm/stylecontext.h>

#include "KQCommandTable.h"
#include "KQDialogWindow.h"
#include "KQMenuLayout.h"
#include "KQPopUpToolbarItem.h"
#include "KQToolBarButtonWithMenu.h"
#include "KQToolbarItems.h"
#include "Utf16Text.h"

namespace kq_document_toolbar {

constexpr int kSpaceWidth = 16;
constexpr int kPictureSize = 24;
constexpr char kPressed[] = "kq-pressed";
// A pressed item is filled, so that the tool in use shows at a glance (and
// in a screenshot).
constexpr char kStyle[] = R"(
.kq-toolbar { padding: 2px 4px; }
.kq-toolbar-item { padding: 2px 6px; margin: 1px; border-radius: 4px; }
.kq-toolbar-item.kq-pressed { background: rgb(70, 110, 190); color: white; }
.kq-toolbar-item label { font-size: 8pt; }
)";
// The submenu whose rows the Levels item offers, and the theme commands
// under the themes.
constexpr char kLevelsKey[] = "MKQ_MAIN_MENU_MAP_LEVELS";
constexpr char kThemeKey[] = "MKQ_MAIN_TOOLBAR_MAPTHEME";

std::string Utf8(wchar_t const* text)
{
    return platform::text::WideToUtf8(text != nullptr ? text : L"");
}

void InstallStyle()
{
    // The provider is added for the whole display, so one installation serves the toolbars of all
    // windows.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto provider = Gtk::CssProvider::create();
    provider->load_from_data(kStyle);
    Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), provider,
                                                GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// The command rows of the submenu titled by the key, in menu order.
std::vector<KQPopUpToolbarItem::SMenuItem> SubmenuRows(std::string_view key)
{
    namespace layout = kq_menu_layout;
    std::vector<KQPopUpToolbarItem::SMenuItem> rows;
    std::span<SKQCommandMenu const> const submenus = KQSubmenus();
    for (std::size_t menu = 0; menu < KQCommandMenus().size(); ++menu) {
        std::span<int const> const entries = KQMenuLayout(static_cast<int>(menu));
        for (std::size_t at = 0; at < entries.size(); ++at) {
            int const entry = entries[at];
            // A negative entry other than kEnd opens a submenu. Both other kinds must be ruled out
            // before SubmenuIndex is used as an index into submenus.
            if (entry >= 0 || entry == layout::kEnd ||
                key != submenus[static_cast<std::size_t>(layout::SubmenuIndex(entry))].labelKey)
                continue;
            // Its own rows, not those of a submenu inside it.
            int depth = 0;
            // Follows the nesting by depth. For the entries 5, submenu, 6, kEnd, 7, kEnd it takes
            // 5, rises to depth 1 and skips 6; the first kEnd brings it back to 0, so 7 is taken,
            // and the second kEnd ends the walk.
            for (std::size_t row = at + 1; row < entries.size(); ++row) {
                int const inner = entries[row];
                if (inner == layout::kEnd) {
                    if (depth-- == 0)
                        break;
                } else if (inner < 0) {
                    ++depth;
                } else if (depth == 0 && inner != layout::kSeparator) {
                    // A number without a command in the table gets no row.
                    if (SKQCommand const* command = FindKQCommand(inner))
                        rows.push_back({Utf8(CommandLabel(*command)), command->action});
                }
            }
            // The first submenu with this key decides, even if it gave no rows.
            return rows;
        }
    }
    return rows;
}

}  // namespace kq_document_toolbar

KQDocumentToolbar::KQDocumentToolbar() : Gtk::Box(Gtk::Orientation::HORIZONTAL)
{
    kq_document_toolbar::InstallStyle();
    add_css_class("kq-toolbar");
    for (SKQToolbarItem const& item : KQToolbarItems())
        m_items.emplace(item.identifier, std::unique_ptr<Gtk::Widget>(Make(item)));
}

KQDocumentToolbar::~KQDocumentToolbar()
{
    // The shown widgets belong to m_items and m_gaps, so the box must let go of them before those
    // members delete them.
    for (Gtk::Widget* widget : m_shown)
        remove(*widget);
}

Gtk::Widget* KQDocumentToolbar::Make(SKQToolbarItem const& item)
{
    using namespace kq_document_toolbar;
    std::string const label = Utf8(ToolbarText(item.labelKey, item.label));
    std::string const tip = Utf8(ToolbarText(item.tipKey, item.tip));
    // An item that names no picture uses its identifier: TBI_Map_Theme would load
    // TBI_Map_Theme.png.
    char const* const picture = item.picture != nullptr ? item.picture : item.identifier;
    std::string const resource = KQDialogWindow::ResourcePath((std::string(picture) + ".png").c_str());
    if (item.menu == EKQToolbarMenu::None) {
        // The item's picture above its label.
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
        auto* picture = Gtk::make_managed<Gtk::Image>();
        picture->set_from_resource(resource);
        picture->set_pixel_size(kPictureSize);
        content->append(*picture);
        content->append(*Gtk::make_managed<Gtk::Label>(label));
        // Made with plain new, because the constructor takes ownership through a unique_ptr. The
        // content inside is managed by its parent widgets.
        auto* button = new Gtk::Button();
        button->set_child(*content);
        button->set_has_frame(false);
        button->add_css_class("kq-toolbar-item");
        button->set_tooltip_text(tip);
        button->set_action_name(item.action);
        // A click must not take the keyboard focus from the place where the user is working.
        button->set_focusable(false);
        return button;
    }
    auto* popUp = new KQPopUpToolbarItem(label);
    popUp->SetPicture(resource);
    popUp->add_css_class("kq-toolbar-item");
    popUp->set_tooltip_text(tip);
    // The toolkit's press-and-hold time: a click runs the remembered
    // command, a press held opens the menu.
    popUp->SetDelay(KQToolBarButtonWithMenu::LongPressTime());
    // An empty action string leaves the pop-up without an action of its own.
    if (*item.action != 0)
        popUp->SetOwnAction(item.action);
    std::vector<KQPopUpToolbarItem::SMenuItem> entries;
    for (SKQToolbarMenuEntry const& entry : item.entries)
        entries.push_back({Utf8(ToolbarText(entry.titleKey, entry.title)), entry.action});
    // For Levels and Themes the rows of the main menu's submenu replace the item's own entries, so
    // the toolbar offers the same commands as the menu.
    if (item.menu == EKQToolbarMenu::Levels)
        entries = SubmenuRows(kLevelsKey);
    if (item.menu == EKQToolbarMenu::Themes)
        entries = SubmenuRows(kThemeKey);
    popUp->SetMenu(entries);
    // A second, non-owning pointer to the widget that m_items will own. It keeps the pop-up type,
    // which SetThemes and RememberChoice need.
    m_popUps.emplace(item.identifier, popUp);
    return popUp;
}

void KQDocumentToolbar::Arrange(KQToolbarConfig const& config)
{
    // The widgets leave the box before m_gaps is cleared, since clearing deletes the gaps. The
    // items are only detached and keep their pressed look and their menus.
    for (Gtk::Widget* widget : m_shown)
        remove(*widget);
    m_shown.clear();
    m_gaps.clear();
    m_config = config;
    for (std::string const& identifier : config.Items()) {
        Gtk::Widget* widget = nullptr;
        // Tested before IsGap, so a separator always gets its line and not an empty box.
        if (identifier == kq_toolbar::kSeparator) {
            m_gaps.push_back(std::make_unique<Gtk::Separator>(Gtk::Orientation::VERTICAL));
            widget = m_gaps.back().get();
        } else if (kq_toolbar::IsGap(identifier)) {
            auto gap = std::make_unique<Gtk::Box>();
            // A fixed space is 16 pixels wide, while a flexible one has no set width and expands
            // to take up free room.
            if (identifier == kq_toolbar::kSpace)
                gap->set_size_request(kq_document_toolbar::kSpaceWidth, -1);
            gap->set_hexpand(identifier == kq_toolbar::kFlexibleSpace);
            widget = gap.get();
            m_gaps.push_back(std::move(gap));
        } else if (auto found = m_items.find(identifier); found != m_items.end()) {
            widget = found->second.get();
        }
        // An identifier without a widget is passed over, though it stays in m_config.
        if (widget == nullptr)
            continue;
        append(*widget);
        m_shown.push_back(widget);
    }
}

void KQDocumentToolbar::SetThemes(std::vector<SThemeItem> const& themes)
{
    // Rebuilds the theme menu with the themes first and the theme commands below them. The tag
    // becomes the action's parameter: tag 3 gives "app.theme-item(3)".
    auto found = m_popUps.find("TBI_Map_Theme");
    if (found == m_popUps.end())
        return;
    std::vector<KQPopUpToolbarItem::SMenuItem> entries;
    for (SThemeItem const& theme : themes)
        entries.push_back({platform::text::WideToUtf8(theme.title), "app.theme-item(" + std::to_string(theme.tag) + ")"});
    for (auto& row : kq_document_toolbar::SubmenuRows(kq_document_toolbar::kThemeKey))
        entries.push_back(std::move(row));
    found->second->ReplaceMenu(entries);
}

void KQDocumentToolbar::Press(Gtk::Widget* widget, bool pressed)
{
    if (widget == nullptr)
        return;
    if (pressed)
        widget->add_css_class(kq_document_toolbar::kPressed);
    else
        widget->remove_css_class(kq_document_toolbar::kPressed);
}

void KQDocumentToolbar::SelectToolbarItem(std::string_view identifier)
{
    if (identifier == m_selected)
        return;
    // The old item loses its pressed look only if SetPressed has not marked it as well.
    auto const old = m_items.find(m_selected);
    if (old != m_items.end() && !IsPressed(m_selected))
        Press(old->second.get(), false);
    // Stored even if no item has this identifier; the old selection is then dropped and no other
    // item is filled.
    m_selected = identifier;
    if (auto const found = m_items.find(identifier); found != m_items.end())
        Press(found->second.get(), true);
}

void KQDocumentToolbar::SetPressed(std::string const& identifier, bool pressed)
{
    m_pressed[identifier] = pressed;
    // Releasing the selected item leaves it filled: pressed is false, but the identifier equals
    // m_selected.
    if (auto const found = m_items.find(identifier); found != m_items.end())
        Press(found->second.get(), pressed || identifier == m_selected);
}

bool KQDocumentToolbar::IsPressed(std::string const& identifier) const
{
    auto const found = m_pressed.find(identifier);
    return found != m_pressed.end() && found->second;
}

void KQDocumentToolbar::RememberChoice(std::string_view item, std::string_view image)
{
    SKQToolbarMenuEntry const* entry = FindKQToolbarEntry(item, image);
    auto const found = m_popUps.find(item);
    // Needs both a menu entry for this image and a pop-up for the item; otherwise the remembered
    // command stays as it is.
    if (entry != nullptr && found != m_popUps.end())
        found->second->Remember(entry->action);
}

void KQDocumentToolbar::InvalidateCursor()
{
    // The callback is optional, so without one the call has no effect.
    if (m_cursorChanged)
        m_cursorChanged();
}
