// The application's menus: an action per row of the command table, run
// through the command router; the menu bar built from the menus' layout;
// validation on idle after a change; the application's own keys.

#include "KQDesktopApplication.h"
#include "KQModalChildren.h"

#include <algorithm>

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/text.h>
#include <gtkmm/textview.h>

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKStateUndoManager.h"
#include "CKQDocument.h"
#include "HostInput.h"
#include "KQAppDialogWindows.h"
#include "KQCommandRouter.h"
#include "KQCommandTable.h"
#include "KQCommandValidator.h"
#include "KQDlgStartup.h"
#include "KQDocumentController.h"
#include "KQDocumentWindow.h"
#include "KQFontPanel.h"
#include "KQHelpPages.h"
#include "IVJLocaleManager.h"
#include "KQKeyFilter.h"
#include "KQMenuLayout.h"
#include "KQPageCommandFacts.h"
#include "KQPageCommands.h"
#include "KQPageViewMode.h"
#include "KQPlatformDocument.h"
#include "KQThemeCycle.h"
#include "NestedLoop.h"
#include "KQToggleTitles.h"
#include "QKDStateManager.h"
#include "Utf16Text.h"

namespace kq_desktop_commands {

// How long a validation pass asked for during a progress pump waits.
constexpr unsigned kValidateAfterPump = 100;

// The edit commands as the framework's view-delegate commands.
constexpr std::pair<int, EViewDelegateCommand> kEditCommands[] = {
    {kq_command::kEditCut, qkViewCut},
    {kq_command::kEditCopy, qkViewCopy},
    {kq_command::kEditPaste, qkViewPaste},
};

// The toolkit's own actions of a text field for the clipboard keys.
constexpr std::pair<EKQKeyAction, char const*> kFieldActions[] = {
    {EKQKeyAction::FieldCut, "clipboard.cut"},
    {EKQKeyAction::FieldCopy, "clipboard.copy"},
    {EKQKeyAction::FieldPaste, "clipboard.paste"},
};

constexpr char kThemeSubmenuKey[] = "MKQ_MAIN_TOOLBAR_MAPTHEME";

// The draw manager's rubber-band selection state.
constexpr int kSelectingState = 4;

// "app.new" -> "new".
std::string ActionName(char const* action)
{
    std::string_view const full(action);
    std::size_t const dot = full.find('.');
    return std::string(dot == std::string_view::npos ? full : full.substr(dot + 1));
}

std::string Utf8(wchar_t const* text)
{
    return platform::text::WideToUtf8(text != nullptr ? text : L"");
}

bool IsTextField(Gtk::Widget const* widget)
{
    return dynamic_cast<Gtk::Text const*>(widget) != nullptr || dynamic_cast<Gtk::TextView const*>(widget) != nullptr;
}

}  // namespace kq_desktop_commands

void KQDesktopApplication::AddActions()
{
    for (SKQCommand const& command : KQCommands()) {
        if (command.id == kq_command::kFileOpenRecent)
            continue;
        SKQPageCommand const* page = FindKQPageCommand(command.id);
        std::string const name = kq_desktop_commands::ActionName(command.action);
        auto action = page != nullptr && page->checked != nullptr ? Gio::SimpleAction::create_bool(name, false)
                                                                  : Gio::SimpleAction::create(name);
        action->signal_activate().connect([this, id = command.id](Glib::VariantBase const&) {
            FireKQCommand(*this, id);
            ScheduleCommandUpdate(EKQCommandChange::Document);
        });
        m_application->add_action(action);
        m_actions[command.id] = action;
    }
    // The recent files' items name their file as the action's parameter.
    auto recent = Gio::SimpleAction::create("open-recent-file", Glib::VARIANT_TYPE_BYTESTRING);
    recent->signal_activate().connect([this](Glib::VariantBase const& parameter) {
        auto const bytes = Glib::VariantBase::cast_dynamic<Glib::Variant<std::string>>(parameter).get();
        OpenFile(bytes);
    });
    m_application->add_action(recent);
    // The Map Theme items name their tag (45000 upward).
    auto theme = Gio::SimpleAction::create("theme-item", Glib::VARIANT_TYPE_INT32);
    theme->signal_activate().connect([this](Glib::VariantBase const& parameter) {
        FireKQThemeItem(*this, Glib::VariantBase::cast_dynamic<Glib::Variant<int>>(parameter).get());
    });
    m_application->add_action(theme);
    ScheduleCommandUpdate();
}

