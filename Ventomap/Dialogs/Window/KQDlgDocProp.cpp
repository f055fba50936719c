/*
 * Shows a document's properties and print settings as a sheet on the owner window and writes them
 * back on OK. DoModal gives the controller its kernel and target, fills the controls from the data
 * and begins the sheet. OnOK gathers the controls into an SKQDocPropControls, lets the controller
 * read it, inside m_edit if that is set, and applies only when the reading succeeded. The
 * controls' change signals enable the Apply button, so filling them from code has to switch it off
 * again afterwards.
 */
#include "KQDlgDocProp.h"

#include <glibmm/markup.h>
#include <gtkmm/button.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/label.h>
#include <gtkmm/stringlist.h>

#include "AppDialogStrings.h"
#include "CKQDocPropDlgController.h"
#include "CKQDocPropDlgData.h"
#include "KQPrintRun.h"
#include "Utf16Text.h"

namespace kq_dlg_doc_prop {

using S = EAppDialogString;

std::string Utf8(S text)
{
    return platform::text::WideToUtf8(AppDialogString(text));
}

std::string Utf8(const std::wstring& text)
{
    return platform::text::WideToUtf8(text);
}

// Text that cannot be converted becomes an empty string.
std::wstring Wide(const Glib::ustring& text)
{
    return platform::text::Utf8ToWide(text.raw()).value_or(std::wstring());
}

// The order is shared: the labels in the constructor and the text arrays in DlgData2Controls and
// Controls2DlgData use the same index, so a new or moved field must change in all of them. Each
// label's id is the field's plus "_label", as in "email_label".
constexpr const char* kFieldIDs[6] = {"title", "subject", "author", "email", "manager", "company"};

}  // namespace kq_dlg_doc_prop

