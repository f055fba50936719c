/*
 * Runs searches and replacements in a document window through m_controller, from the widgets of
 * find-replace.ui. ShowFind binds the dialog to the main document window by giving the controller
 * a host for it. Each command then starts with UpdateControls, which stores the controls in the
 * find data and prepares the search for the page shown; the command adds its texts to the
 * histories, calls the controller and hands the outcome to Finished. Widgets are looked up by id
 * and tested for null before use. The static ForgetWindow reaches the dialog through g_window.
 */
#include "KQDlgFindReplace.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/label.h>

#include "CKQFindDlgData.h"
#include "CKQVozuDevViewController.h"
#include "IKJProject.h"
#include "KQDocumentFindHost.h"
#include "KQDocumentWindow.h"
#include "KQFindReplaceController.h"
#include "KQFindWindowRules.h"
#include "MapDialogStrings.h"
#include "MessageBox.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_dlg_find_replace {

using S = EMapDialogString;

// The check boxes by their data fields.
struct SCheck {
    char const* id;
    S text;
    bool (CKQFindDlgData::*get)() const;
    void (CKQFindDlgData::*set)(bool, EValueState);
};
// Each row ties a widget id to its label and to the getter and setter of its data field. The
// constructor and both data transfers loop over this table, so a new option needs one row here and
// a check button with that id in the ui file.
constexpr SCheck kChecks[] = {
    {"topic", S::FindInTopic, &CKQFindDlgData::GetInTopicText, &CKQFindDlgData::SetInTopicText},
    {"notes", S::FindInNotes, &CKQFindDlgData::GetInNotes, &CKQFindDlgData::SetInNotes},
    {"hyperlink", S::FindInHyperlink, &CKQFindDlgData::GetInHyperlink, &CKQFindDlgData::SetInHyperlink},
    {"resources", S::FindInResources, &CKQFindDlgData::GetInResources, &CKQFindDlgData::SetInResources},
    {"all_pages", S::FindAllPages, &CKQFindDlgData::GetAllPages, &CKQFindDlgData::SetAllPages},
    {"visible_topic", S::FindVisibleTopics, &CKQFindDlgData::GetVisibleTopic, &CKQFindDlgData::SetVisibleTopic},
    {"match", S::FindMatchCase, &CKQFindDlgData::GetMatchCase, &CKQFindDlgData::SetMatchCase},
    {"whole", S::FindWholeWords, &CKQFindDlgData::GetFindWhole, &CKQFindDlgData::SetFindWhole},
};

// The one window of the application, for ForgetWindow.
KQDlgFindReplace* g_window = nullptr;

std::string Utf8(S text)
{
    return platform::text::WideToUtf8(MapDialogString(text));
}

constexpr int kInformational = 0x101;

}  // namespace kq_dlg_find_replace

