/*
 * Shows the clipart browser as a name menu, two mode buttons, a folder button and an accordion of
 * title bars around one picture grid. User actions go to m_browser, which holds the state; its
 * host callbacks come back to Refresh, which rewrites the controls and lets the stack match its
 * bars. The pane sets itself up as the controller's dialog, ShowPage ties the controller to a
 * page's selection, and Activate does the first fill. LetGoOfPage undoes the tie to a page.
 */
#include "KQClipartBrowserPane.h"

#include <giomm/menu.h>
#include <giomm/menuitem.h>
#include <glibmm/main.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/picture.h>
#include <gtkmm/stylecontext.h>
#include <gtkmm/window.h>

#include "CKQClipartManager.h"
#include "CKQVozuDevViewController.h"
#include "ClipartStrings.h"
#include "CVJImageListControl.h"
#include "KQControlPictures.h"
#include "KQFilePanel.h"
#include "FileSystemPath.h"
#include "PlatformString.h"
#include "Utf16Text.h"

namespace {

using platform::text::WideToUtf8;

constexpr char kBarCss[] =
    ".clipart-bar { background-image: url('resource:///org/ventomap/Ventomap/controls/tabGradient.png');"
    " background-size: 100% 100%; }"
    ".clipart-bar label { color: white; }"
    ".clipart-stack { background-color: rgb(233, 236, 240); }";

void UseBarStyle()
{
    // The static's initializer runs once, so further panes do not add the provider to the display
    // again.
    static bool const added = [] {
        auto css = Gtk::CssProvider::create();
        css->load_from_data(kBarCss);
        Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), css,
                                                    GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return true;
    }();
    (void)added;
}

}  // namespace

// One title bar: the state arrow, the title (cut at its head, so a
// folder's own name shows) and the close button.
class KQClipartBar : public Gtk::Box {
public:
    KQClipartBar() : Gtk::Box(Gtk::Orientation::HORIZONTAL, 4)
    {
        add_css_class("clipart-bar");
        m_state.set_can_shrink(false);
        m_state.set_size_request(16, 16);
        m_state.set_valign(Gtk::Align::CENTER);
        m_title.set_ellipsize(Pango::EllipsizeMode::START);
        // The title takes the spare width, which keeps the close button at the bar's far end.
        m_title.set_hexpand(true);
        m_title.set_xalign(0.0F);
        m_close.set_has_frame(false);
        m_close.set_valign(Gtk::Align::CENTER);
        auto closeImage = Gtk::make_managed<Gtk::Picture>(kq_control_pictures::Picture("close_ico"));
        m_close.set_child(*closeImage);
        m_state.set_margin_start(10);
        m_close.set_margin_end(5);
        append(m_state);
        append(m_title);
        append(m_close);
    }
    void Show(std::wstring const& title, bool expanded)
    {
        // Called for each bar on every Sync, so a bar has no state of its own to keep in step.
        m_title.set_text(WideToUtf8(title));
        m_state.set_paintable(kq_control_pictures::Picture(expanded ? "tabArrow1" : "tabArrow2"));
    }
    Gtk::Button& Close() { return m_close; }
    // Whether a point of the bar is on its close button (whose click is
    // no click on the bar).
    bool IsOnClose(double x, double y) const
    {
        // The allocation is in the bar's coordinates, as is the point of a gesture on the bar. The
        // right and lower edges are outside: a button at x 180 with width 20 holds 180 but not
        // 200.
        Gtk::Allocation const box = m_close.get_allocation();
        return x >= box.get_x() && x < box.get_x() + box.get_width() && y >= box.get_y() &&
               y < box.get_y() + box.get_height();
    }

private:
    Gtk::Picture m_state;
    Gtk::Label m_title;
    Gtk::Button m_close;
};

