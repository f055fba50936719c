/*
 * Shows a sheet in which the user chooses how topics are sorted, and copies the choices between
 * its controls and the dialog data. DoModal fills the controls and returns while the sheet is
 * still up; the outcome comes later, as the result that OnOK or OnCancel writes into the data. The
 * number in a radio button's id is its place in the member array and the value written to the
 * data, so the tables in the constructor must keep their order.
 */
#include "KQDlgSortTopic.h"

#include <string>

#include <glibmm/markup.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "CKQSortDlgController.h"
#include "CKQSortDlgData.h"
#include "KQSortSheetRules.h"
#include "MapDialogStrings.h"
#include "Utf16Text.h"

namespace kq_dlg_sort_topic {

std::string Utf8(EMapDialogString text)
{
    return platform::text::WideToUtf8(MapDialogString(text));
}

// The checked choice of a group; 0 when none is.
template <std::size_t N>
int Checked(Gtk::CheckButton* const (&choices)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (choices[i] != nullptr && choices[i]->get_active())
            return static_cast<int>(i);
    return 0;
}

// An index outside the group changes nothing: for the three depths, -1 or 3 leaves the present
// choice.
template <std::size_t N>
void Check(Gtk::CheckButton* const (&choices)[N], int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < N && choices[index] != nullptr)
        choices[index]->set_active(true);
}

}  // namespace kq_dlg_sort_topic

KQDlgSortTopic::KQDlgSortTopic(CQKDialogFactory& factory, Gtk::Window& owner, std::function<void()> help)
    : KQDialogWindow("sort-topics.ui"), m_owner(owner)
{
    using kq_dlg_sort_topic::Utf8;
    using S = EMapDialogString;
    set_title(Utf8(S::SortTitle));
    struct Label {
        char const* id;
        S text;
    };
    for (Label const& label : {Label{"sort_by_title", S::SortBy}, Label{"depth_title", S::SortDepth},
                               Label{"order_title", S::SortOrder}})
        if (auto* widget = Part<Gtk::Label>(label.id))
            widget->set_markup("<b>" + Glib::Markup::escape_text(Utf8(label.text)) + "</b>");
    // The sort keys by the matrix's cells: the key's number is its place
    // in the table of cells.
    S const keys[] = {S::SortAlphanumeric, S::SortAlphabetic, S::SortCompletion, S::SortPriority};
    S const depths[] = {S::SortOneLevel, S::SortAllLevels, S::SortLevels};
    S const orders[] = {S::SortAscending, S::SortDescending};
    // The pointer is taken by reference so that the member array itself is filled: key 2 looks up
    // sort_2, stores it in m_sortBy[2] and labels it with the completion text.
    auto bind = [this](Gtk::CheckButton*& button, std::string const& id, S text) {
        button = Part<Gtk::CheckButton>(id.c_str());
        if (button != nullptr) {
            button->set_label(Utf8(text));
            button->set_use_underline(true);
        }
    };
    for (int key = 0; key < 4; ++key)
        bind(m_sortBy[key], "sort_" + std::to_string(key), keys[key]);
    for (int depth = 0; depth < 3; ++depth)
        bind(m_depth[depth], "depth_" + std::to_string(depth), depths[depth]);
    for (int order = 0; order < 2; ++order)
        bind(m_order[order], "order_" + std::to_string(order), orders[order]);
    m_level = Part<Gtk::SpinButton>("level");
    // A change of depth toggles two buttons and so calls OnDepth twice. It reads the state afresh
    // each time, and the last call settles the level field.
    for (Gtk::CheckButton* depth : m_depth)
        if (depth != nullptr)
            depth->signal_toggled().connect([this] { OnDepth(); });
    struct SButton {
        char const* id;
        S title;
        std::function<void()> pressed;
    };
    // An empty help function stays empty in this table. The loop then greys its button out and
    // connects nothing, since calling an empty std::function would throw.
    SButton const buttons[] = {
        {"ok", S::OKButton, [this] { OnOK(); }},
        {"cancel", S::CancelButton, [this] { OnCancel(); }},
        {"help", S::HelpButton, std::move(help)},
    };
    for (SButton const& button : buttons) {
        auto* widget = Part<Gtk::Button>(button.id);
        if (widget == nullptr)
            continue;
        widget->set_label(Utf8(button.title));
        widget->set_use_underline(true);
        widget->set_sensitive(static_cast<bool>(button.pressed));
        if (button.pressed)
            widget->signal_clicked().connect(button.pressed);
    }
    // The default widget is the one Enter activates.
    if (auto* ok = Part<Gtk::Button>("ok"))
        set_default_widget(*ok);
    if (m_level != nullptr)
        m_level->set_value(0);
    OnDepth();
    Bind(factory);
}

