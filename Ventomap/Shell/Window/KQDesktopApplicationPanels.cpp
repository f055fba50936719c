// The application's shared palettes and spelling panel: made at start-up,
// following the main window (its page, its sheets), toggled from the
// menus, and their flags kept in the preferences at quit. Also Page Setup
// and Check Spelling as You Type, which act for every window.

#include "KQDesktopApplication.h"
#include "KQModalChildren.h"

#include <gtk/gtk.h>
#include <gtkmm/textview.h>

#include "CKQApplication.h"
#include "KQCommandRouter.h"
#include "KQCommandTable.h"
#include "KQDlgBlackPanel.h"
#include "KQDocumentSpelling.h"
#include "KQDocumentWindow.h"
#include "KQPalettes.h"
#include "KQPlatformDocument.h"
#include "KQPrintRun.h"
#include "KQSpellAsYouType.h"
#include "KQSpellingPanel.h"
#include "SpellingUnderline.h"

namespace kq_desktop_panels {

// The key marks a toplevel whose two handlers are already connected. Without it each change of the
// toplevel list would connect them again, and one notification would run CheckSheets several
// times.
constexpr char const* kWatchedKey = "ventomap-sheet-watch";

// "app.spell-as-you-type" -> "spell-as-you-type".
std::string ActionName(char const* action)
{
    std::string_view const full(action);
    // A name with no dot is returned whole.
    std::size_t const dot = full.find('.');
    return std::string(dot == std::string_view::npos ? full : full.substr(dot + 1));
}

void OnWindowChanged(GObject*, GParamSpec*, gpointer self)
{
    static_cast<KQDesktopApplication*>(self)->CheckSheets();
}

// Ignores the reported position and counts and walks the whole list; the mark on each window makes
// a repeated walk harmless.
void OnToplevelsChanged(GListModel* model, guint, guint, guint, gpointer self)
{
    for (guint n = 0; n < g_list_model_get_n_items(model); ++n) {
        // g_list_model_get_item hands over a reference, so each turn of the loop has to release
        // it.
        auto* window = static_cast<GObject*>(g_list_model_get_item(model, n));
        if (window != nullptr && g_object_get_data(window, kWatchedKey) == nullptr) {
            g_object_set_data(window, kWatchedKey, self);
            g_signal_connect(window, "notify::visible", G_CALLBACK(&OnWindowChanged), self);
            g_signal_connect(window, "notify::modal", G_CALLBACK(&OnWindowChanged), self);
        }
        if (window != nullptr)
            g_object_unref(window);
    }
    // Checked even when no window was added, since a window that left the list may have been the
    // sheet.
    static_cast<KQDesktopApplication*>(self)->CheckSheets();
}

}  // namespace kq_desktop_panels

// Builds the palettes and the spelling panel together, so other methods test only m_palettes
// before using either. m_application must exist by now, as the action is added to it.
void KQDesktopApplication::MakePanels()
{
    m_palettes = std::make_unique<KQPalettes>();
    m_palettes->SetChanged([this] { ScheduleCommandUpdate(EKQCommandChange::Window); });
    // The tools palette's buttons send their commands as the menus do.
    KQDlgBlackPanel::Install(m_palettes->Window(EKQPalette::Tools), m_palettes->Set().ToolsPanel(), [this](int id) {
        FireKQCommand(*this, id);
        ScheduleCommandUpdate(EKQCommandChange::Document);
    });
    m_spellingPanel = std::make_unique<KQSpellingPanel>();
    m_spellingPanel->SetChecker(KQDocumentSpelling::Dictionary());
    KQSpellingPanel::SActions actions;
    // Each action looks up the main window when it is called, so the one panel serves whichever
    // window is main then and does nothing when there is none.
    actions.findNext = [this] {
        if (KQDocumentWindow* window = MainDocumentWindow())
            window->Spelling().OnSpelling(true);
    };
    actions.ignore = [this](std::wstring const& word) {
        if (KQDocumentWindow* window = MainDocumentWindow())
            window->Spelling().IgnoreSpelling(word);
    };
    actions.change = [this](std::wstring const& word) {
        if (KQDocumentWindow* window = MainDocumentWindow())
            window->Spelling().ChangeSpelling(word);
        ScheduleCommandUpdate(EKQCommandChange::Document);
    };
    m_spellingPanel->SetActions(std::move(actions));
    // The spelling code gets a plain pointer while m_spellingPanel keeps ownership; ReleasePanels
    // takes the pointer back before it destroys the panel.
    KQDocumentSpelling::SetPanel(m_spellingPanel.get());
    // Check Spelling as You Type shows its mark.
    int const id = kq_command::kEditSpellAsYouType;
    std::string const name = kq_desktop_panels::ActionName(FindKQCommand(id)->action);
    // The action of this name gives way to one with a boolean state, which a menu can show as a
    // check mark. The command must be in the table, since the result of FindKQCommand is used
    // unchecked.
    m_application->remove_action(name);
    auto action = Gio::SimpleAction::create_bool(name, KQSpellAsYouType::IsOn());
    // With a handler on activate, Gio no longer flips a boolean state by itself; RunPanelCommand
    // sets it.
    action->signal_activate().connect([this, id](Glib::VariantBase const&) {
        RunPanelCommand(id);
        ScheduleCommandUpdate(EKQCommandChange::Document);
    });
    m_application->add_action(action);
    // RunPanelCommand finds the action here to set its state, so the entry must be the new action.
    m_actions[id] = action;
    g_signal_connect(gtk_window_get_toplevels(), "items-changed",
                     G_CALLBACK(&kq_desktop_panels::OnToplevelsChanged), this);
    // From here CheckSheets does its work, and DropPanels has something to undo.
    m_watchingSheets = true;
}