KQDlgFindReplace::KQDlgFindReplace(KQFindReplaceController& controller,
                                   std::function<KQDocumentWindow*()> mainWindow)
    : KQDialogWindow("find-replace.ui"), m_controller(controller), m_mainWindow(std::move(mainWindow))
{
    using namespace kq_dlg_find_replace;
    set_title(Utf8(S::FindTitle));
    set_resizable(true);
    m_find = Part<Gtk::ComboBoxText>("find");
    m_replace = Part<Gtk::ComboBoxText>("replace");
    struct SLabel {
        char const* id;
        S text;
        Gtk::Widget* target;
    };
    for (SLabel const& label : {SLabel{"find_label", S::FindLabel, m_find}, SLabel{"replace_label", S::ReplaceLabel, m_replace}})
        if (auto* widget = Part<Gtk::Label>(label.id)) {
            widget->set_text_with_mnemonic(Utf8(label.text));
            if (label.target != nullptr)
                widget->set_mnemonic_widget(*label.target);
        }
    for (SCheck const& check : kChecks)
        if (auto* box = Part<Gtk::CheckButton>(check.id)) {
            box->set_label(Utf8(check.text));
            box->set_use_underline(true);
        }
    struct SButton {
        char const* id;
        S title;
        std::function<void()> pressed;
    };
    // Connecting copies each function into the signal, so this local array may go when the
    // constructor ends.
    SButton const buttons[] = {
        {"find_next", S::FindNext, [this] { FindNext(false); }},
        {"find_previous", S::FindPrevious, [this] { FindNext(true); }},
        {"replace_one", S::ReplaceOne, [this] { Replace(); }},
        {"replace_all", S::ReplaceAll, [this] { ReplaceAll(); }},
        {"replace_and_find", S::ReplaceAndFind, [this] { ReplaceAndFind(); }},
    };
    for (SButton const& button : buttons)
        if (auto* widget = Part<Gtk::Button>(button.id)) {
            widget->set_label(Utf8(button.title));
            widget->set_use_underline(true);
            widget->signal_clicked().connect(button.pressed);
        }
    // The signal also comes for typing in the entry, so the buttons follow the texts at each
    // keystroke.
    for (Gtk::ComboBoxText* combo : {m_find, m_replace})
        if (combo != nullptr)
            combo->signal_changed().connect([this] { Enable(); });
    auto keys = Gtk::EventControllerKey::create();
    // OnKeyUp works with its own key codes, so the GDK keys are translated first: Return goes in
    // as 36, and a key not named here as 0. The handler listens to releases, and the release of
    // the key that closed a message box can still arrive here, which is why m_msgBoxExit is passed
    // along.
    keys->signal_key_released().connect([this](guint key, guint, Gdk::ModifierType) {
        constexpr int kEscape = 53;
        constexpr int kReturn = 36;
        constexpr int kEnter = 76;
        int const code = key == GDK_KEY_Escape ? kEscape
                         : key == GDK_KEY_Return ? kReturn
                         : key == GDK_KEY_KP_Enter ? kEnter
                                                  : 0;
        switch (find_window::OnKeyUp(code, m_msgBoxExit)) {
        case find_window::KeyAction::kHide:
            set_visible(false);
            break;
        case find_window::KeyAction::kFindNext:
            FindNext(false);
            break;
        case find_window::KeyAction::kNone:
            break;
        }
    });
    add_controller(keys);
    // The property changes on losing the focus too, but only gaining it matters: the user may have
    // gone to another page in the meantime, and UpdateControls prepares the search for it.
    property_is_active().signal_changed().connect([this] {
        if (is_active())
            UpdateControls();
    });
    m_controller.SetDialog(&m_bridge);
    g_window = this;
}

// The controller outlives this window and must not keep pointers into it. The host is withdrawn
// before m_host is destroyed with the members, and the dialog only if it is still this bridge, so
// that one set by others stays.
KQDlgFindReplace::~KQDlgFindReplace()
{
    kq_dlg_find_replace::g_window = nullptr;
    m_controller.SetHost(nullptr);
    if (m_controller.GetDialog() == &m_bridge)
        m_controller.SetDialog(nullptr);
}

int KQDlgFindReplace::GetDlgControllerID() const
{
    return KQFindReplaceController::kDialogID;
}

// Does nothing unless the closing window is the one the search is bound to.
void KQDlgFindReplace::ForgetWindow(KQDocumentWindow* window)
{
    KQDlgFindReplace* find = kq_dlg_find_replace::g_window;
    if (find == nullptr || window == nullptr || find->m_window2Process != window)
        return;
    // The controller lets go of the pages and the host before the host is destroyed. Clearing
    // m_window2Process then makes the next ShowFind build a new host, even for a new window at the
    // same address.
    find->m_controller.PrepareFindReplace(nullptr, nullptr, nullptr);
    find->m_controller.SetHost(nullptr);
    find->m_host.reset();
    find->m_window2Process = nullptr;
    find->Enable();
}

std::wstring KQDlgFindReplace::Text(Gtk::ComboBoxText* combo) const
{
    if (combo == nullptr || combo->get_entry() == nullptr)
        return std::wstring();
    return platform::text::Utf8ToWide(combo->get_entry()->get_text().raw()).value_or(std::wstring());
}

void KQDlgFindReplace::Fill(Gtk::ComboBoxText* combo, bool find)
{
    if (combo == nullptr)
        return;
    combo->remove_all();
    KQTextHistory& history = find ? m_controller.FindHistory() : m_controller.ReplaceHistory();
    for (std::wstring const& text : history.Texts())
        combo->append(platform::text::WideToUtf8(text));
}

