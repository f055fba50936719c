/*
 * Implements a tree node whose undo record holds both ends of the tree links: a reference to its
 * parent and the list of its sub-items. SetParent and the list methods InsertSubItem and
 * RemoveSubItemAt change one end each, so a caller has to keep the two in step. Adding, deleting,
 * moving and expanding are passed on to the grid host, and do nothing without a host or on a
 * deleted node. After loading, UpdateRowAfterLoading walks down from a node and makes the parents
 * agree with the lists.
 */
#include "CQKGridControlNode.h"

#include <algorithm>
#include <set>
#include <utility>

#include "CQKArch.h"
#include "CQKGridControlRow.h"
#include "CQKObjectManagerT.h"
#include "IQKGridControlHost.h"
#include "QKGridChainLength.h"
#include "QKGridIDMarks.h"

QK_IMPLEMENT_RTTI(CQKGridControlNode, CQKGridControlObject, CQKGridControlRowContainer)

// --- Questions ------------------------------------------------------------------

CQKGridControlNode* CQKGridControlNode::GetParent() const
{
    return Read<CQKGridControlNodeProp>().parent.Get();
}

CQKGridControlNode* CQKGridControlNode::GetSubItem(int index) const
{
    auto const& items = Read<CQKGridControlNodeProp>().subItems;
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return nullptr;
    return items[static_cast<std::size_t>(index)].Get();
}

int CQKGridControlNode::GetSubItemCount() const
{
    return static_cast<int>(Read<CQKGridControlNodeProp>().subItems.size());
}

int CQKGridControlNode::GetIndex() const
{
    CQKGridControlNode* parent = GetParent();
    if (parent == nullptr)
        return -1;
    auto const& items = parent->Read<CQKGridControlNodeProp>().subItems;
    auto const hint = static_cast<std::size_t>(m_indexHint);
    // The hint is only a guess from the last search. It counts only if that slot still holds this
    // node, so changes to the list need not reset it.
    if (m_indexHint >= 0 && hint < items.size() && items[hint].Get() == this)
        return m_indexHint;
    // From the end: new rows are appended, and a node is listed once.
    auto const found = std::find_if(items.rbegin(), items.rend(), [this](auto const& item) { return item.Get() == this; });
    // The distance to rend is one more than the index: in a list of five, the last item is found
    // at distance 5 and gives 4.
    m_indexHint = found == items.rend() ? -1 : static_cast<int>(items.rend() - found) - 1;
    return m_indexHint;
}

namespace gridnode {

// The node and its distinct ancestors. A parent chain that a damaged store
// made loop still ends, each node counted once; fitting asks every row's
// level, so the walk keeps no set of the nodes it met.
std::size_t ChainLength(CQKGridControlNode const* node)
{
    return QKGridChainLength(node, [](CQKGridControlNode const* at) -> CQKGridControlNode const* { return at->GetParent(); });
}

}  // namespace gridnode

int CQKGridControlNode::GetLevel() const
{
    // A node without a parent is at level 0, and its sub-items are at level 1.
    return static_cast<int>(gridnode::ChainLength(this)) - 1;
}

// True when the given node is an ancestor at any height, not just the direct parent; a node is not
// its own ancestor.
bool CQKGridControlNode::IsParent(CQKGridControlNode const* node) const
{
    if (node == nullptr || node == this)
        return false;
    CQKGridControlNode const* up = this;
    // The chain length bounds the climb, so a looped chain ends too. A chain of three nodes allows
    // two steps up, and none of them reaches null.
    for (std::size_t steps = gridnode::ChainLength(this); steps > 1; --steps) {
        up = up->GetParent();
        if (up == node)
            return true;
    }
    return false;
}

// --- Changes --------------------------------------------------------------------