Glib::RefPtr<Gio::MenuItem> KQDesktopApplication::MenuItem(int id) const
{
    SKQCommand const* command = FindKQCommand(id);
    auto item = Gio::MenuItem::create(kq_desktop_commands::Utf8(KQCommandTitle(id, m_facts)), command->action);
    // A plain key is shown beside the item but never bound: the text field
    // or editor with the focus keeps it.
    if (IsPlainKey(command->accelerator))
        item->set_attribute_value("accel", Glib::Variant<Glib::ustring>::create(command->accelerator));
    return item;
}

void KQDesktopApplication::LoadThemeItems()
{
    m_themeItems.clear();
    std::vector<SKQMapStyleTheme> const& themes = m_model.GetThemes();
    // At most the tags up to 90998.
    std::size_t const count = std::min<std::size_t>(themes.size(), kq_command::kLastThemeItem - kq_command::kFirstThemeItem + 1);
    for (std::size_t index = 0; index < count; ++index)
        m_themeItems.push_back({themes[index].m_strName, kq_command::kFirstThemeItem + static_cast<int>(index)});
    FillThemeSection();
}

void KQDesktopApplication::FillThemeSection()
{
    if (!m_themeSection)
        m_themeSection = Gio::Menu::create();
    m_themeSection->remove_all();
    for (KQDocumentToolbar::SThemeItem const& theme : m_themeItems) {
        auto item = Gio::MenuItem::create(platform::text::WideToUtf8(theme.title), "");
        item->set_action_and_target("app.theme-item", Glib::Variant<int>::create(theme.tag));
        m_themeSection->append_item(item);
    }
    for (auto const& document : m_documents)
        if (KQDocumentWindow* window = document->Window())
            window->UpdateThemes();
}

void KQDesktopApplication::AddSavedTheme(std::wstring const& path)
{
    std::wstring const name = KQThemeCycle::DisplayName(path);
    int const index = m_model.AddThemeData(path, name);
    int const tag = kq_command::kFirstThemeItem + index;
    if (tag > kq_command::kLastThemeItem)
        return;
    auto const same = std::find_if(m_themeItems.begin(), m_themeItems.end(),
                                   [&name](KQDocumentToolbar::SThemeItem const& item) { return item.title == name; });
    if (same != m_themeItems.end())
        same->tag = tag;
    else
        m_themeItems.insert(m_themeItems.begin(), {name, tag});
    FillThemeSection();
}