// The accordion: bars and the grid's host view where the frames say.
class KQClipartStack : public Gtk::Widget {
public:
    // The grid view belongs to the pane; the stack only parents it and sets its place.
    KQClipartStack(KQClipartBrowser& browser, KQHostView& grid) : m_browser(browser), m_grid(grid)
    {
        add_css_class("clipart-stack");
        set_overflow(Gtk::Overflow::HIDDEN);
        set_hexpand(true);
        set_vexpand(true);
        m_grid.set_parent(*this);
    }
    ~KQClipartStack() override
    {
        // GTK wants a widget's children unparented before the widget is finalized, and a widget
        // with its own layout must do this itself.
        for (auto& bar : m_bars)
            bar->unparent();
        m_grid.unparent();
    }
    // Matches the bar widgets to the browser's bars by number, then rewrites the title and arrow
    // of each. Widgets are reused by position, not by folder, so closing a bar in the middle
    // removes the last widget and the others take over the new texts.
    void Sync()
    {
        auto const& bars = m_browser.Accordion().GetBars();
        // Bars go only from the end, so the index each click handler captured when its bar was
        // made stays right.
        while (m_bars.size() > bars.size()) {
            m_bars.back()->unparent();
            m_bars.pop_back();
        }
        while (m_bars.size() < bars.size()) {
            auto bar = std::make_unique<KQClipartBar>();
            int const index = static_cast<int>(m_bars.size());
            auto click = Gtk::GestureClick::create();
            KQClipartBar* made = bar.get();
            click->signal_released().connect([this, index, made](int presses, double x, double y) {
                // The second release of a double click has presses 2 and is skipped, so a double
                // click does not toggle twice. The call waits for idle because the browser's
                // answer may lead back to Sync, which can delete the very bar whose gesture is
                // still being handled.
                if (presses == 1 && !made->IsOnClose(x, y))
                    Glib::signal_idle().connect_once([this, index] { m_browser.OnTabClicked(index); });
            });
            bar->add_controller(click);
            bar->Close().signal_clicked().connect(
                [this, index] { Glib::signal_idle().connect_once([this, index] { m_browser.OnTabClosed(index); }); });
            bar->set_parent(*this);
            m_bars.push_back(std::move(bar));
        }
        for (std::size_t k = 0; k < bars.size(); ++k)
            m_bars[k]->Show(bars[k].title, bars[k].expanded);
        // With no bars there is no open section for the grid to stand in. The frames may have
        // changed without a change of size, so a new allocation is asked for.
        m_grid.set_visible(!bars.empty());
        queue_allocate();
    }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override { return Gtk::SizeRequestMode::CONSTANT_SIZE; }
    void measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
                       int& naturalBaseline) const override
    {
        // A minimum of 0 lets the stack shrink with the pane; -1 means it has no baseline.
        minimum = 0;
        natural = 200;
        minimumBaseline = naturalBaseline = -1;
    }
    void size_allocate_vfunc(int width, int height, int) override
    {
        KQClipartAccordion& accordion = m_browser.Accordion();
        // The bounds must be set before the frames are read below, since the accordion lays its
        // bars out in them.
        accordion.SetBounds(width, height);
        auto place = [height](Gtk::Widget& widget, KQClipartAccordion::Frame const& frame) {
            // The accordion measures y from the bottom and GTK from the top. In a height of 300, a
            // frame at y 250 with height 20 lands at 300 - 250 - 20 = 30.
            Gtk::Allocation box(static_cast<int>(frame.x),
                                static_cast<int>(height - frame.y - frame.height), static_cast<int>(frame.width),
                                static_cast<int>(frame.height));
            int minimum = 0;
            int natural = 0;
            int ignored = 0;
            // GTK expects a widget to be measured before it is allocated. The results are not
            // used, as the frame decides the size.
            widget.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
            widget.measure(Gtk::Orientation::VERTICAL, -1, minimum, natural, ignored, ignored);
            widget.size_allocate(box, -1);
        };
        auto const& bars = accordion.GetBars();
        // Both counts are checked, because an allocation can come after the browser's bars changed
        // and before Sync matched the widgets.
        for (std::size_t k = 0; k < bars.size() && k < m_bars.size(); ++k)
            place(*m_bars[k], bars[k].frame);
        place(m_grid, accordion.GetScrollFrame());
    }