void CQKGridControlNode::SetParent(CQKGridControlNode* parent)
{
    // A null parent may also come from a reference that still carries an ID but finds no node.
    // Clearing such a reference is a real change, so only an ID of -1 counts as already empty.
    if (GetParent() == parent && (parent != nullptr || Read<CQKGridControlNodeProp>().parent.GetID() == -1))
        return;
    QKGridUpdate update(this);
    if (auto* record = Write<CQKGridControlNodeProp>())
        record->parent = TQKGridRef<CQKGridControlNode>(parent);
}

void CQKGridControlNode::InsertSubItem(CQKGridControlNode* node, int index)
{
    auto* record = Write<CQKGridControlNodeProp>();
    if (record == nullptr || node == nullptr)
        return;
    QKGridUpdate update(this);
    auto& items = record->subItems;
    // An index that is negative, or at or past the end, appends.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        items.emplace_back(node);
    else
        items.emplace(items.begin() + index, node);
}

// Takes the node out of the list and hands it back without deleting it; its parent reference stays
// until SetParent changes it.
CQKGridControlNode* CQKGridControlNode::RemoveSubItemAt(int index)
{
    CQKGridControlNode* node = GetSubItem(index);
    auto* record = Write<CQKGridControlNodeProp>();
    if (record == nullptr || index < 0 || static_cast<std::size_t>(index) >= record->subItems.size())
        return nullptr;
    QKGridUpdate update(this);
    record->subItems.erase(record->subItems.begin() + index);
    return node;
}

void CQKGridControlNode::DelSubItem(CQKGridControlNode* node)
{
    auto const& items = Read<CQKGridControlNodeProp>().subItems;
    auto const found = std::find_if(items.begin(), items.end(), [node](auto const& item) { return item.Get() == node; });
    // Without the null test, a null argument would match an entry whose reference is unbound, and
    // that entry would be deleted.
    if (node != nullptr && found != items.end())
        DelSubItem(static_cast<int>(found - items.begin()));
}

void CQKGridControlNode::DelAllSubItems()
{
    if (GetSubItemCount() == 0)
        return;
    QKGridUpdate update(this);
    // Post-order: a node's sub-items go once their own subtrees are gone.
    std::set<CQKGridControlNode*> seen{this};
    std::vector<std::pair<CQKGridControlNode*, int>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        // The index decides when the list ends, not the child, so an unbound entry in the middle
        // does not cut the walk short.
        if (CQKGridControlNode* child = node->GetSubItem(next); next < node->GetSubItemCount()) {
            // The position has to advance before the push: emplace_back may move the stack's
            // storage, and node and next refer into it.
            ++next;
            // A node met before is not entered again, which ends the walk even if the lists form a
            // loop.
            if (child != nullptr && seen.insert(child).second)
                stack.emplace_back(child, 0);
            continue;
        }
        // The pointer is copied because pop_back ends the life of the entry that node refers to.
        CQKGridControlNode* done = node;
        stack.pop_back();
        // Deleting from the end leaves the indexes still to come unchanged.
        for (int index = done->GetSubItemCount() - 1; index >= 0; --index) {
            int const before = done->GetSubItemCount();
            done->DelSubItem(index);
            // Without a grid control nothing goes: stop rather than spin.
            if (done->GetSubItemCount() == before)
                break;
        }
    }
}

void CQKGridControlNode::DoDelete()
{
    CQKGridControlObject::DoDelete();
    DeleteRow();
}

// --- Forwarded to the tree grid control -------------------------------------------

CQKGridControlNode* CQKGridControlNode::AddSubItem(int index)
{
    IQKGridControlHost* grid = GetGridHost();
    return grid != nullptr && !IsDelete() ? grid->AddSubItem(this, index) : nullptr;
}

void CQKGridControlNode::DelSubItem(int index)
{
    IQKGridControlHost* grid = GetGridHost();
    // The index is checked here, so the host is called only with one that lies in the list.
    if (grid != nullptr && !IsDelete() && index >= 0 && index < GetSubItemCount())
        grid->DelSubItem(this, index);
}