KQDlgDocProp::KQDlgDocProp(CQKDialogFactory& factory, Gtk::Window& owner, std::function<void()> help)
    : KQDialogWindow("document-properties.ui"), m_owner(owner)
{
    using namespace kq_dlg_doc_prop;
    set_title(Utf8(S::DocPropTitle));
    const S labels[6] = {S::DocPropTitleLabel, S::DocPropSubject, S::DocPropAuthor,
                         S::DocPropEmail,      S::DocPropManager, S::DocPropCompany};
    for (int i = 0; i < 6; ++i) {
        m_fields[i] = Part<Gtk::Entry>(kFieldIDs[i]);
        if (auto* label = Part<Gtk::Label>((std::string(kFieldIDs[i]) + "_label").c_str()))
            label->set_text_with_mnemonic(Utf8(labels[i]));
        // The signal also fires when code sets the text, not only when the user types.
        if (m_fields[i] != nullptr) m_fields[i]->signal_changed().connect([this] { EnableApply(); });
    }
    for (auto [id, text] : {std::pair{"summary_title", S::DocPropSummary}, std::pair{"printing_title", S::DocPropPrinting}})
        if (auto* label = Part<Gtk::Label>(id)) label->set_markup("<b>" + Glib::Markup::escape_text(Utf8(text)) + "</b>");
    if (auto* label = Part<Gtk::Label>("comments_label")) label->set_text(Utf8(S::DocPropComments));
    if (auto* label = Part<Gtk::Label>("margins_label")) label->set_text(Utf8(S::Margins));
    m_comments = Part<Gtk::TextView>("comments");
    if (m_comments != nullptr) m_comments->get_buffer()->signal_changed().connect([this] { EnableApply(); });
    const S sizes[3] = {S::PrintActualSize, S::PrintFitWidth, S::PrintFitPages};
    for (int row = 0; row < 3; ++row) {
        m_size[row] = Part<Gtk::CheckButton>(("size_" + std::to_string(row)).c_str());
        if (m_size[row] == nullptr) continue;
        m_size[row]->set_label(Utf8(sizes[row]));
        // In a radio group one click toggles two buttons, the one going off and the one going on,
        // so OnPrintSize may run twice; it only reads the present state, so that does no harm.
        m_size[row]->signal_toggled().connect([this] { OnPrintSize(); });
    }
    // The list's position is what the data stores as pagesToFit, from 0 to 4: position 3 is the
    // Pages8 entry. Changing the order would change the meaning of stored values.
    m_pages = Part<Gtk::DropDown>("pages");
    if (m_pages != nullptr)
        m_pages->set_model(Gtk::StringList::create(
            {Utf8(S::Pages1), Utf8(S::Pages2), Utf8(S::Pages4), Utf8(S::Pages8), Utf8(S::Pages16)}));
    m_margins = Part<Gtk::Entry>("margins");
    if (m_margins != nullptr) m_margins->signal_changed().connect([this] { EnableApply(); });
    m_printMarks = Part<Gtk::CheckButton>("print_marks");
    m_printBackground = Part<Gtk::CheckButton>("print_background");
    for (auto [check, text] : {std::pair{m_printMarks, S::PrintMarks}, std::pair{m_printBackground, S::PrintBackground}})
        if (check != nullptr) {
            check->set_label(Utf8(text));
            check->set_use_underline(true);
        }
    struct SButton {
        const char* id;
        S title;
        std::function<void()> pressed;
    };
    // The table is local, and connect copies each function out of it. help is moved in and must
    // not be used after this.
    const SButton buttons[] = {
        {"ok", S::OKButton, [this] { OnOK(); }},
        {"apply", S::ApplyButton, [this] { OnOK(); }},
        {"cancel", S::CancelButton, [this] { close(); }},
        {"help", S::HelpButton, std::move(help)},
        {"page_setup", S::PageSetup, [this] { KQPrintRun::PageSetup(this); }},
    };
    for (const SButton& button : buttons) {
        auto* widget = Part<Gtk::Button>(button.id);
        if (widget == nullptr) continue;
        widget->set_label(Utf8(button.title));
        widget->set_use_underline(true);
        // An empty function, as when no help was passed, leaves the button greyed and unconnected;
        // calling it would throw.
        widget->set_sensitive(static_cast<bool>(button.pressed));
        if (button.pressed) widget->signal_clicked().connect(button.pressed);
    }
    if (auto* ok = Part<Gtk::Button>("ok")) set_default_widget(*ok);
    auto keys = Gtk::EventControllerKey::create();
    // Escape closes without storing; the false after the lambda puts it ahead of the default
    // handler, so a focused entry does not come first in this controller.
    keys->signal_key_pressed().connect(
        [this](unsigned key, unsigned, Gdk::ModifierType) {
            if (key != GDK_KEY_Escape) return false;
            close();
            return true;
        },
        false);
    add_controller(keys);
    Bind(factory);
}

int KQDlgDocProp::GetDlgControllerID() const
{
    return CKQDocPropDlgController::kDialogID;
}

CKQDocPropDlgController* KQDlgDocProp::DocPropController() const
{
    // Null without a bound controller or with one of another type; each caller handles that
    // itself.
    return dynamic_cast<CKQDocPropDlgController*>(Controller());
}

int KQDlgDocProp::DoModal()
{
    CKQDocPropDlgController* controller = DocPropController();
    // Without a controller there is nothing to show or store, so the sheet is not begun and the
    // answer is 0.
    if (controller == nullptr) return 0;
    // The order matters: the kernel and the target are set before DlgData2Controls, which refuses
    // to fill anything while the data has no target.
    if (m_pKernel != nullptr) controller->SetKernel(m_pKernel);
    if (controller->GetDocPropData() != nullptr) controller->GetDocPropData()->SetTarget(true);
    DlgData2Controls();
    BeginSheet(m_owner);
    if (m_fields[0] != nullptr) m_fields[0]->grab_focus();
    return 1;
}