private:
    KQClipartBrowser& m_browser;
    KQHostView& m_grid;
    std::vector<std::unique_ptr<KQClipartBar>> m_bars;
};

KQClipartBrowserPane::KQClipartBrowserPane(CKQClipartManager& clipart)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      m_controller(clipart),
      m_browser(clipart),
      m_names(""),
      m_collections(WideToUtf8(ClipartString(EClipartString::ModeCollections))),
      m_pictures(WideToUtf8(ClipartString(EClipartString::ModePictures))),
      m_open(WideToUtf8(ClipartString(EClipartString::ChooseFolder)))
{
    UseBarStyle();
    m_controller.Init();
    m_names.SetImage("clip_ico");
    m_names.SetArrowImage("listArrow");
    m_names.set_hexpand(true);
    m_pictures.set_group(m_collections);
    // Done before the toggle handlers are connected, so choosing the starting mode does not call
    // the browser.
    m_collections.set_active(true);
    // The pane may be narrow: the buttons' texts give way, not the pane.
    for (Gtk::Button* button : {static_cast<Gtk::Button*>(&m_collections), static_cast<Gtk::Button*>(&m_pictures),
                                &m_open}) {
        // The text is read into the new label before set_child replaces the button's own.
        auto* label = Gtk::make_managed<Gtk::Label>(button->get_label());
        label->set_ellipsize(Pango::EllipsizeMode::END);
        label->set_width_chars(1);
        button->set_child(*label);
        button->set_hexpand(true);
    }
    m_row.set_spacing(2);
    m_row.append(m_collections);
    m_row.append(m_pictures);
    m_row.append(m_open);
    m_names.set_size_request(40, -1);
    append(m_names);
    append(m_row);
    m_folder.set_ellipsize(Pango::EllipsizeMode::START);
    m_folder.set_width_chars(1);
    m_folder.set_xalign(0.0F);
    append(m_folder);
    m_stack = std::make_unique<KQClipartStack>(m_browser, m_gridView);
    append(*m_stack);
    m_gridView.AddContent(&m_browser.Grid());
    set_size_request(120, -1);

    m_actions = Gio::SimpleActionGroup::create();
    // Menu items name this action as "clipart.collection" and carry their index in the menu as an
    // int32 target, so the parameter type here must match the one in FillMenu.
    m_actions->add_action_with_parameter("collection", Glib::VARIANT_TYPE_INT32,
                                         [this](Glib::VariantBase const& value) {
                                             int const index =
                                                 Glib::VariantBase::cast_dynamic<Glib::Variant<int>>(value).get();
                                             m_browser.OnClipartNamesChanged(index);
                                         });
    insert_action_group("clipart", m_actions);
    auto mode = [this](int column, Gtk::ToggleButton& button) {
        button.signal_toggled().connect([this, column, &button] {
            // A change of mode toggles both buttons of the group, one off and one on; only the one
            // turned on reports. m_filling holds back the signal when Refresh itself sets the
            // button.
            if (!m_filling && button.get_active())
                m_browser.OnClipartModeChanged(column);
        });
    };
    mode(KQClipartBrowser::kCollectionView, m_collections);
    mode(KQClipartBrowser::kFolderView, m_pictures);
    m_open.signal_clicked().connect([this] { m_browser.OnClipartChooseFolder(); });

    // The host is in place before the controller learns of the browser, so a call from the
    // controller already finds its callbacks.
    KQClipartBrowser::SHost host;
    host.controlsChanged = [this] { Refresh(); };
    host.invalidateGrid = [this] { m_gridView.queue_draw(); };
    host.chooseFolder = [this] { return ChooseFolder(); };
    m_browser.SetHost(std::move(host));
    m_controller.SetDialog(&m_browser);
}