void CQKGridControlNode::SetTreePos(CQKGridControlNode* parent, int index)
{
    // A node never moves under itself or its own subtree.
    if (parent == nullptr || parent == this || parent->IsParent(this) || IsDelete() || parent->IsDelete())
        return;
    if (IQKGridControlHost* grid = GetGridHost())
        grid->SetTreePos(this, parent, index);
}

void CQKGridControlNode::ShowSubItems(bool show)
{
    if (IQKGridControlHost* grid = GetGridHost(); grid != nullptr && !IsDelete())
        grid->ShowSubItems(this, show);
}

// --- Persistence -------------------------------------------------------------------

void CQKGridControlNode::Serialize(CQKArch* archive)
{
    CQKGridControlObject::Serialize(archive);
    auto* objects = GetObjectManager();
    // The order is the base data, the row, the expanded flag, the parent and the list, the same in
    // both directions.
    SerializeRow(archive, objects);
    if (archive->IsStoring()) {
        *archive << (m_expanded != 0);
        auto const& data = Read<CQKGridControlNodeProp>();
        WriteRef(archive, data.parent);
        if (objects != nullptr)
            objects->_WriteObjVectorT(archive, data.subItems);
        else
            *archive << static_cast<QKLong>(0);
        return;
    }
    bool expanded = true;
    *archive >> expanded;
    m_expanded = expanded ? 1 : 0;
    // This flag is not stored, so reading sets it back to 0.
    m_noNumbering = 0;
    auto* record = Write<CQKGridControlNodeProp>();
    if (record == nullptr || objects == nullptr)
        return;
    // The parent read here is provisional: UpdateRowAfterLoading replaces it if another node's
    // list places this one.
    ReadRef(archive, record->parent);
    objects->_ReadObjVectorT(archive, record->subItems, false);
}

// The lists decide the shape of the tree, and a stored parent that disagrees gives way. The walk
// also leaves each node in one list and each row with one node.
void CQKGridControlNode::UpdateRowAfterLoading()
{
    QKGridIDMarks placed = QKGridIDMarks::For(this);
    QKGridIDMarks rows = QKGridIDMarks::For(this);
    // The starting node counts as placed, so a list further down that names it loses that entry
    // and no loop can lead back here.
    placed.Mark(this);
    // Each node is met once, with the node whose list placed it, and takes
    // that one as its parent then: its record is read once in the walk.
    std::vector<std::pair<CQKGridControlNode*, CQKGridControlNode*>> stack{{this, nullptr}};
    if (auto* record = Write<CQKGridControlNodeProp>(); record != nullptr && IsKindOf(&class_CQKGridControlRoot))
        record->parent.Reset();
    while (!stack.empty()) {
        auto const [node, parent] = stack.back();
        stack.pop_back();
        // When two nodes refer to the same row, the one met first keeps it and the other is left
        // without a row.
        if (CQKGridControlRow* row = node->GetRow(); row != nullptr && !rows.Mark(row))
            node->DropRow();
        // The qualified name calls the container's own step for this node; an unqualified call
        // would start this whole walk again.
        node->CQKGridControlRowContainer::UpdateRowAfterLoading();
        auto* record = node->Write<CQKGridControlNodeProp>();
        if (record == nullptr)
            continue;
        if (parent != nullptr && record->parent.Get() != parent)
            record->parent = TQKGridRef<CQKGridControlNode>(parent);
        // Marking while erasing lets the first list win: if A and B both list C and A is visited
        // first, C stays under A and leaves B's list.
        std::erase_if(record->subItems, [&placed](TQKGridRef<CQKGridControlNode> const& item) {
            return item.Get() == nullptr || !placed.Mark(item.Get());
        });
        // Pushed in reverse, the first sub-item is popped first, so the nodes are visited from top
        // to bottom.
        for (auto item = record->subItems.rbegin(); item != record->subItems.rend(); ++item)
            stack.emplace_back(item->Get(), node);
    }
}