std::wstring KQDlgFindReplace::ReadText(Gtk::ComboBoxText* combo, bool find)
{
    std::wstring const text = Text(combo);
    KQTextHistory& history = find ? m_controller.FindHistory() : m_controller.ReplaceHistory();
    // The list is rebuilt only when Add reports true. The text returned was read before that, so
    // the refill cannot alter what is searched for.
    if (history.Add(text)) {
        // The entry keeps its text while the list takes it at the top.
        std::string const shown = combo->get_entry()->get_text();
        Fill(combo, find);
        combo->get_entry()->set_text(shown);
    }
    return text;
}

// A check box absent from the ui file counts as off.
bool KQDlgFindReplace::Check(char const* id) const
{
    auto* box = Part<Gtk::CheckButton>(id);
    return box != nullptr && box->get_active();
}

bool KQDlgFindReplace::DlgData2Controls()
{
    CKQFindDlgData const* data = m_controller.GetFindData();
    if (data == nullptr)
        return false;
    // Text that already agrees is not set again, which would move the cursor and fire the changed
    // signal.
    if (m_find != nullptr && Text(m_find) != data->GetFind())
        m_find->get_entry()->set_text(platform::text::WideToUtf8(data->GetFind()));
    if (m_replace != nullptr && Text(m_replace) != data->GetReplace())
        m_replace->get_entry()->set_text(platform::text::WideToUtf8(data->GetReplace()));
    for (kq_dlg_find_replace::SCheck const& check : kq_dlg_find_replace::kChecks)
        if (auto* box = Part<Gtk::CheckButton>(check.id))
            box->set_active((data->*check.get)());
    // Called explicitly because equal texts above fire no signal, while m_canEnableControls may
    // have changed.
    Enable();
    return true;
}

// Without find data nothing is stored and the answer is false. A missing combo box is stored as
// empty text, a missing check box as false.
bool KQDlgFindReplace::Controls2DlgData()
{
    CKQFindDlgData* data = m_controller.GetFindData();
    if (data == nullptr)
        return false;
    data->SetFind(Text(m_find), eValueStateKeep);
    data->SetReplace(Text(m_replace), eValueStateKeep);
    for (kq_dlg_find_replace::SCheck const& check : kq_dlg_find_replace::kChecks)
        (data->*check.set)(Check(check.id), eValueStateKeep);
    return true;
}

// The decision is made in find_window::Enable from the flag and both texts; here one answer is
// applied to the two search buttons and the other to the three replace buttons.
void KQDlgFindReplace::Enable()
{
    find_window::Enabling const enabling = find_window::Enable(m_canEnableControls, Text(m_find), Text(m_replace));
    for (char const* id : {"find_next", "find_previous"})
        if (auto* button = Part<Gtk::Button>(id))
            button->set_sensitive(enabling.findNext);
    for (char const* id : {"replace_one", "replace_all", "replace_and_find"})
        if (auto* button = Part<Gtk::Button>(id))
            button->set_sensitive(enabling.replace);
}

void KQDlgFindReplace::ShowFind()
{
    KQDocumentWindow* main = m_mainWindow ? m_mainWindow() : nullptr;
    // With no main window the earlier binding stays, and the same window keeps its host.
    if (main != nullptr && main != m_window2Process) {
        // The assignment destroys the previous host, so SetHost must follow at once to replace the
        // controller's pointer to it.
        m_host = std::make_unique<KQDocumentFindHost>(*main, m_paneHooks);
        m_controller.SetHost(m_host.get());
        m_window2Process = main;
    }
    m_msgBoxExit = false;
    // The lists are filled first, so that DlgData2Controls has the last word on the text in the
    // entries.
    Fill(m_find, true);
    Fill(m_replace, false);
    DlgData2Controls();
    // Set for the moment so that the buttons depend on the texts alone; UpdateControls puts the
    // real answer in its place when the window becomes active or a command runs.
    m_canEnableControls = true;
    Enable();
    present();
    if (m_find != nullptr && m_find->get_entry() != nullptr)
        m_find->get_entry()->grab_focus();
}

