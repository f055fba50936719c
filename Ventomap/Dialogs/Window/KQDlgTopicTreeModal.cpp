/*
 * Lets the user pick one topic from a tree of a document's pages. SetData builds a new outline
 * kernel and one row for each page, so it has to run before DoModal. Deeper rows are made by
 * FillChildren when their parent is opened, by the user or by ShowItem on its way to an ID. OK,
 * Cancel, Escape and an activated row all end in Close, which stores the selected ID and then the
 * result.
 */
#include "KQDlgTopicTreeModal.h"

#include <gtkmm/button.h>
#include <gtkmm/eventcontrollerkey.h>

#include "CKQTopicTreeModalDlgController.h"
#include "CKQTopicTreeModalDlgData.h"
#include "IKQPageDocument.h"
#include "KQOutlineKernel.h"
#include "TaskLinkWindowStrings.h"
#include "Utf16Text.h"

namespace kq_dlg_topic_tree {

// A row not opened yet holds one stand-in child with this ID.
constexpr int kNotFilled = -2;

Glib::ustring Text(ETaskLinkString text)
{
    return platform::text::WideToUtf8(TaskLinkString(text));
}

}  // namespace kq_dlg_topic_tree

KQDlgTopicTreeModal::KQDlgTopicTreeModal(CQKDialogFactory& factory, Gtk::Window& owner)
    : KQDialogWindow("topic-tree.ui"), m_owner(owner)
{
    using kq_dlg_topic_tree::Text;
    set_title(Text(ETaskLinkString::ChooseTopic));
    m_store = Gtk::TreeStore::create(m_columns);
    // The UI file must contain this tree, as it is used directly from here on; the two buttons may
    // be absent.
    m_topicTree = Part<Gtk::TreeView>("topicTree");
    m_topicTree->set_model(m_store);
    m_topicTree->append_column("", m_columns.title);
    m_topicTree->get_selection()->set_mode(Gtk::SelectionMode::SINGLE);
    // This signal comes before GTK opens the row, so the real children are in place in time.
    // Returning false allows the opening; true would forbid it.
    m_topicTree->signal_test_expand_row().connect(
        [this](Gtk::TreeModel::iterator const& row, Gtk::TreeModel::Path const&) {
            FillChildren(row);
            return false;
        },
        false);
    m_topicTree->signal_row_activated().connect(
        [this](Gtk::TreeModel::Path const&, Gtk::TreeViewColumn*) { Close(CKQTopicTreeModalDlgData::kOK); });
    if (auto* ok = Part<Gtk::Button>("ok")) {
        ok->set_label(Text(ETaskLinkString::OK));
        ok->signal_clicked().connect([this] { Close(CKQTopicTreeModalDlgData::kOK); });
    }
    if (auto* cancel = Part<Gtk::Button>("cancel")) {
        cancel->set_label(Text(ETaskLinkString::Cancel));
        cancel->signal_clicked().connect([this] { Close(CKQTopicTreeModalDlgData::kCancel); });
    }
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            // Other keys are passed on by returning false; Escape is used up here.
            if (key != GDK_KEY_Escape)
                return false;
            Close(CKQTopicTreeModalDlgData::kCancel);
            return true;
        },
        false);
    add_controller(keys);
    Bind(factory);
}

KQDlgTopicTreeModal::~KQDlgTopicTreeModal() = default;

int KQDlgTopicTreeModal::GetDlgControllerID() const
{
    return CKQTopicTreeModalDlgController::kDialogID;
}

CKQTopicTreeModalDlgData* KQDlgTopicTreeModal::Data() const
{
    auto* controller = dynamic_cast<CKQTopicTreeModalDlgController*>(Controller());
    return controller != nullptr ? controller->GetTopicTreeData() : nullptr;
}

// The argument is not used: the document comes from the controller, and without one the kernel is
// given null. The old rows are cleared before their kernel is replaced, as their IDs belong to it.
void KQDlgTopicTreeModal::SetData(CQKDlgData* /*data*/)
{
    auto* controller = dynamic_cast<CKQTopicTreeModalDlgController*>(Controller());
    IKQPageDocument* document = controller != nullptr ? controller->GetDocument() : nullptr;
    m_store->clear();
    m_kernel = std::make_unique<KQOutlineKernel>(document != nullptr ? document->GetKernel() : nullptr);
    // Rows are added in the kernel's order, which ShowItem relies on when it uses the steps of a
    // path as row numbers.
    for (int i = 0, n = m_kernel->GetNumberOfChildren(); i < n; ++i)
        if (KQOutlineTreeItem* page = m_kernel->GetChild(i))
            AddRow(m_store->append(), *page);
}

