/*
 * Collects the topics that a change touches and re-masters them together, inside one undo group.
 * The outermost Begin fixes the page and empties the list, the marking methods write to that page
 * or add to the list, and the outermost End works the list off, closes the group and forgets the
 * page. Marks made while no page is set are dropped.
 */
#include "KQPaletteEdit.h"

#include <algorithm>
#include <unordered_set>

#include "CKQVozuDevViewController.h"
#include "CQKStateUndoManager.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"

namespace palette_edit {

// Every level below the topic.
constexpr int kWholeSubTree = 100000;

CQKStateUndoManager* UndoOf(CKQVozuDevViewController* page)
{
    IKQPageDocument* document = page != nullptr ? page->GetKQDoc() : nullptr;
    return document != nullptr ? document->GetStateUndoManager() : nullptr;
}

}  // namespace palette_edit

void KQPaletteEdit::Begin(CKQVozuDevViewController* page)
{
    // An inner Begin just raises the depth: its page argument is ignored and the outermost page
    // stays in force.
    if (m_nDepth++ > 0)
        return;
    m_pPage = page;
    m_vRemaster.clear();
    if (CQKStateUndoManager* undo = palette_edit::UndoOf(m_pPage)) {
        undo->BeginGroup(nullptr);
        m_bGroupOpen = true;
    }
}

void KQPaletteEdit::End()
{
    // An End without a Begin returns here, so the depth can't fall below zero.
    if (m_nDepth == 0 || --m_nDepth > 0)
        return;
    // Must run before EndGroup and before m_pPage is cleared: it needs the page, and its updates
    // belong in the still open group.
    RemasterMarked();
    // EndGroup is called only if Begin really opened a group, which it doesn't without a page,
    // document or undo manager.
    if (m_bGroupOpen) {
        if (CQKStateUndoManager* undo = palette_edit::UndoOf(m_pPage))
            undo->EndGroup();
        m_bGroupOpen = false;
    }
    m_pPage = nullptr;
}

void KQPaletteEdit::MarkOwn(IKQBranchPos* position, EQKDStyleAttribID id)
{
    MapOwn(position, id);
    Remaster(position);
}

void KQPaletteEdit::MapOwn(IKQBranchPos* position, EQKDStyleAttribID id)
{
    if (m_pPage != nullptr && position != nullptr)
        m_pPage->MapBranchPosOwnStyleAttrib(position, id);
}

void KQPaletteEdit::Remaster(IKQBranchPos* position)
{
    if (m_pPage != nullptr && position != nullptr)
        m_vRemaster.push_back(position);
}

void KQPaletteEdit::RemasterMarked()
{
    if (m_pPage == nullptr || m_vRemaster.empty())
        return;
    // Each topic once, and none that a marked ancestor's sub-tree holds.
    std::vector<IKQBranchPos*> topics;
    std::unordered_set<IKQBranchPos*> seen;
    // Deleted topics are skipped; insert reports false for a topic already seen, so the first mark
    // decides its place.
    for (IKQBranchPos* position : m_vRemaster)
        if (!position->IsDelete() && seen.insert(position).second)
            topics.push_back(position);
    m_vRemaster.clear();
    CKQVozuDevViewController::RemoveSubItemsFromArray(topics);
    m_pPage->KernelBeginUpdate();
    for (IKQBranchPos* position : topics)
        m_pPage->UpdateBranchPosMasterStyle(position, false, palette_edit::kWholeSubTree);
    m_pPage->KernelEndUpdate();
}