// Reads the controls; the commands run only while the search has a
// document and a page, in the window they were shown for. A search
// prepared for another page of that window (one the user went to, not one
// the walk moved to) starts again on the page shown.
bool KQDlgFindReplace::UpdateControls()
{
    // The controls are stored even when there is no page, so what the user typed is kept in the
    // data.
    Controls2DlgData();
    // Say the search was prepared on page A and has walked to C. With C shown it carries on, since
    // C is the controller's current page; if the user goes to B, which is neither, it is prepared
    // anew from B.
    CKQVozuDevViewController* page = m_window2Process != nullptr ? m_window2Process->Page() : nullptr;
    // The walk may have moved the window on to a later page itself.
    if (page != nullptr && (!m_controller.IsPrepared() || (page->GetProject() != m_controller.GetProject() &&
                                                           page->GetProject() != m_controller.GetCurrentPage())))
        m_controller.PrepareFindReplace(page, page->GetKQDoc(), page->GetProject());
    m_canEnableControls = m_window2Process != nullptr && m_controller.GetDocument() != nullptr &&
                          m_controller.GetProject() != nullptr;
    Enable();
    return m_canEnableControls;
}

void KQDlgFindReplace::Finished(bool succeeded)
{
    if (!succeeded) {
        // CompleteSearch's answer picks the message: true tells that the search is complete, false
        // that nothing was found.
        bool const found = m_controller.CompleteSearch();
        platform::gtk::RunMessageBox(
            this,
            MapDialogString(found ? EMapDialogString::FindComplete : EMapDialogString::FindNotFound),
            WindowString(EWindowString::AppTitle), kq_dlg_find_replace::kInformational);
        m_msgBoxExit = true;
    }
    // Done after success as well: the dialog comes to the front again with the keyboard in the
    // find field, ready for the next command.
    present();
    if (m_find != nullptr && m_find->get_entry() != nullptr)
        m_find->get_entry()->grab_focus();
}

// UpdateControls has to run first, because the case and whole word options are read from the find
// data, not from the check boxes.
void KQDlgFindReplace::FindNext(bool backward)
{
    if (!UpdateControls())
        return;
    std::wstring const find = ReadText(m_find, true);
    CKQFindDlgData const* data = m_controller.GetFindData();
    Finished(m_controller.OnFind(find, data->GetMatchCase(), data->GetFindWhole(), backward));
}

void KQDlgFindReplace::Replace()
{
    if (!UpdateControls())
        return;
    CKQFindDlgData const* data = m_controller.GetFindData();
    std::wstring const find = ReadText(m_find, true);
    std::wstring const replace = ReadText(m_replace, false);
    Finished(m_controller.OnReplace(find, replace, data->GetMatchCase(), data->GetFindWhole()));
}

// One call does all the replacing, so Finished runs once, and a false result brings a single
// message.
void KQDlgFindReplace::ReplaceAll()
{
    if (!UpdateControls())
        return;
    CKQFindDlgData const* data = m_controller.GetFindData();
    std::wstring const find = ReadText(m_find, true);
    std::wstring const replace = ReadText(m_replace, false);
    Finished(m_controller.OnReplaceAll(find, replace, data->GetMatchCase(), data->GetFindWhole()));
}

void KQDlgFindReplace::ReplaceAndFind()
{
    if (!UpdateControls())
        return;
    // With no match selected the command only finds, so the user sees a match before it is
    // replaced. Pressed again with that match still selected, it replaces it and looks for the
    // next one.
    if (!m_controller.IsMatchSelected()) {
        FindNext(false);
        return;
    }
    CKQFindDlgData const* data = m_controller.GetFindData();
    std::wstring const find = ReadText(m_find, true);
    std::wstring const replace = ReadText(m_replace, false);
    // The result of the replacement is dropped; only the search after it decides whether Finished
    // shows a message, so there is at most one.
    m_controller.OnReplace(find, replace, data->GetMatchCase(), data->GetFindWhole());
    Finished(m_controller.OnFind(find, data->GetMatchCase(), data->GetFindWhole(), false));
}
