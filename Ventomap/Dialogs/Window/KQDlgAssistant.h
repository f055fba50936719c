#pragma once
// The new-map assistant's window (dialog 9) and the templates window
// (dialog 8). No command opens either (their controllers answer success
// at once); they exist with their controllers and follow the assistant's
// steps and the templates outline.

#include <memory>

#include <gtkmm/button.h>
#include <gtkmm/stack.h>
#include <gtkmm/treestore.h>
#include <gtkmm/treeview.h>

#include "KQDialogWindow.h"
#include "KQTreeItem.h"

class KQDlgAssistant : public KQDialogWindow {
public:
    explicit KQDlgAssistant(CQKDialogFactory& factory);

    int GetDlgControllerID() const override;
    int DoModal() override;
    int GetStep() const { return m_step; }
    void OnNext();
    void OnBack();

private:
    void ShowStep(int step);

    Gtk::Stack* m_steps = nullptr;
    Gtk::Button* m_back = nullptr;
    Gtk::Button* m_next = nullptr;
    int m_step = 0;
};

class KQDlgTemplates : public KQDialogWindow {
public:
    explicit KQDlgTemplates(CQKDialogFactory& factory);

    int GetDlgControllerID() const override;
    // Adds the entries under the root again and runs the window.
    int DoModal() override;
    const KQTreeItem& Root() const { return m_root; }

private:
    void Refresh();

    KQTreeItem m_root;
    Gtk::TreeView* m_tree = nullptr;
    Gtk::TreeModelColumn<Glib::ustring> m_name;
    Gtk::TreeModel::ColumnRecord m_columns;
    Glib::RefPtr<Gtk::TreeStore> m_store;
};