int KQDlgSortTopic::GetDlgControllerID() const
{
    return CKQSortDlgController::kDialogID;
}

// Null when there is no controller, it is of another type, or it has no sort data.
CKQSortDlgData* KQDlgSortTopic::Data() const
{
    auto* controller = dynamic_cast<CKQSortDlgController*>(Controller());
    return controller != nullptr ? controller->GetSortData() : nullptr;
}

int KQDlgSortTopic::DoModal()
{
    // The result is put back to kOpen first, so that one left from an earlier showing is not taken
    // for this one's answer. The target is set before the filling, because DlgData2Controls
    // refuses data without one.
    if (CKQSortDlgData* data = Data()) {
        data->SetDialogResult(CKQSortDlgData::kOpen, eValueStateKeep);
        data->SetTarget(true);
    }
    DlgData2Controls();
    BeginSheet(m_owner);
    if (auto* ok = Part<Gtk::Button>("ok"))
        ok->grab_focus();
    return CKQSortDlgData::kOpen;
}

bool KQDlgSortTopic::DlgData2Controls()
{
    CKQSortDlgData const* data = Data();
    if (data == nullptr || !data->HasTarget())
        return false;
    if (m_level != nullptr)
        m_level->set_value(data->GetLevel());
    // The stored key is turned into a matrix cell and back into a key, and that key picks the
    // button; Check ignores it outside 0 to 3.
    sort_sheet::Cell const cell = sort_sheet::CellOfSortBy(data->GetSortBy());
    kq_dlg_sort_topic::Check(m_sortBy, sort_sheet::SortByOfCell(cell));
    kq_dlg_sort_topic::Check(m_depth, data->GetDepth());
    kq_dlg_sort_topic::Check(m_order, data->GetOrder());
    // Checking a button that is already checked raises no signal, so the level field is brought
    // into line directly.
    OnDepth();
    return true;
}

bool KQDlgSortTopic::Controls2DlgData()
{
    CKQSortDlgData* data = Data();
    if (data == nullptr)
        return false;
    data->SetSortBy(kq_dlg_sort_topic::Checked(m_sortBy));
    data->SetDepth(kq_dlg_sort_topic::Checked(m_depth));
    if (m_level != nullptr) {
        // Commits a number that was typed but not yet confirmed, so that the text read next is
        // what the spin button has settled on. Text that does not convert is passed on as empty.
        m_level->update();
        data->SetLevel(sort_sheet::LevelOfText(platform::text::Utf8ToWide(m_level->get_text().raw()).value_or(L"")));
    }
    data->SetOrder(kq_dlg_sort_topic::Checked(m_order));
    return true;
}

void KQDlgSortTopic::OnDepth()
{
    if (m_level != nullptr)
        m_level->set_sensitive(sort_sheet::LevelControlsEnabled(kq_dlg_sort_topic::Checked(m_depth)));
}

// The choices must be in the data before kOK is written, because that result announces them as
// ready.
void KQDlgSortTopic::OnOK()
{
    Controls2DlgData();
    // Hidden first: the sort lays the page out under the window's eyes.
    close();
    if (CKQSortDlgData* data = Data())
        data->SetDialogResult(CKQSortDlgData::kOK, eValueStateKeep);
}

// The controls are not read here, so the data keeps the choices it had when the sheet opened.
void KQDlgSortTopic::OnCancel()
{
    if (CKQSortDlgData* data = Data())
        data->SetDialogResult(CKQSortDlgData::kCancel, eValueStateKeep);
    close();
}
