/*
 * Builds the preferences window from its UI description and keeps its controls and the
 * controller's data in step. DoModal fills the controls from the data through DlgData2Controls;
 * after that, a change in a control goes back through PerformChanges, which reads all the controls
 * into one SKQPreferencesControls and hands that to the controller. m_filling separates the two
 * directions: it is set while code writes to the controls, so that the signals this raises send
 * nothing back. Closing is judged apart from this, by what the controls show at that moment.
 */
#include "KQDlgPreferences.h"

#include <algorithm>

#include <giomm/file.h>
#include <giomm/liststore.h>
#include <glibmm/markup.h>
#include <gtkmm/button.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/stringlist.h>

#include "AppDialogStrings.h"
#include "CKQApplication.h"
#include "CKQPreferencesDlgController.h"
#include "CKQPreferencesDlgData.h"
#include "FileSystemPath.h"
#include "KQPreferencesRules.h"
#include "MessageBox.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_dlg_preferences {

using S = EAppDialogString;

std::string Utf8(S text)
{
    return platform::text::WideToUtf8(AppDialogString(text));
}

// Text that does not convert becomes an empty string, so callers have no failure case to handle.
std::wstring Wide(const Glib::ustring& text)
{
    return platform::text::Utf8ToWide(text.raw()).value_or(std::wstring());
}

// Returns the index of the first active button and passes over null entries. With none active the
// answer is 0, the same as for the first choice.
template <std::size_t N>
int Checked(Gtk::CheckButton* const (&choices)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (choices[i] != nullptr && choices[i]->get_active()) return static_cast<int>(i);
    return 0;
}

// An index outside the group changes nothing: with four buttons, 0 to 3 activate one, while -1 or
// 4 leaves the present choice.
template <std::size_t N>
void Check(Gtk::CheckButton* const (&choices)[N], int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < N && choices[index] != nullptr)
        choices[index]->set_active(true);
}

// A null widget or one of another kind is left alone, since every cast then gives null.
// CheckButton needs its own branch because in GTK 4 it does not derive from Button.
void Titled(Gtk::Widget* widget, S text)
{
    if (auto* label = dynamic_cast<Gtk::Label*>(widget)) {
        label->set_text_with_mnemonic(Utf8(text));
    } else if (auto* check = dynamic_cast<Gtk::CheckButton*>(widget)) {
        check->set_label(Utf8(text));
        check->set_use_underline(true);
    } else if (auto* button = dynamic_cast<Gtk::Button*>(widget)) {
        button->set_label(Utf8(text));
        button->set_use_underline(true);
    }
}

}  // namespace kq_dlg_preferences

