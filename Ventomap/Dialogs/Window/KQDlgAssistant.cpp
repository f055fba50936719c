/*
 * Runs two windows: a stack of numbered steps with Back and Next, and a tree of template entries.
 * In the first, every move goes through ShowStep, which keeps m_step, the visible page, the button
 * states and the titles in agreement with what kq_assistant answers for that step. In the second,
 * the outline under m_root is the source, and the tree store is a copy rebuilt from it by Refresh.
 */
#include "KQDlgAssistant.h"

#include "AppDialogStrings.h"
#include "CKQAssistantDlgController.h"
#include "KQAssistantSteps.h"
#include "Utf16Text.h"

namespace kq_dlg_assistant {

std::string Utf8(EAppDialogString text)
{
    return platform::text::WideToUtf8(AppDialogString(text));
}

// Copies the item's children, not the item itself, below rows and calls itself for each child, so
// the store gets the outline's nesting and order. An item without children ends the recursion.
void AddRows(Gtk::TreeStore& store, const Gtk::TreeModelColumn<Glib::ustring>& name, const KQTreeItem& item,
             const Gtk::TreeModel::Children& rows)
{
    for (std::size_t i = 0; i < item.NumberOfChildren(); ++i) {
        const KQTreeItem& child = item.ChildAt(i);
        Gtk::TreeRow row = *store.append(rows);
        row[name] = platform::text::WideToUtf8(child.GetName());
        AddRows(store, name, child, row.children());
    }
}

}  // namespace kq_dlg_assistant

KQDlgAssistant::KQDlgAssistant(CQKDialogFactory& factory) : KQDialogWindow("assistant.ui")
{
    m_steps = Part<Gtk::Stack>("steps");
    m_back = Part<Gtk::Button>("back");
    m_next = Part<Gtk::Button>("next");
    if (m_back != nullptr) {
        m_back->set_label(kq_dlg_assistant::Utf8(EAppDialogString::AssistantBack));
        m_back->signal_clicked().connect([this] { OnBack(); });
    }
    if (m_next != nullptr) m_next->signal_clicked().connect([this] { OnNext(); });
    if (auto* cancel = Part<Gtk::Button>("cancel")) {
        cancel->set_label(kq_dlg_assistant::Utf8(EAppDialogString::CancelButton));
        cancel->signal_clicked().connect([this] { close(); });
    }
    for (int step = 0; step < kq_assistant::kStepCount; ++step)
        if (auto* cell = Part<Gtk::Button>(("strip_" + std::to_string(step)).c_str())) {
            // Steps count from 0 but are shown from 1: the cell "strip_0" reads "1" and opens step
            // 0.
            cell->set_label(std::to_string(step + 1));
            cell->signal_clicked().connect([this, step] { ShowStep(step); });
        }
    set_modal(true);
    ShowStep(0);
    Bind(factory);
}

int KQDlgAssistant::GetDlgControllerID() const
{
    return CKQAssistantDlgController::kDialogID;
}

int KQDlgAssistant::DoModal()
{
    // The window object can be run again, so each run goes back to the first step.
    ShowStep(0);
    RunModal();
    return 1;
}

void KQDlgAssistant::OnNext()
{
    // NextFrom decides where the steps end. Without its Close answer on the last step, m_step
    // would run past the stack's pages.
    if (kq_assistant::NextFrom(m_step) == kq_assistant::ENext::Close) {
        close();
        return;
    }
    ShowStep(m_step + 1);
}

void KQDlgAssistant::OnBack()
{
    // On step 0 this does nothing, so m_step cannot become negative.
    if (m_step > 0) ShowStep(m_step - 1);
}

// Takes the step as given, so callers keep it from 0 to kStepCount - 1. The stack's pages are
// named by the bare number: step 2 shows the child "2".
void KQDlgAssistant::ShowStep(int step)
{
    m_step = step;
    const kq_assistant::SStepLook look = kq_assistant::LookOf(step);
    if (m_steps != nullptr) m_steps->set_visible_child(std::to_string(step));
    if (m_back != nullptr) m_back->set_sensitive(look.backEnabled);
    if (m_next != nullptr) m_next->set_label(platform::text::WideToUtf8(look.nextTitle));
    set_title(platform::text::WideToUtf8(look.title));
}

KQDlgTemplates::KQDlgTemplates(CQKDialogFactory& factory)
    : KQDialogWindow("templates.ui"), m_root(AppDialogString(EAppDialogString::TemplatesRoot), nullptr)
{
    set_title(kq_dlg_assistant::Utf8(EAppDialogString::TemplatesTitle));
    // The column has to be in the record before the store is created, because the store takes its
    // layout from the record at that moment.
    m_columns.add(m_name);
    m_store = Gtk::TreeStore::create(m_columns);
    m_tree = Part<Gtk::TreeView>("tree");
    if (m_tree != nullptr) {
        m_tree->set_model(m_store);
        m_tree->append_column("", m_name);
    }
    struct SButton {
        const char* id;
        EAppDialogString title;
        bool closes;
    };
    for (const SButton& button : {SButton{"new", EAppDialogString::TemplatesNew, false},
                                  SButton{"cancel", EAppDialogString::CancelButton, true},
                                  SButton{"ok", EAppDialogString::OKButton, true}})
        if (auto* widget = Part<Gtk::Button>(button.id)) {
            widget->set_label(kq_dlg_assistant::Utf8(button.title));
            widget->set_use_underline(true);
            if (button.closes) widget->signal_clicked().connect([this] { close(); });
        }
    set_modal(true);
    Bind(factory);
}

int KQDlgTemplates::GetDlgControllerID() const
{
    return CKQTemplateDlgController::kDialogID;
}

int KQDlgTemplates::DoModal()
{
    kq_assistant::AddTemplateEntries(m_root);
    Refresh();
    RunModal();
    return 1;
}

void KQDlgTemplates::Refresh()
{
    // Clearing first keeps a second run from listing the root twice.
    m_store->clear();
    Gtk::TreeRow top = *m_store->append();
    top[m_name] = platform::text::WideToUtf8(m_root.GetName());
    kq_dlg_assistant::AddRows(*m_store, m_name, m_root, top.children());
    // expand_all opens only rows that exist, so it comes after the store is filled.
    if (m_tree != nullptr) m_tree->expand_all();
}