Glib::RefPtr<Gio::Menu> KQDesktopApplication::BuildMenuBar()
{
    namespace layout = kq_menu_layout;
    m_toggleItems.clear();
    // Fills the menu from the entries at pos up to the end of its submenu;
    // each separator closes a section. Answers the position after it.
    auto fill = [this](auto& self, Glib::RefPtr<Gio::Menu> const& menu, std::span<int const> entries,
                       std::size_t pos) -> std::size_t {
        auto section = Gio::Menu::create();
        auto close = [&] {
            if (section->get_n_items() > 0)
                menu->append_section(section);
            section = Gio::Menu::create();
        };
        while (pos < entries.size()) {
            int const entry = entries[pos++];
            if (entry == layout::kEnd)
                break;
            if (entry == layout::kSeparator) {
                close();
            } else if (entry < 0) {
                auto submenu = Gio::Menu::create();
                SKQCommandMenu const& title = KQSubmenus()[static_cast<std::size_t>(layout::SubmenuIndex(entry))];
                // The themes begin the Map Theme submenu, a separator after
                // them.
                if (std::string_view(title.labelKey) == kq_desktop_commands::kThemeSubmenuKey)
                    submenu->append_section(m_themeSection);
                pos = self(self, submenu, entries, pos);
                section->append_submenu(kq_desktop_commands::Utf8(CommandMenuLabel(title)), submenu);
            } else if (entry == kq_command::kFileOpenRecent) {
                section->append_submenu(kq_desktop_commands::Utf8(CommandLabel(*FindKQCommand(entry))), m_recentMenu);
            } else {
                if (FindKQToggleTitle(entry) != nullptr)
                    m_toggleItems.push_back({section, section->get_n_items(), entry, KQCommandTitle(entry, m_facts)});
                section->append_item(MenuItem(entry));
            }
        }
        close();
        return pos;
    };
    auto bar = Gio::Menu::create();
    std::span<SKQCommandMenu const> const menus = KQCommandMenus();
    for (std::size_t index = 0; index < menus.size(); ++index) {
        auto menu = Gio::Menu::create();
        fill(fill, menu, KQMenuLayout(static_cast<int>(index)), 0);
        bar->append_submenu(kq_desktop_commands::Utf8(CommandMenuLabel(menus[index])), menu);
    }
    return bar;
}

void KQDesktopApplication::ScheduleCommandUpdate(EKQCommandChange change)
{
    if (!m_updates.Changed(change))
        return;
    // Ahead of the redraws: while frames keep coming (a window changing
    // size, a slow machine) an ordinary idle would wait behind them, and a
    // menu opened meanwhile would offer what no longer holds.
    Glib::signal_idle().connect_once([this] { ValidateCommands(); }, Glib::PRIORITY_HIGH_IDLE);
}

void KQDesktopApplication::ValidateCommands()
{
    // A long operation's progress is being drawn from inside it: the pass,
    // which reads the page, waits until the operation is over.
    if (platform::gtk::NestedLoop::IsPumping()) {
        Glib::signal_timeout().connect_once([this] { ValidateCommands(); }, kq_desktop_commands::kValidateAfterPump);
        return;
    }
    if (!m_updates.RunPass())
        return;
    GatherFacts();
    for (auto& [id, action] : m_actions) {
        action->set_enabled(IsKQCommandEnabled(id, m_facts));
        if (SKQPageCommand const* page = FindKQPageCommand(id); page != nullptr && page->checked != nullptr) {
            SKQCommandFacts::SPageRow const* row = m_facts.FindPageRow(id);
            action->set_state(Glib::Variant<bool>::create(row != nullptr && row->checked));
        }
    }
    if (KQDocumentWindow* window = MainDocumentWindow())
        window->UpdateToolbarStates(m_facts);
    for (SToggleItem& toggle : m_toggleItems) {
        std::wstring const title = KQCommandTitle(toggle.id, m_facts);
        if (title == toggle.title)
            continue;
        toggle.title = title;
        toggle.menu->remove(toggle.index);
        toggle.menu->insert_item(toggle.index, MenuItem(toggle.id));
    }
}

KQDocumentWindow* KQDesktopApplication::MainDocumentWindow() const
{
    KQPlatformDocument const* document = ActiveDocument();
    return document != nullptr ? document->Window() : nullptr;
}

CKQVozuDevViewController* KQDesktopApplication::ActivePage() const
{
    KQDocumentWindow const* window = MainDocumentWindow();
    return window != nullptr ? window->Page() : nullptr;
}

bool KQDesktopApplication::HasSheet() const
{
    KQDocumentWindow* main = MainDocumentWindow();
    return main != nullptr && kq_modal_children::HasModalChild(GTK_WINDOW(main->gobj()), true);
}