void KQDesktopApplication::DropPanels()
{
    // Once: the palettes stop following and their flags are stored; the
    // windows themselves go after every document window
    // (ReleasePanels), which may still tell the tools panel.
    if (!m_watchingSheets)
        return;
    m_watchingSheets = false;
    GListModel* const toplevels = gtk_window_get_toplevels();
    // The list is disconnected first, so no window can be given new handlers while the loop
    // removes those that carry this object as their data.
    g_signal_handlers_disconnect_by_data(toplevels, this);
    for (guint n = 0; n < g_list_model_get_n_items(toplevels); ++n) {
        gpointer window = g_list_model_get_item(toplevels, n);
        g_signal_handlers_disconnect_by_data(window, this);
        g_object_unref(window);
    }
    if (m_palettes != nullptr)
        m_palettes->Set().StoreFlags();
}

// The order matters: DropPanels still reads m_palettes to store the flags, the spelling code must
// lose its pointer before the panel goes, and the palettes go last.
void KQDesktopApplication::ReleasePanels()
{
    DropPanels();
    KQDocumentSpelling::SetPanel(nullptr);
    m_spellingPanel.reset();
    ReleaseInspector();
    ReleaseTextNotes();
    m_palettes.reset();
}

// True means the id belongs here, even if there was no palette to toggle; false tells the caller
// that the command is not one of these.
bool KQDesktopApplication::RunPanelCommand(int id)
{
    namespace c = kq_command;
    switch (id) {
    case c::kToolsShowTools:
        if (m_palettes != nullptr)
            m_palettes->Set().Palette(EKQPalette::Tools).Toggle();
        return true;
    case c::kFilePageSetup:
        KQPrintRun::PageSetup(MainDocumentWindow());
        return true;
    case c::kEditSpellAsYouType: {
        // Toggle answers the new setting, which then goes to the menu mark, the notes view and the
        // open editors, so that all of them agree.
        bool const on = KQSpellAsYouType::Toggle();
        if (auto found = m_actions.find(id); found != m_actions.end())
            found->second->set_state(Glib::Variant<bool>::create(on));
        // The notes' text view, once the palette has one, and the editors
        // open in every window.
        if (Gtk::TextView* view = m_palettes != nullptr ? m_palettes->Window(EKQPalette::Notes).TextView() : nullptr) {
            // Detaching needs no dictionary; attaching does, and is left out when there is none.
            if (!on)
                SpellingUnderline::Detach(*view);
            else if (KQDocumentSpelling::Dictionary() != nullptr)
                SpellingUnderline::Attach(*view, *KQDocumentSpelling::Dictionary());
        }
        for (auto const& document : m_documents)
            if (KQDocumentWindow* window = document->Window())
                window->Spelling().ApplySpellAsYouType();
        return true;
    }
    default:
        return false;
    }
}