// Looks up the widgets, gives them their texts and connects the signals. Pointers from Part are
// tested before use, here and in the other methods. Bind comes last, when the members are set and
// the handlers connected.
KQDlgPreferences::KQDlgPreferences(CQKDialogFactory& factory, std::function<void()> help)
    : KQDialogWindow("preferences.ui")
{
    using namespace kq_dlg_preferences;
    set_title(Utf8(S::PreferencesTitle));
    m_pages = Part<Gtk::Stack>("pages");
    struct SText {
        const char* id;
        S text;
    };
    // The number at the end of an id is also the value its group is read and written with, so ids
    // and texts must stay in step: view_2 becomes m_view[2] and goes out as defaultView 2.
    const SText texts[] = {
        {"page_general_label", S::PreferencesGeneral}, {"page_view_label", S::PreferencesView},
        {"startup_0", S::StartupWindow},              {"startup_1", S::StartupNewMap},
        {"startup_2", S::StartupLastMap},             {"startup_3", S::StartupNothing},
        {"newdoc_0", S::NewBlankMap},                 {"newdoc_1", S::NewFromTemplate},
        {"template_label", S::TemplateLabel},         {"use_nickname", S::UseNickName},
        {"nickname_label", S::NickNameLabel},         {"show_task", S::ShowTask},
        {"autosave", S::Autosave},                    {"minutes_label", S::AutosaveMinutes},
        {"view_0", S::ViewMapOnly},                   {"view_1", S::ViewOutlineOnly},
        {"view_2", S::ViewMapAndOutline},             {"view_3", S::ViewMapOutlineSide},
        {"symbols_label", S::SymbolSet},              {"map_style_label", S::MapStyle},
        {"symbols_0", S::SymbolsModern},              {"symbols_1", S::SymbolsClassic},
        {"help", S::HelpButton},
    };
    for (const SText& text : texts) Titled(Part<Gtk::Widget>(text.id), text.text);
    // The page buttons are reached with Alt and their first letter.
    for (const SText& page : {SText{"page_general_label", S::PreferencesGeneral}, SText{"page_view_label", S::PreferencesView}})
        if (auto* label = Part<Gtk::Label>(page.id)) label->set_text_with_mnemonic("_" + Utf8(page.text));
    // The bold face needs markup, so the text is escaped first; a plain & or < in it would make
    // the markup invalid.
    for (const SText& title : {SText{"startup_title", S::OnStartup}, SText{"newdoc_title", S::NewDocument},
                               SText{"view_title", S::DefaultView}})
        if (auto* label = Part<Gtk::Label>(title.id))
            label->set_markup("<b>" + Glib::Markup::escape_text(Utf8(title.text)) + "</b>");
    if (auto* image = Part<Gtk::Image>("page_general_image")) image->set_from_resource(ResourcePath("TBI_PrefGeneral.png"));
    if (auto* image = Part<Gtk::Image>("page_view_image")) image->set_from_resource(ResourcePath("TBI_PrefView.png"));
    if (auto* image = Part<Gtk::Image>("open_template_image")) image->set_from_resource(ResourcePath("open_template.png"));
    m_pageButtons[kGeneralPage] = Part<Gtk::ToggleButton>("page_general");
    m_pageButtons[kViewPage] = Part<Gtk::ToggleButton>("page_view");
    // The signal also comes from a button being turned off, so only the one that is now active may
    // switch the page.
    for (int page : {kGeneralPage, kViewPage})
        if (m_pageButtons[page] != nullptr)
            m_pageButtons[page]->signal_toggled().connect([this, page] {
                if (m_pageButtons[page]->get_active()) ShowPage(page);
            });

    for (int i = 0; i < 4; ++i) {
        m_startup[i] = Part<Gtk::CheckButton>(("startup_" + std::to_string(i)).c_str());
        m_view[i] = Part<Gtk::CheckButton>(("view_" + std::to_string(i)).c_str());
    }
    for (int i = 0; i < 2; ++i) m_newDoc[i] = Part<Gtk::CheckButton>(("newdoc_" + std::to_string(i)).c_str());
    m_template = Part<Gtk::Entry>("template");
    m_useNickName = Part<Gtk::CheckButton>("use_nickname");
    m_nickName = Part<Gtk::Entry>("nickname");
    m_autosave = Part<Gtk::CheckButton>("autosave");
    m_interval = Part<Gtk::SpinButton>("interval");
    m_symbols[0] = Part<Gtk::CheckButton>("symbols_0");
    m_symbols[1] = Part<Gtk::CheckButton>("symbols_1");
    m_mapStyle = Part<Gtk::DropDown>("map_style");

    auto changed = [this] { PerformChanges(); };
    // The nickname box belongs to no group, so no second button reports for it. Without its
    // exception in the test, clearing the box would not by itself reach the data.
    for (Gtk::CheckButton* choice : {m_startup[0], m_startup[1], m_startup[2], m_startup[3], m_newDoc[0], m_newDoc[1],
                                     m_view[0], m_view[1], m_view[2], m_view[3], m_symbols[0], m_symbols[1],
                                     m_useNickName})
        if (choice != nullptr)
            choice->signal_toggled().connect([this, choice] {
                // A group's button turned off is followed by the one turned on.
                if (choice->get_active() || choice == m_useNickName) PerformChanges();
            });
    if (auto* showTask = Part<Gtk::CheckButton>("show_task")) showTask->signal_toggled().connect(changed);
    if (m_autosave != nullptr) m_autosave->signal_toggled().connect([this] { OnAutosaveClicked(); });
    for (Gtk::Entry* entry : {m_template, m_nickName})
        if (entry != nullptr) entry->signal_changed().connect(changed);
    // This follows the text, not the spin button's value, so each edit is judged while it is being
    // typed and not only once it is committed.
    if (m_interval != nullptr) m_interval->signal_changed().connect([this] { OnIntervalChanged(); });
    if (m_mapStyle != nullptr) m_mapStyle->property_selected().signal_changed().connect(changed);
    if (auto* open = Part<Gtk::Button>("open_template")) open->signal_clicked().connect([this] { ChooseTemplate(); });
    if (auto* helpButton = Part<Gtk::Button>("help")) {
        // Without a help function the button is greyed out. The test stands before the move,
        // because help cannot be relied on to hold its function afterwards.
        helpButton->set_sensitive(static_cast<bool>(help));
        if (help) helpButton->signal_clicked().connect(std::move(help));
    }
    // The false connects the handler ahead of the default one, so its answer of true can still
    // stop the window from closing.
    signal_close_request().connect([this] { return OnCloseRequest(); }, false);
    set_resizable(false);
    // A toggle button that is already active raises no signal when set active again, so ShowPage
    // is also called directly to make sure the stack shows the general page.
    if (m_pageButtons[kGeneralPage] != nullptr) m_pageButtons[kGeneralPage]->set_active(true);
    ShowPage(kGeneralPage);
    Bind(factory);
}

