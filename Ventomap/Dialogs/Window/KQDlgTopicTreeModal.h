#pragma once
// The topic chooser (dialog 31) as a sheet over a document window: an
// outline of the document's pages, each with its topics, whose rows are
// made as they are opened. OK (or a row activated) takes the selected row,
// Cancel (or Escape) leaves the link as it was.

#include <gtkmm/treestore.h>
#include <gtkmm/treeview.h>

#include <memory>

#include "KQDialogWindow.h"

class CKQTopicTreeModalDlgData;
class KQOutlineKernel;
class KQOutlineTreeItem;

class KQDlgTopicTreeModal : public KQDialogWindow {
public:
    // owner: the document window the sheet shows over.
    KQDlgTopicTreeModal(CQKDialogFactory& factory, Gtk::Window& owner);
    ~KQDlgTopicTreeModal() override;

    int GetDlgControllerID() const override;
    // Opens the pages and their first level, shows the data's row and
    // shows the sheet; answers 4 while it is up.
    int DoModal() override;
    // A new outline over the controller's document.
    void SetData(CQKDlgData* data) override;
    bool Controls2DlgData() override;
    void EnableControls(bool) override {}

private:
    class Columns : public Gtk::TreeModelColumnRecord {
    public:
        Columns()
        {
            add(title);
            add(id);
        }
        Gtk::TreeModelColumn<Glib::ustring> title;
        Gtk::TreeModelColumn<int> id;
    };

    CKQTopicTreeModalDlgData* Data() const;
    void AddRow(Gtk::TreeModel::iterator const& row, KQOutlineTreeItem& item);
    void FillChildren(Gtk::TreeModel::iterator const& row);
    void Expand(Gtk::TreeModel::iterator const& row);
    bool ShowItem(int id);
    void Close(int result);

    Gtk::Window& m_owner;
    Columns m_columns;
    Glib::RefPtr<Gtk::TreeStore> m_store;
    Gtk::TreeView* m_topicTree = nullptr;
    std::unique_ptr<KQOutlineKernel> m_kernel;
};
