/*
 * Shows the restorable maps as a list of check boxes and passes the buttons' actions to the
 * controller's data. The constructor fills the widgets of restore.ui and connects them.
 * DlgData2Controls copies the records into m_rows, and Reload draws them. A tick goes straight
 * back into m_rows, which Restore and Delete then act on, and Controls2DlgData returns the
 * records.
 */
#include "KQDlgRestore.h"

#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>

#include "CKQRestoreDlgController.h"
#include "CKQRestoreDlgData.h"
#include "DialogStrings.h"
#include "Utf16Text.h"

namespace kq_dlg_restore {

std::string Utf8(wchar_t const* text)
{
    return platform::text::WideToUtf8(text);
}

}  // namespace kq_dlg_restore

KQDlgRestore::KQDlgRestore(CQKDialogFactory& factory) : KQDialogWindow("restore.ui")
{
    set_title(kq_dlg_restore::Utf8(DialogString(EDialogString::RestoreTitle)));
    if (auto* message = Part<Gtk::Label>("message"))
        message->set_text(kq_dlg_restore::Utf8(DialogString(EDialogString::RestoreMessage)));
    m_list = Part<Gtk::ListBox>("rows");
    struct SButton {
        char const* id;
        EDialogString title;
        std::function<void()> pressed;
    };
    SButton const buttons[] = {
        {"restore", EDialogString::RestoreButton, [this] { OnRestore(); }},
        {"delete", EDialogString::DeleteButton, [this] { OnDelete(); }},
        {"close", EDialogString::CloseButton, [this] { close(); }},
        // The help pages are not built yet.
        {"help", EDialogString::HelpButton, nullptr},
    };
    // A button missing from the ui file is skipped. One with an empty handler stays insensitive
    // and unconnected.
    for (SButton const& button : buttons) {
        auto* widget = Part<Gtk::Button>(button.id);
        if (widget == nullptr)
            continue;
        // Alt and the underlined letter press the button.
        widget->set_label(kq_dlg_restore::Utf8(DialogString(button.title)));
        widget->set_use_underline(true);
        widget->set_sensitive(static_cast<bool>(button.pressed));
        if (button.pressed)
            widget->signal_clicked().connect(button.pressed);
    }
    Bind(factory);
}

int KQDlgRestore::GetDlgControllerID() const
{
    return CKQRestoreDlgController::kDialogID;
}

int KQDlgRestore::DoModal()
{
    RunModal();
    return 1;
}

CKQRestoreDlgData* KQDlgRestore::Data() const
{
    // Null when no controller is bound or it is of another type, so callers test the result.
    auto* controller = dynamic_cast<CKQRestoreDlgController*>(Controller());
    return controller != nullptr ? controller->GetRestoreData() : nullptr;
}

bool KQDlgRestore::DlgData2Controls()
{
    CKQRestoreDlgData const* data = Data();
    if (data == nullptr || !data->HasTarget())
        return false;
    m_rows.Fill(data->GetDocRestoreInfo());
    Reload();
    return true;
}

bool KQDlgRestore::Controls2DlgData()
{
    CKQRestoreDlgData* data = Data();
    if (data == nullptr)
        return false;
    data->SetDocRestoreInfo(m_rows.Records());
    return true;
}

void KQDlgRestore::Reload()
{
    if (m_list == nullptr)
        return;
    // Removing row 0 moves the next one up, so the loop ends when the list is empty.
    while (Gtk::Widget* row = m_list->get_row_at_index(0))
        m_list->remove(*row);
    std::vector<CKQRestoreRows::SRow> const& rows = m_rows.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* check = Gtk::make_managed<Gtk::CheckButton>(platform::text::WideToUtf8(rows[i].name));
        check->set_active(rows[i].checked);
        // Connected after set_active, so the initial state is not reported back. The handler holds
        // a row index, so a change to the rows in m_rows needs a Reload.
        check->signal_toggled().connect([this, i, check] { m_rows.SetChecked(i, check->get_active()); });
        m_list->append(*check);
    }
}

void KQDlgRestore::OnRestore()
{
    CKQRestoreDlgData* data = Data();
    if (data != nullptr && m_rows.PressRestore(*data))
        close();
}

void KQDlgRestore::OnDelete()
{
    CKQRestoreDlgData* data = Data();
    if (data == nullptr)
        return;
    // If the window stays open, the list is rebuilt so that the check boxes and their indices
    // match m_rows again.
    if (m_rows.PressDelete(*data))
        close();
    else
        Reload();
}