SKQCommandFacts const& KQDesktopApplication::GatherFacts()
{
    m_facts = {};
    GatherPaletteFacts();
    KQPlatformDocument* document = ActiveDocument();
    KQDocumentWindow* window = MainDocumentWindow();
    if (document == nullptr || window == nullptr)
        return m_facts;
    m_facts.Set(EKQFact::Document);
    m_facts.Set(EKQFact::MapWindow);
    m_facts.Set(EKQFact::Sheet, HasSheet());
    m_facts.Set(EKQFact::OutlineShown, window->IsLeftPaneShown());
    m_facts.Set(EKQFact::ClipartShown, window->GetViewMode() == kq_page_view_mode::kClipartAndMap);
    m_facts.Set(EKQFact::ClipartActive, window->HasActiveClipart());
    m_facts.Set(EKQFact::LastZoom, window->CanLastZoom());
    m_facts.Set(EKQFact::ToolbarVisible, window->IsToolbarVisible());
    m_facts.Set(EKQFact::Brainstorm, window->IsBrainstormMode());
    m_facts.Set(EKQFact::FontPanelVisible, m_fontPanel != nullptr && m_fontPanel->get_visible());
    window->GatherPageBarFacts(m_facts);
    bool editing = false;
    if (CKQVozuDevViewController* page = window->Page()) {
        GatherKQPageFacts(*page, m_facts);
        editing = page->IsTextEditing();
        m_facts.Set(EKQFact::Editor, editing);
    }
    // The editor's typing has its own undo, which the window asks.
    CQKStateUndoManager const* undo = document->Document().GetStateUndoManager();
    m_facts.Set(EKQFact::CanUndo, editing || (undo != nullptr && undo->CanUndo()));
    m_facts.Set(EKQFact::CanRedo, editing || (undo != nullptr && undo->CanRedo()));
    m_facts.Set(EKQFact::FindText, !m_findText.empty());
    KQDocumentController const* controller = document->Controller();
    m_facts.Set(EKQFact::Revertable,
                controller != nullptr && KQCanRevert(controller->IsModified(), document->CanonicalPath()));
    return m_facts;
}

IKQWindowReceiver* KQDesktopApplication::MainWindow()
{
    return MainDocumentWindow();
}

void KQDesktopApplication::RunApplicationCommand(int id)
{
    namespace c = kq_command;
    if (RunPanelCommand(id))
        return;
    KQPlatformDocument* document = ActiveDocument();
    switch (id) {
    case c::kFileNew:
        NewFromPreferences();
        return;
    case c::kFileNewBrainstorming:
        if (KQPlatformDocument* made = NewMap(); made != nullptr && made->Window() != nullptr)
            made->Window()->ReceiveWindowMessage(EKQWindowMessage::Brainstorm, 0);
        return;
    case c::kFileOpen:
        OpenWithPanel();
        return;
    case c::kFileBrowseTemplates:
        BrowseTemplates();
        return;
    case c::kAppExit:
        Quit();
        return;
    // There is no web site: the home page is the help's start page.
    case c::kHelpContents:
    case c::kHelpWebsite:
        OpenHelp(kKQHelpContents);
        return;
    case c::kHelpGettingStarted:
        OpenHelp(KQGettingStartedAnchor(IVJLocaleManager::GetInstance().GetLanguage()));
        return;
    case c::kHelpCheckForUpdate:
        CheckForUpdate();
        return;
    case c::kAppPreferences:
        AppDialogs().ShowPreferences(&m_model);
        return;
    case c::kAppAbout:
        AppDialogs().ShowAbout();
        return;
    default:
        break;
    }
    if (document == nullptr)
        return;
    if (id == c::kFileProperties) {
        if (KQDocumentWindow* window = document->Window())
            AppDialogs().ShowDocumentProperties(*window, document->Document());
        return;
    }
    switch (id) {
    case c::kClipartInsertAsPicture:
    case c::kClipartAddToTopic:
    case c::kClipartCopy:
        if (KQDocumentWindow* window = document->Window())
            window->RunClipartCommand(id);
        break;
    case c::kFileSave:
        Save(*document);
        break;
    case c::kFileSaveAs:
        // A Save As chosen from the menu waits for nothing.
        m_saveWaiting.Clear();
        SaveAs(*document);
        break;
    case c::kFileSaveAsTemplate:
        SaveAsTemplate(*document);
        break;
    case c::kFileRevert:
        Revert(*document);
        break;
    case c::kFileClose:
        CloseDocument(document);
        break;
    case c::kTopicSendToNewPage:
        if (KQDocumentWindow* window = document->Window())
            window->SendToNewPage();
        break;
    case c::kFileSendViaEmail:
        SendViaEmail(*document);
        break;
    case c::kFileOpenInPlanner:
        OpenInPlanner(*document);
        break;
    case c::kFormatBackground:
        ChooseBackground(*document);
        break;
    case c::kFormatShowFonts:
        ToggleFontPanel();
        break;
    case c::kFormatShowColors:
        ChooseTextColour();
        break;
    case c::kFormatDeleteTaskInfo:
        DeleteTaskInfo(*document);
        break;
    default:
        // Import, properties, page setup, the colour panel, spelling as
        // you type, the tools palette, preferences and About join with
        // their panels and dialogs.
        break;
    }
}