int KQDlgPreferences::GetDlgControllerID() const
{
    return CKQPreferencesDlgController::kDialogID;
}

// Null when there is no controller or it is of another type; callers test for both at once.
CKQPreferencesDlgController* KQDlgPreferences::PreferencesController() const
{
    return dynamic_cast<CKQPreferencesDlgController*>(Controller());
}

// The order matters: DlgData2Controls gives up on data without a target, and it can select a map
// style only once the list has items. The call returns right after present() and does not wait for
// the window to close.
int KQDlgPreferences::DoModal()
{
    CKQPreferencesDlgController* controller = PreferencesController();
    if (controller != nullptr && controller->GetPreferencesData() != nullptr)
        controller->GetPreferencesData()->SetTarget(true);
    FillMapStyles();
    DlgData2Controls();
    present();
    return 1;
}

// Lists the themes in the application's order, so a position in the drop-down is the theme's index
// in GetThemes. Without an application the list becomes empty.
void KQDlgPreferences::FillMapStyles()
{
    CKQPreferencesDlgController* controller = PreferencesController();
    CKQApplication* application = controller != nullptr ? controller->GetApplication() : nullptr;
    if (m_mapStyle == nullptr) return;
    std::vector<Glib::ustring> names;
    if (application != nullptr)
        for (const SKQMapStyleTheme& theme : application->GetThemes())
            names.push_back(platform::text::WideToUtf8(theme.m_strName));
    // A new model can move the selection. Without the flag that would count as a choice and send
    // controls that are not filled yet to the controller.
    m_filling = true;
    m_mapStyle->set_model(Gtk::StringList::create(names));
    m_filling = false;
}

// Returns false and leaves the controls as they are when there is no controller, no data or no
// target.
bool KQDlgPreferences::DlgData2Controls()
{
    CKQPreferencesDlgController* controller = PreferencesController();
    const CKQPreferencesDlgData* data = controller != nullptr ? controller->GetPreferencesData() : nullptr;
    if (data == nullptr || !data->HasTarget()) return false;
    using namespace kq_dlg_preferences;
    const SKQPreferencesControls shown = controller->ControlsFromData();
    // Each setter below can raise a signal whose handler reads all the controls. Without the flag,
    // checking the startup choice would already send the old nickname and interval to the
    // controller.
    m_filling = true;
    Check(m_startup, shown.startupAction);
    Check(m_newDoc, shown.newDocAction);
    Check(m_view, shown.defaultView);
    if (m_template != nullptr) m_template->set_text(platform::text::WideToUtf8(shown.templatePath));
    if (m_nickName != nullptr) m_nickName->set_text(platform::text::WideToUtf8(shown.nickName));
    if (m_useNickName != nullptr) m_useNickName->set_active(shown.useNickName);
    if (m_autosave != nullptr) m_autosave->set_active(shown.autosaveEnabled);
    if (m_interval != nullptr) m_interval->set_text(platform::text::WideToUtf8(shown.autosaveInterval));
    // Called directly, because the autosave box raises no signal when it already had the wanted
    // state.
    UpdateAutosaveControls();
    Check(m_symbols, shown.symbolSet);
    // A negative style leaves the selection alone. Cast to guint, -1 would turn into
    // GTK_INVALID_LIST_POSITION and clear it.
    if (m_mapStyle != nullptr && m_mapStyle->get_model() && m_mapStyle->get_model()->get_n_items() > 0 &&
        shown.mapStyle >= 0)
        m_mapStyle->set_selected(static_cast<guint>(shown.mapStyle));
    m_filling = false;
    return true;
}

// Reads the whole set each time, so the controller gets a complete state and not a single changed
// field. The fields of missing widgets keep the defaults of SKQPreferencesControls, except that a
// missing group gives 0 and a missing style list -1.
SKQPreferencesControls KQDlgPreferences::ReadControls() const
{
    using namespace kq_dlg_preferences;
    SKQPreferencesControls controls;
    controls.startupAction = Checked(m_startup);
    controls.newDocAction = Checked(m_newDoc);
    controls.defaultView = Checked(m_view);
    if (m_template != nullptr) controls.templatePath = Wide(m_template->get_text());
    if (m_useNickName != nullptr) controls.useNickName = m_useNickName->get_active();
    if (m_nickName != nullptr) controls.nickName = Wide(m_nickName->get_text());
    if (m_autosave != nullptr) controls.autosaveEnabled = m_autosave->get_active();
    if (m_interval != nullptr) controls.autosaveInterval = Wide(m_interval->get_text());
    controls.symbolSet = Checked(m_symbols);
    // The third style in the list goes out as 2, no selection as -1, which DlgData2Controls passes
    // over on the way back.
    controls.mapStyle = -1;
    if (m_mapStyle != nullptr && m_mapStyle->get_selected() != GTK_INVALID_LIST_POSITION)
        controls.mapStyle = static_cast<int>(m_mapStyle->get_selected());
    return controls;
}

