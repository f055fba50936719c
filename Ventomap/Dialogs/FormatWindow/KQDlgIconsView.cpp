/*
 * Shows a symbol set as a grid and keeps grid and pop-up in step with the icon data of the
 * dialog's controller. SetData lets m_fill decide whether the grid must be rebuilt, then marks the
 * selected symbols. A click travels through m_listener to OnGridNotify and on to the controller,
 * while a newly chosen set goes through Controls2DlgData into the data. The listener is switched
 * off while code changes the grid, and m_bLoading is set while it changes the pop-up, so neither
 * change is taken for the user's.
 */
#include "KQDlgIconsView.h"

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/stringlist.h>

#include <algorithm>

#include "CKQIconViewDlgController.h"
#include "CKQIconViewDlgData.h"
#include "CQKImageListNotificationMessage.h"
#include "CQKWindowDialog.h"
#include "CVJImageListControl.h"
#include "ClipboardFormats.h"
#include "ESymbolSetStyle.h"
#include "FormatWindowStrings.h"
#include "KQFormatPaneResources.h"
#include "Utf16Text.h"

namespace icons_pane {

constexpr double kPictureSize = 16.0;
constexpr double kPictureMargin = 4.0;
// Room for the hundred symbols of a set in the inspector's width.
constexpr int kGridHeight = 240;

// The pop-up's items, in set order.
constexpr EFormatString kSetNames[] = {EFormatString::SymbolSetModern, EFormatString::SymbolSetClassic};
// The pop-up's position is used directly as the set number, so a change of these values must stop
// the build.
static_assert(eSymbolSetModern == 0 && eSymbolSetClassic == 1);

Glib::ustring Text(EFormatString text)
{
    return platform::text::WideToUtf8(FormatString(text));
}

}  // namespace icons_pane

QKLong KQDlgIconsView::GridListener::OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n)
{
    return m_window.OnGridNotify(n);
}

KQDlgIconsView::KQDlgIconsView(CQKDialogFactory& factory)
    : m_builder(kq_format_pane_resources::Load("symbols.ui"))
{
    using namespace icons_pane;
    m_content = m_builder->get_widget<Gtk::Widget>("content");
    m_sets = m_builder->get_widget<Gtk::DropDown>("sets");
    auto names = Gtk::StringList::create({});
    for (EFormatString name : kSetNames)
        names->append(Text(name));
    m_sets->set_model(names);
    m_sets->set_name("symbolSets");
    if (auto* label = m_builder->get_widget<Gtk::Label>("setLabel")) {
        label->set_text_with_mnemonic(Text(EFormatString::SymbolSet));
        label->set_mnemonic_widget(*m_sets);
    }

    m_grid = std::make_unique<CVJImageListControl>(&m_view);
    CVJImageListControl& grid = *m_grid;
    grid.SetRightClickDisabled(true);
    grid.SetImageList(&m_emptyList);
    grid.m_ImageSize = TQKSize<double>(kPictureSize, kPictureSize);
    grid.m_nDirection = 1;
    grid.m_Margin = TQKSize<double>(0.0, 0.0);
    grid.m_ImageMargin = TQKSize<double>(kPictureMargin, kPictureMargin);
    grid.m_Spacing = TQKSize<double>(0.0, 0.0);
    grid.m_bMultiSelect = true;
    grid.m_bShowCaptions = false;
    grid.m_bHighlight = true;
    grid.AddListener(&m_listener);
    m_view.AddContent(&grid);
    m_view.set_name("symbolGrid");
    m_view.set_focusable(true);
    m_view.set_size_request(-1, kGridHeight);
    m_view.set_hexpand(true);
    m_view.set_vexpand(true);
    if (auto* box = m_builder->get_widget<Gtk::Box>("gridBox"))
        box->append(m_view);

    // Connected only after the model is set, because a drop-down given a model changes its
    // selection by itself.
    m_sets->property_selected().signal_changed().connect([this] { OnSetChosen(); });
    m_bridge = std::make_unique<CQKWindowDialog>(*this, factory);
    m_bridge->DlgData2Controls();
}

KQDlgIconsView::~KQDlgIconsView()
{
    // The bridge goes first, so nothing refills the grid while it is taken apart. The listener and
    // the view must be detached before the grid is freed: m_listener is declared after m_grid and
    // would otherwise be destroyed while still registered.
    m_bridge.reset();
    m_grid->RemoveListener(&m_listener);
    m_view.RemoveContent(m_grid.get());
    m_view.StopDrawing();
    m_grid.reset();
}