void KQDesktopApplication::BeginWindowSetUp()
{
    if (m_palettes != nullptr)
        m_palettes->Set().BeginFirstUpdate();
}

void KQDesktopApplication::EndWindowSetUp(KQDocumentWindow& window)
{
    // The palettes follow the new window only if EndFirstUpdate answers true, so this call must
    // come after its BeginWindowSetUp.
    if (m_palettes != nullptr && m_palettes->Set().EndFirstUpdate())
        PalettesFollow(window);
}

// Hands the palette set the window's page and state. A window that is not main may pass its page
// too, but the owner of the palettes and of the spelling panel moves only to the main one.
void KQDesktopApplication::PalettesFollow(KQDocumentWindow& window)
{
    if (m_palettes == nullptr)
        return;
    KQPaletteSet& set = m_palettes->Set();
    SKQMainWindowFacts facts;
    facts.page = window.Page();
    facts.isMain = MainDocumentWindow() == &window;
    // HasPaletteSheet looks at the main window, so its answer would be wrong for any other.
    facts.hasSheet = facts.isMain && HasPaletteSheet();
    // A held become-main leaves the palettes where they float.
    if (!set.BecomeMain(facts))
        return;
    if (facts.isMain) {
        m_palettes->SetOwner(&window);
        m_spellingPanel->set_transient_for(window);
    }
    // The set has just been told about the sheet; remembering it keeps the next CheckSheets from
    // reporting the same state as a change.
    m_sheetShown = facts.hasSheet;
    ScheduleCommandUpdate(EKQCommandChange::Window);
}

void KQDesktopApplication::PalettesLetGo(KQDocumentWindow& window)
{
    if (m_palettes == nullptr)
        return;
    // The page is unbound for any window that goes; the rest is only for the main one.
    m_palettes->Set().Unbind(window.Page());
    if (MainDocumentWindow() != &window)
        return;
    // No window is left for them to act on: the palettes close, their
    // flags kept for the next window that becomes main.
    for (int n = 0; n < 3; ++n)
        m_palettes->Set().Palette(static_cast<EKQPalette>(n)).Close();
    // Neither the palettes nor the spelling panel may stay tied to a window that is going away.
    m_palettes->SetOwner(nullptr);
    m_spellingPanel->set_visible(false);
    gtk_window_set_transient_for(m_spellingPanel->gobj(), nullptr);
}

bool KQDesktopApplication::HasPaletteSheet() const
{
    KQDocumentWindow* main = MainDocumentWindow();
    // An alert is no sheet: it leaves the palettes.
    return main != nullptr && kq_modal_children::HasModalChild(GTK_WINDOW(main->gobj()), false);
}

// Turns many notifications into one call per change. When a sheet opens, both its visible and
// modal properties may notify: the first call that finds the sheet moves m_sheetShown from false
// to true and calls SheetBegins, and the next finds them equal and does nothing.
void KQDesktopApplication::CheckSheets()
{
    if (!m_watchingSheets || m_palettes == nullptr || m_checkingSheets)
        return;
    // Palettes are toplevels too, so showing or hiding one in the calls below can notify and come
    // back here; the flag turns that inner call away.
    m_checkingSheets = true;
    bool const sheet = HasPaletteSheet();
    if (sheet != m_sheetShown) {
        m_sheetShown = sheet;
        // A sheet also counts as ended when its main window is gone, so the set is told whether
        // one is left.
        bool const main = MainDocumentWindow() != nullptr;
        if (sheet)
            m_palettes->Set().SheetBegins(main);
        else
            m_palettes->Set().SheetEnds(main, false);
    }
    m_checkingSheets = false;
}

// Reads what is on screen at this moment, so the facts hold only until a palette is next shown or
// hidden.
void KQDesktopApplication::GatherPaletteFacts()
{
    if (m_palettes == nullptr)
        return;
    KQPaletteSet const& set = m_palettes->Set();
    m_facts.Set(EKQFact::ToolsVisible, set.Palette(EKQPalette::Tools).IsOnScreen());
    m_facts.Set(EKQFact::NotesVisible, set.Palette(EKQPalette::Notes).IsOnScreen());
    m_facts.Set(EKQFact::InspectorVisible, set.Palette(EKQPalette::Inspector).IsOnScreen());
}