bool KQDlgDocProp::DlgData2Controls()
{
    using namespace kq_dlg_doc_prop;
    CKQDocPropDlgController* controller = DocPropController();
    const CKQDocPropDlgData* data = controller != nullptr ? controller->GetDocPropData() : nullptr;
    if (data == nullptr || !data->HasTarget()) return false;
    const SKQDocPropControls shown = controller->ControlsFromData();
    // Pointers into the local copy let one loop fill the six entries; the order is that of
    // kFieldIDs.
    const std::wstring* texts[6] = {&shown.title, &shown.subject, &shown.author,
                                    &shown.email, &shown.manager, &shown.company};
    for (int i = 0; i < 6; ++i)
        if (m_fields[i] != nullptr) m_fields[i]->set_text(Utf8(*texts[i]));
    if (m_comments != nullptr) m_comments->get_buffer()->set_text(Utf8(shown.comments));
    // A size outside 0..2 leaves the radio buttons as they are. Setting one active switches off
    // the others of its group.
    if (shown.printSize >= 0 && shown.printSize < 3 && m_size[shown.printSize] != nullptr)
        m_size[shown.printSize]->set_active(true);
    if (m_pages != nullptr && shown.pagesToFit >= 0 && shown.pagesToFit < 5)
        m_pages->set_selected(static_cast<guint>(shown.pagesToFit));
    if (m_margins != nullptr) m_margins->set_text(Utf8(shown.margins));
    if (m_printMarks != nullptr) m_printMarks->set_active(shown.printMarks);
    if (m_printBackground != nullptr) m_printBackground->set_active(shown.printBackground);
    // Called outright because set_active on a button that is already active sends no signal, and
    // the page list would then keep its old sensitivity.
    OnPrintSize();
    // Has to come last: the setters above and OnPrintSize enable Apply although the user has
    // changed nothing.
    if (auto* apply = Part<Gtk::Button>("apply")) apply->set_sensitive(false);
    return true;
}

bool KQDlgDocProp::Controls2DlgData()
{
    using namespace kq_dlg_doc_prop;
    CKQDocPropDlgController* controller = DocPropController();
    if (controller == nullptr) return false;
    // A control that is not there leaves its member as SKQDocPropControls starts it.
    SKQDocPropControls typed;
    std::wstring* texts[6] = {&typed.title, &typed.subject, &typed.author, &typed.email, &typed.manager, &typed.company};
    for (int i = 0; i < 6; ++i)
        if (m_fields[i] != nullptr) *texts[i] = Wide(m_fields[i]->get_text());
    if (m_comments != nullptr) typed.comments = Wide(m_comments->get_buffer()->get_text());
    // With no button active, printSize keeps its starting value.
    for (int row = 0; row < 3; ++row)
        if (m_size[row] != nullptr && m_size[row]->get_active()) typed.printSize = row;
    // GTK reports "nothing selected" as the largest unsigned value, which must not be cast to a
    // page choice.
    if (m_pages != nullptr && m_pages->get_selected() != GTK_INVALID_LIST_POSITION)
        typed.pagesToFit = static_cast<int>(m_pages->get_selected());
    if (m_margins != nullptr) typed.margins = Wide(m_margins->get_text());
    if (m_printMarks != nullptr) typed.printMarks = m_printMarks->get_active();
    if (m_printBackground != nullptr) typed.printBackground = m_printBackground->get_active();
    // The controller decides whether the values are acceptable; false makes OnOK stop.
    return controller->ReadControls(typed);
}

void KQDlgDocProp::OnOK()
{
    bool read = false;
    // m_edit receives the reading as a function to run. It must run it before returning, since
    // read is a local captured by reference and is tested right after.
    if (m_edit)
        m_edit([this, &read] { read = Controls2DlgData(); });
    else
        read = Controls2DlgData();
    // A refused reading leaves the sheet open with everything typed still in it.
    if (!read) return;
    if (CKQDocPropDlgController* controller = DocPropController()) controller->DoApply();
    if (auto* apply = Part<Gtk::Button>("apply")) apply->set_sensitive(false);
    close();
}

void KQDlgDocProp::OnPrintSize()
{
    // Row 2 is the fit-to-pages size. The other two rows are both passed on as 0, so the
    // controller is asked only about fitting or not fitting.
    bool fit = m_size[2] != nullptr && m_size[2]->get_active();
    if (m_pages != nullptr) m_pages->set_sensitive(CKQDocPropDlgController::IsPageCountEnabled(fit ? 2 : 0));
    EnableApply();
}

void KQDlgDocProp::EnableApply() const
{
    if (auto* apply = Part<Gtk::Button>("apply")) apply->set_sensitive(true);
}