CKQIconViewDlgController* KQDlgIconsView::Controller() const
{
    return m_bridge ? dynamic_cast<CKQIconViewDlgController*>(m_bridge->GetController()) : nullptr;
}

CKQIconViewDlgData* KQDlgIconsView::Data() const
{
    CKQIconViewDlgController* controller = Controller();
    return controller != nullptr ? controller->GetIconData() : nullptr;
}

// The set chosen differs from the one shown: the data takes it, and the
// controller changes the application's set.
void KQDlgIconsView::OnSetChosen()
{
    if (m_bLoading)
        return;
    guint const chosen = m_sets->get_selected();
    if (chosen == GTK_INVALID_LIST_POSITION || static_cast<int>(chosen) == m_fill.ShownSet())
        return;
    Controls2DlgData();
}

bool KQDlgIconsView::Controls2DlgData()
{
    CKQIconViewDlgData* data = Data();
    guint const chosen = m_sets->get_selected();
    if (data == nullptr || chosen == GTK_INVALID_LIST_POSITION)
        return true;
    // The choice is recorded before the data changes, so a refill set off by SetIconStyle would
    // already find it.
    m_fill.UserChose(static_cast<int>(chosen));
    data->SetIconStyle(static_cast<int>(chosen), eValueStateKeep);
    return true;
}

void KQDlgIconsView::EnableControls(bool enable)
{
    m_content->set_sensitive(enable);
}

void KQDlgIconsView::SetData(CQKDlgData* plain)
{
    auto* data = dynamic_cast<CKQIconViewDlgData*>(plain);
    // Rebuild uses the controller without a test, so it is checked here.
    if (data == nullptr || Controller() == nullptr)
        return;
    // An unchanged set needs only its selection renewed, which spares reloading the pictures.
    bool const rebuild = m_fill.Fill(data->GetIconStyle(), m_grid->GetCount() > 0);
    if (rebuild)
        Rebuild(*data);
    ShowSelection(*data);
    if (rebuild)
        m_grid->Invalidate();
}

void KQDlgIconsView::Rebuild(CKQIconViewDlgData const& data)
{
    m_bLoading = true;
    // A negative style shows as the first set.
    m_sets->set_selected(static_cast<guint>(std::max(data.GetIconStyle(), 0)));
    m_bLoading = false;
    CVJImageList* list = Controller()->GetImageList();
    if (list == nullptr)
        return;
    // The earlier state is saved and put back, not simply switched on: during a click OnGridNotify
    // has already silenced the listener, and a refresh from there must leave it so.
    bool const hearing = m_listener.IsEnabled();
    m_listener.SetEnabled(false);
    m_grid->LoadFromImageList(list);
    std::vector<std::wstring> const& names = data.GetIconsTextNotes();
    // Stops at the shorter of the two, so 100 symbols with 90 names leave the last ten captions
    // alone.
    for (int item = 0; item < m_grid->GetCount() && item < static_cast<int>(names.size()); ++item)
        m_grid->GetItem(item)->m_strCaption = names[static_cast<std::size_t>(item)];
    m_listener.SetEnabled(hearing);
}

void KQDlgIconsView::ShowSelection(CKQIconViewDlgData const& data)
{
    bool const hearing = m_listener.IsEnabled();
    m_listener.SetEnabled(false);
    // Toggling selects a symbol only if it starts out unselected, so the grid is cleared first.
    m_grid->DeselectAll();
    for (int symbol : data.GetSelectedIcons())
        m_grid->ToggleItem(symbol);
    m_grid->Invalidate();
    m_listener.SetEnabled(hearing);
}

// Returns 1 for a message handled here and 0 for everything else, including when no controller is
// bound.
QKLong KQDlgIconsView::OnGridNotify(CQKNotification* n)
{
    auto* message = QKRttiCast<CQKImageListNotificationMessage>(n);
    CKQIconViewDlgController* controller = Controller();
    if (message == nullptr || controller == nullptr)
        return 0;
    switch (message->GetID()) {
    case CVJImageListControl::kLeftClicked: {
        int const item = static_cast<int>(message->GetFirst());
        // The controller may change the selection while it handles the click; the grid's notices
        // of that must not come back here as new input.
        bool const hearing = m_listener.IsEnabled();
        m_listener.SetEnabled(false);
        controller->OnGridClick(item);
        m_listener.SetEnabled(hearing);
        return 1;
    }
    case CVJImageListControl::kDragOut:
        // The drag carries the symbol's number (the item's image ID) in the
        // map's symbol format.
        message->SetSecond(static_cast<QKParam>(cbdf_id_CBF_KQ_QSYMBOL));
        return 1;
    default:
        return 0;
    }
}