KQAppDialogWindows& KQDesktopApplication::AppDialogs()
{
    if (!m_appDialogs)
        m_appDialogs = std::make_unique<KQAppDialogWindows>(
            m_model.GetDialogFactory(), [this](std::string const& anchor) { OpenHelp(anchor); }, VENTOMAP_VERSION);
    return *m_appDialogs;
}

void KQDesktopApplication::RunPageCommand(int id)
{
    KQDocumentWindow* window = MainDocumentWindow();
    CKQVozuDevViewController* page = window != nullptr ? window->Page() : nullptr;
    if (page == nullptr)
        return;
    if (id == kq_command::kEditDelete && DeleteInFocusedText())
        return;
    if (id == kq_command::kTopicRemove || id == kq_command::kRelationRemove || id == kq_command::kEditDelete) {
        // The open editor's text is kept; an editor that stays open keeps
        // the selection too.
        window->CommitEdits();
        if (!page->IsTextEditing())
            page->OnDeleteObject(false);
        return;
    }
    if (id == kq_command::kMapSortTopics) {
        window->SortTopics([this] { OpenHelp("SortTopics"); });
        return;
    }
    if (SKQPageCommand const* row = FindKQPageCommand(id))
        row->run(*page);
}

void KQDesktopApplication::RunTextCommand(int id)
{
    KQDocumentWindow* window = MainDocumentWindow();
    if (window == nullptr)
        return;
    if (id == kq_command::kEditUndo || id == kq_command::kEditRedo) {
        window->UndoRedo(id == kq_command::kEditRedo);
        return;
    }
    if (RunSelectionCommand(id) || RunFindCommand(id) || RunTextFormatCommand(id))
        return;
    for (auto const& [command, edit] : kq_desktop_commands::kEditCommands)
        if (command == id)
            window->RunEditCommand(edit);
}

void KQDesktopApplication::ValidateBeforeShortcuts(Gtk::Window& window)
{
    // Ahead of the application's shortcuts, which the window gets with the
    // application: a key pressed right after a click or a sheet's end finds
    // the commands as they now are, not as the idle pass has yet to see.
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](unsigned, unsigned, Gdk::ModifierType) {
            if (m_updates.Pending())
                ValidateCommands();
            return false;
        },
        false);
    window.add_controller(keys);
}