KQClipartBrowserPane::~KQClipartBrowserPane()
{
    // The grid view and the controller both hold pointers to m_browser or its grid, and are made
    // to drop them before the members are destroyed.
    m_gridView.RemoveContent(&m_browser.Grid());
    m_gridView.StopDrawing();
    m_controller.SetDialog(nullptr);
}

void KQClipartBrowserPane::ShowPage(CKQVozuDevViewController* page, IQKDocument* document)
{
    if (page == nullptr)
        return;
    m_gridView.SetDocument(document);
    // The view has to be set first: the selection change that follows is what reports the page's
    // current selection to it.
    page->SetClipartView(&m_controller);
    // The browser follows this page's selection from now on.
    page->DoChangeSelection(false);
}

void KQClipartBrowserPane::Activate()
{
    // The first fill waits until the pane is first activated and happens once; the update runs on
    // every activation.
    if (!m_created) {
        m_created = true;
        m_browser.InitClipartView();
    }
    m_browser.UpdateCliparts();
}

void KQClipartBrowserPane::LetGoOfPage(CKQVozuDevViewController* page)
{
    // A page that meanwhile took another clipart view keeps it. The controller forgets the page in
    // either case.
    if (page != nullptr && page->GetClipartView() == &m_controller)
        page->SetClipartView(nullptr);
    m_controller.ForgetPage(page);
}

void KQClipartBrowserPane::FillMenu()
{
    // Refresh runs on every change of the controls, so the menu is rebuilt only when its titles
    // differ from those last shown.
    if (m_menuShown == m_browser.GetMenuTitles())
        return;
    m_menuShown = m_browser.GetMenuTitles();
    auto menu = Gio::Menu::create();
    for (std::size_t index = 0; index < m_menuShown.size(); ++index) {
        auto item = Gio::MenuItem::create(WideToUtf8(m_menuShown[index]), "");
        item->set_action_and_target("clipart.collection", Glib::Variant<int>::create(static_cast<int>(index)));
        menu->append_item(item);
    }
    m_names.SetMenu(menu);
}

void KQClipartBrowserPane::Refresh()
{
    FillMenu();
    // A selection outside the titles, such as -1, gives an empty caption.
    int const selected = m_browser.GetMenuSelection();
    auto const& titles = m_browser.GetMenuTitles();
    m_names.SetCaption(selected >= 0 && selected < static_cast<int>(titles.size())
                           ? WideToUtf8(titles[static_cast<std::size_t>(selected)])
                           : WideToUtf8(L""));
    // set_active can emit toggled, which would send the mode back to the browser that has just
    // reported it.
    m_filling = true;
    (m_browser.GetShownMode() == KQClipartBrowser::kFolderView ? m_pictures : m_collections).set_active(true);
    m_filling = false;
    m_folder.set_text(WideToUtf8(m_browser.GetFolderText()));
    m_folder.set_visible(m_browser.GetShownMode() == KQClipartBrowser::kFolderView);
    // Comes after the controls are set and brings the bars in line with the browser; the grid is
    // then redrawn even if no frame moved.
    m_stack->Sync();
    m_gridView.queue_draw();
}

std::optional<std::wstring> KQClipartBrowserPane::ChooseFolder()
{
    SKQPanelRequest request;
    request.title = ClipartString(EClipartString::ChooseFolderTitle);
    request.folder = m_browser.GetFolderText();
    request.folders = true;
    SKQPanelAnswer const answer = RunFilePanel(dynamic_cast<Gtk::Window*>(get_root()), request);
    // Anything but exactly one folder counts as no choice, which includes an empty answer.
    if (answer.files.size() != 1)
        return std::nullopt;
    return platform::filesystem::FromFileSystem(answer.files.front());
}
