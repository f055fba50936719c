// The document window's side of topic links: its own dialogs, where the
// hyperlink dialog finds the topic chooser, and the showing of a linked
// topic, on whichever page it lies.

#include "KQDocumentWindow.h"

#include <vector>

#include "CKQDocument.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQBranchPos.h"
#include "KQBranchManager.h"
#include "KQDocumentWindowDialogs.h"
#include "KQPlatformDocument.h"
#include "KQTopicReveal.h"
#include "QKDDrawing.h"

namespace kq_document_window_links {

// The page's tree item of the task ID; the page's root for its own task.
IKJTreeItem* ItemOf(IKJProject* page, int taskID)
{
    // A null page or a missing item manager falls through as null and ends in the return below.
    IKJTreeItemManager* items = page != nullptr ? page->GetTreeItemManager() : nullptr;
    IKJTreeItem* root = items != nullptr ? items->GetRoot() : nullptr;
    if (root == nullptr)
        return nullptr;
    if (IKJTask* own = page->AsTask(); own != nullptr && static_cast<int>(own->GetID()) == taskID)
        return root;
    // Walks the tree depth first with its own stack instead of recursion.
    std::vector<IKJTreeItem*> pending{root};
    while (!pending.empty()) {
        IKJTreeItem* item = pending.back();
        pending.pop_back();
        if (item == nullptr)
            continue;
        // The root is left out because its ID was settled above through the page's own task.
        if (IKJTask* task = item->AsTask(); task != nullptr && item != root && static_cast<int>(task->GetID()) == taskID)
            return item;
        // Pushed last to first so that the first child is popped first: for children A, B, C the
        // stack gets C, B, A, and A with its whole subtree is searched before B.
        for (int n = item->GetSubTreeItemCount() - 1; n >= 0; --n)
            pending.push_back(item->GetSubTreeItem(n));
    }
    return nullptr;
}

}  // namespace kq_document_window_links

// Created on the first request and kept by the window, so later calls return the same factory.
CQKDialogFactory& KQDocumentWindow::DialogFactory()
{
    if (!m_windowDialogs)
        m_windowDialogs = std::make_unique<KQDocumentWindowDialogs>(*this);
    return *m_windowDialogs;
}

// True means the topic was found, even if it could not be selected on the map; false means that no
// page holds it. Pages are searched in order and the first match wins.
bool KQDocumentWindow::ShowLinkedTopic(int taskID)
{
    CKQDocument& document = m_document.Document();
    for (int index = 0; index < document.GetPageCount(); ++index) {
        IKJProject* project = document.GetPage(index);
        IKJTreeItem* item = kq_document_window_links::ItemOf(project, taskID);
        if (item == nullptr)
            continue;
        ActivatePage(index);
        present();
        // Read only after ActivatePage, so that it is the controller of the page just activated.
        CKQVozuDevViewController* page = m_page;
        // An item without a parent is the page's root: activating the page is enough, and nothing
        // is selected or scrolled to.
        if (page == nullptr || item->GetParent() == nullptr)
            return true;
        // Done before the position and drawing are looked up, so that both are taken from the map
        // as it stands after the reveal.
        KQTopicReveal::Reveal(*page, item->AsTask());
        CKQBranchManager* branches = page->GetBranchManager();
        IKQBranchPos* position = branches != nullptr ? branches->GetBranchPos(item) : nullptr;
        auto* drawing = position != nullptr ? dynamic_cast<CQKDDrawing*>(page->GetTopicDrawing(position)) : nullptr;
        CKQVozuDevDrawManager* map = page->GetVozuDevDrawManager();
        if (map == nullptr || drawing == nullptr)
            return true;
        // Cleared first so that the linked topic does not join an earlier selection.
        map->ClearSelection();
        map->SelectDrawing(drawing);
        map->iScrollToDrawing(drawing, false, false);
        page->SelectAppropriateGridRows();
        page->DoChangeSelection(false);
        // The commands follow the new selection.
        if (m_hooks.changed)
            m_hooks.changed();
        return true;
    }
    return false;
}