void KQDesktopApplication::FilterKeys(Gtk::Window& window)
{
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this, &window](unsigned keyValue, unsigned, Gdk::ModifierType state) {
            // Keys that reach a map window while a long operation draws its
            // progress would act on a model in the middle of a change.
            if (platform::gtk::NestedLoop::IsPumping())
                return true;
            std::optional<int> const code = platform::gtk::MacKeyCode(keyValue);
            if (!code)
                return false;
            auto* document = dynamic_cast<KQDocumentWindow*>(&window);
            CKQVozuDevViewController* page = document != nullptr ? document->Page() : nullptr;
            CKQVozuDevDrawManager* map = page != nullptr ? page->GetVozuDevDrawManager() : nullptr;
            CQKDStateManager* states = map != nullptr ? map->GetStateManager() : nullptr;
            Gtk::Widget* focus = window.get_focus();
            SKQKeyContext context;
            context.window = document != nullptr                          ? EKQKeyWindow::Document
                             : dynamic_cast<KQDlgStartup*>(&window) != nullptr ? EKQKeyWindow::Startup
                                                                                : EKQKeyWindow::Dialog;
            context.textFieldFocus = kq_desktop_commands::IsTextField(focus);
            context.editorActive = page != nullptr && page->IsTextEditing();
            context.rubberBand = states != nullptr && states->GetStateNumber() == kq_desktop_commands::kSelectingState;
            SKQKeyDecision const decision =
                DecideKQKey(*code, platform::gtk::ModifierBits(static_cast<unsigned>(state)), context);
            switch (decision.action) {
            case EKQKeyAction::Quit:
            case EKQKeyAction::CloseWindow:
                // The start-up window's close is its Close choice, which
                // ends the program.
                window.close();
                break;
            case EKQKeyAction::ResetToolAndCancelEdit:
                // The window's tool goes back to the selection with the
                // draw manager's, so the toolbar shows Select.
                if (document != nullptr && page != nullptr) {
                    document->ResetTool();
                } else if (map != nullptr && states != nullptr) {
                    states->SetState(static_cast<TQKDState>(0));
                    map->SetFloatingMode(false);
                    map->SetFreehandMode(false);
                }
                break;
            case EKQKeyAction::RunCommand:
                FireKQCommand(*this, decision.command);
                ScheduleCommandUpdate(EKQCommandChange::Document);
                break;
            default:
                for (auto const& [action, name] : kq_desktop_commands::kFieldActions)
                    if (action == decision.action && focus != nullptr)
                        focus->activate_action(name);
                break;
            }
            return decision.consumed;
        },
        false);
    // Keys and clicks may change the selection or open and close an editor;
    // typing into an open editor changes nothing the menus follow.
    keys->signal_key_released().connect([this, &window](unsigned, unsigned, Gdk::ModifierType) {
        auto* document = dynamic_cast<KQDocumentWindow*>(&window);
        CKQVozuDevViewController* page = document != nullptr ? document->Page() : nullptr;
        bool const editing = page != nullptr && page->IsTextEditing();
        if (editing != m_facts.Has(EKQFact::Editor))
            ScheduleCommandUpdate(EKQCommandChange::Editor);
        else
            ScheduleCommandUpdate(editing ? EKQCommandChange::Typing : EKQCommandChange::Selection);
    });
    window.add_controller(keys);
    // So do clicks: taken before any widget of the window sees them.
    auto held = Gtk::GestureClick::create();
    held->set_button(0);
    held->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    // The gesture owns the handler: a plain pointer, no cycle.
    held->signal_pressed().connect([gesture = held.get()](int, double, double) {
        if (platform::gtk::NestedLoop::IsPumping())
            gesture->set_state(Gtk::EventSequenceState::CLAIMED);
    });
    window.add_controller(held);
    auto clicks = Gtk::GestureClick::create();
    clicks->set_button(0);
    clicks->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    clicks->signal_released().connect(
        [this](int, double, double) { ScheduleCommandUpdate(EKQCommandChange::Selection); });
    window.add_controller(clicks);
}