void KQDlgTopicTreeModal::AddRow(Gtk::TreeModel::iterator const& row, KQOutlineTreeItem& item)
{
    (*row)[m_columns.title] = platform::text::WideToUtf8(item.GetValue());
    (*row)[m_columns.id] = item.GetID();
    if (item.IsExpandable() && item.GetNumberOfChildren() > 0)
        (*m_store->append(row->children()))[m_columns.id] = kq_dlg_topic_tree::kNotFilled;
}

// The rows below a row are made when it opens.
void KQDlgTopicTreeModal::FillChildren(Gtk::TreeModel::iterator const& row)
{
    auto children = row->children();
    if (children.empty() || (*children.begin())[m_columns.id] != kq_dlg_topic_tree::kNotFilled || !m_kernel)
        return;
    m_store->erase(children.begin());
    int const id = (*row)[m_columns.id];
    KQOutlineTreeItem* item = m_kernel->FindMade(id);
    if (item == nullptr)
        return;
    for (int i = 0, n = item->GetNumberOfChildren(); i < n; ++i) {
        if (KQOutlineTreeItem* child = item->GetChild(i))
            AddRow(m_store->append(row->children()), *child);
    }
}

// Filling comes first, so that expand_row finds real children; the signal it raises calls
// FillChildren again, which then returns at once. The false opens this row alone and not the ones
// below it.
void KQDlgTopicTreeModal::Expand(Gtk::TreeModel::iterator const& row)
{
    FillChildren(row);
    m_topicTree->expand_row(m_store->get_path(row), false);
}

// Opens the rows above the ID's row and selects it; false when no row has
// the ID.
bool KQDlgTopicTreeModal::ShowItem(int id)
{
    if (!m_kernel)
        return false;
    // Each step is a position among the rows of its level: {1, 0, 3} leads to the second page, its
    // first topic and that topic's fourth child.
    std::vector<int> const path = m_kernel->PathTo(id);
    if (path.empty())
        return false;
    Gtk::TreeModel::iterator row;
    auto rows = m_store->children();
    for (std::size_t step = 0; step < path.size(); ++step) {
        if (step > 0) {
            Expand(row);
            rows = row->children();
        }
        // Rows opened up to this point stay open, although the selection is not changed.
        if (static_cast<std::size_t>(path[step]) >= rows.size())
            return false;
        row = rows[static_cast<unsigned>(path[step])].get_iter();
    }
    Gtk::TreeModel::Path const shown = m_store->get_path(row);
    m_topicTree->get_selection()->unselect_all();
    m_topicTree->set_cursor(shown);
    m_topicTree->scroll_to_row(shown);
    return true;
}

int KQDlgTopicTreeModal::DoModal()
{
    for (auto& page : m_store->children()) {
        Expand(page.get_iter());
        for (auto& first : page.children())
            Expand(first.get_iter());
    }
    CKQTopicTreeModalDlgData* data = Data();
    if (data == nullptr || !ShowItem(data->GetTopicID())) {
        // The keyboard starts above the first row: Down reaches it.
        if (!m_store->children().empty())
            m_topicTree->set_cursor(m_store->get_path(m_store->children().begin()));
        // Setting the cursor also selects the row. The selection is taken away again, so that OK
        // without a choice stores -1.
        m_topicTree->get_selection()->unselect_all();
    }
    BeginSheet(m_owner);
    m_topicTree->grab_focus();
    return CKQTopicTreeModalDlgData::kOpen;
}

// Stores the selected row's ID, or -1 when no row is selected.
bool KQDlgTopicTreeModal::Controls2DlgData()
{
    CKQTopicTreeModalDlgData* data = Data();
    if (data == nullptr)
        return false;
    Gtk::TreeModel::iterator const selected = m_topicTree->get_selection()->get_selected();
    data->SetTopicID(selected ? static_cast<int>((*selected)[m_columns.id]) : -1);
    return true;
}

// The selection is stored on Cancel as well, so the result has to be checked before the topic ID
// is used. It is written last, after the ID is in place and the sheet is closed.
void KQDlgTopicTreeModal::Close(int result)
{
    Controls2DlgData();
    close();
    if (CKQTopicTreeModalDlgData* data = Data())
        data->SetResult(static_cast<CKQTopicTreeModalDlgData::EResult>(result), eValueStateKeep);
}
