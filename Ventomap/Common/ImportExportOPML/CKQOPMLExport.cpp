/*
 * Copies the topics of a page into the outline tree. AddPage walks the items with its own stack,
 * pairing each with the index of its record, and FillOutline fills the new record from the item's
 * task. The page's root stands for the body and gets no outline itself, which lets several pages
 * be added to one tree.
 */
#include "CKQOPMLExport.h"

#include <utility>
#include <vector>

#include "CKQOPMLTree.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "KQOPMLLinkText.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"

void CKQOPMLExport::AddPage(IKJProject* page, CKQOPMLTree& tree)
{
    IKJTreeItemManager* items = page != nullptr ? page->GetTreeItemManager() : nullptr;
    IKJTreeItem* root = items != nullptr ? items->GetRoot() : nullptr;
    if (root == nullptr)
        return;
    std::vector<std::pair<IKJTreeItem*, std::size_t>> pending = {{root, CKQOPMLTree::kBody}};
    while (!pending.empty()) {
        // Copied out before pop_back, which destroys the entry.
        auto const [item, record] = pending.back();
        pending.pop_back();
        int const count = item->GetSubTreeItemCount();
        for (int n = 0; n < count; ++n) {
            IKJTreeItem* child = item->GetSubTreeItem(n);
            if (child == nullptr)
                continue;
            // All children of an item are added in one go, so siblings keep their order although
            // the stack takes the last one first. The index is kept rather than a reference,
            // because a later Add may move the records.
            std::size_t const index = tree.Add(record);
            FillOutline(child, tree[index]);
            pending.emplace_back(child, index);
        }
    }
}

void CKQOPMLExport::FillOutline(IKJTreeItem* item, SKQOPMLOutline& outline)
{
    IKJTask* task = item->AsTask();
    // An item without a task leaves an empty outline, and its children are still added below it.
    if (task == nullptr)
        return;
    outline.text = CKQTempRTS::PlainText(task->GetName());
    outline.note = CKQTempRTS::PlainText(task->GetNote());
    outline.id = std::to_wstring(task->GetID());
    std::wstring const stored = task->GetHyperlink();
    CKQSingleHyperLink links;
    // Only the first stored link is exported.
    if (stored.empty() || !links.LoadString(stored) || links.GetByIdx(0) == nullptr)
        return;
    outline.url = KQOPMLLinkText(*links.GetByIdx(0));
    outline.hasUrl = !outline.url.empty();
}