bool KQDlgPreferences::Controls2DlgData()
{
    CKQPreferencesDlgController* controller = PreferencesController();
    return controller != nullptr && controller->PerformChanges(ReadControls());
}

// The signal handlers send their changes through here, so this one test of m_filling keeps them
// quiet while the controls are being filled.
void KQDlgPreferences::PerformChanges()
{
    if (m_filling) return;
    Controls2DlgData();
}

// The typed text is judged before anything is sent: it is left alone, wiped from the field, or
// taken over together with the other controls.
void KQDlgPreferences::OnIntervalChanged()
{
    if (m_filling || m_interval == nullptr) return;
    const std::wstring typed = kq_dlg_preferences::Wide(m_interval->get_text());
    switch (kq_preferences::IntervalEdit(typed)) {
    case kq_preferences::EIntervalEdit::Nothing: return;
    case kq_preferences::EIntervalEdit::Clear:
        // Emptying the field raises the same signal again. The flag ends that nested call at once,
        // and nothing is sent to the controller on this path.
        m_filling = true;
        m_interval->set_text("");
        m_filling = false;
        return;
    case kq_preferences::EIntervalEdit::Take: PerformChanges(); return;
    }
}

// The interval field follows the box even while the controls are being filled; only the sending is
// held back then.
void KQDlgPreferences::OnAutosaveClicked()
{
    UpdateAutosaveControls();
    PerformChanges();
}

// Greying the field out keeps its text, and ReadControls still reads it while autosave is off.
void KQDlgPreferences::UpdateAutosaveControls()
{
    if (m_interval != nullptr && m_autosave != nullptr) m_interval->set_sensitive(m_autosave->get_active());
}

// A page number other than kViewPage shows the general page. Activating the button raises its
// signal, which calls this method again; by then the button is active, so the second call goes no
// further.
void KQDlgPreferences::ShowPage(int page)
{
    if (m_pages != nullptr) m_pages->set_visible_child(page == kViewPage ? "view" : "general");
    if (page >= 0 && page < 2 && m_pageButtons[page] != nullptr && !m_pageButtons[page]->get_active())
        m_pageButtons[page]->set_active(true);
}

// The chooser does not block: show() returns at once and the answer arrives in the response
// handler.
void KQDlgPreferences::ChooseTemplate()
{
    auto chooser = Gtk::FileChooserNative::create(kq_dlg_preferences::Utf8(EAppDialogString::ChooseTemplate), *this,
                                                  Gtk::FileChooser::Action::OPEN);
    auto filter = Gtk::FileFilter::create();
    filter->add_pattern("*.wqmt");
    chooser->add_filter(filter);
    // The chooser starts where the present template lies: for /maps/plan.wqmt it opens /maps. A
    // path without a parent sets no folder.
    if (m_template != nullptr && !m_template->get_text().empty()) {
        auto current = Gio::File::create_for_path(m_template->get_text().raw());
        if (auto folder = current->get_parent()) chooser->set_current_folder(folder);
    }
    // The captured pointer keeps the chooser alive after this method returns; otherwise it would
    // be destroyed before the user could answer.
    chooser->signal_response().connect([this, chooser](int response) {
        if (response == static_cast<int>(Gtk::ResponseType::ACCEPT) && chooser->get_file() && m_template != nullptr)
            m_template->set_text(chooser->get_file()->get_path());
        // This runs after a cancel too, and then sends the controls again as they stand.
        PerformChanges();
    });
    chooser->show();
}

// Returns true to keep the window open and false to let it close. It judges the controls
// themselves and not the controller's data, so the template path counts exactly as it stands in
// the field.
bool KQDlgPreferences::OnCloseRequest()
{
    using kq_preferences::ECloseRefusal;
    const ECloseRefusal refusal = kq_preferences::CloseRefusal(ReadControls());
    if (refusal == ECloseRefusal::None) return false;
    // The page is switched before the focus is moved, so that the template field is not on a
    // hidden page when it is to receive the keyboard.
    ShowPage(kGeneralPage);
    const EAppDialogString message =
        refusal == ECloseRefusal::NoTemplate ? EAppDialogString::NoTemplate : EAppDialogString::MissingTemplate;
    constexpr int kStopIcon = 0x400;
    platform::gtk::RunMessageBox(this, AppDialogString(message), WindowString(EWindowString::AppTitle), kStopIcon);
    if (m_template != nullptr) m_template->grab_focus();
    return true;
}
