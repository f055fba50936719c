#include "KJTreeRepair.h"

#include "KJTask.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "QKUsualCast.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using ItemRef = CKJTreeItem::ItemRef;

// A reference that names an object the read could not bind, or one deleted.
bool IsDangling(ItemRef const& ref)
{
    return ref.GetID() != -1 && (ref.Get() == nullptr || ref.Get()->IsDelete() || ref.Get()->Data() == nullptr);
}

std::vector<CKJTreeItem*> LiveItems(std::vector<CKJTreeItem*> aItems)
{
    std::erase_if(aItems, [](CKJTreeItem* p) { return p == nullptr || p->IsDelete() || p->Data() == nullptr; });
    return aItems;
}

}  // namespace

CKJTreeRepair::CKJTreeRepair(std::vector<CKJTreeItem*> aItems, std::vector<CKJTreeItemManager*> aTrees)
    : m_aItems(LiveItems(std::move(aItems))), m_aTrees(std::move(aTrees)),
      m_listMarks(CKJObjectMarks::OverIDsOf(m_aItems)), m_listedByParent(CKJObjectMarks::OverIDsOf(m_aItems))
{
}

void CKJTreeRepair::Note(std::string const& sWhat, CKJTreeItem* pItem)
{
    m_aReport.push_back("tree item " + std::to_string(pItem->GetID()) + ": " + sWhat);
}

bool CKJTreeRepair::FirstInList(CKJTreeItem* pItem)
{
    if (m_listMarks.Get(pItem->GetID()) == m_nListStamp)
        return false;
    m_listMarks.Set(pItem->GetID(), m_nListStamp);
    return true;
}

void CKJTreeRepair::Run()
{
    for (CKJTreeItem* pItem : m_aItems)
        RepairLists(pItem);
    RepairParents();
    RepairMasters();
    AssignManagers();
    OwnTasks();
}

// Children and slaves that do not exist, are listed twice, or name another
// parent or master leave the lists.
void CKJTreeRepair::RepairLists(CKJTreeItem* pItem)
{
    CKJTreeItemProp* pData = pItem->Data();
    auto Prune = [&](std::vector<ItemRef>& aList, auto&& belongs, char const* what) {
        ++m_nListStamp;
        std::size_t const nBefore = aList.size();
        std::erase_if(aList, [&](ItemRef const& ref) {
            CKJTreeItem* p = ref.Get();
            return p == nullptr || IsDangling(ref) || p == pItem || !belongs(p) || !FirstInList(p);
        });
        if (aList.size() != nBefore)
            Note(std::string("dropped ") + std::to_string(nBefore - aList.size()) + " " + what, pItem);
    };
    Prune(pData->m_aSubTreeItems, [pItem](CKJTreeItem* p) { return p->Data()->m_pParent.Get() == pItem; },
          "children");
    for (ItemRef const& child : std::as_const(pData->m_aSubTreeItems))
        m_listedByParent.Set(child.Get()->GetID(), 1);
    Prune(pData->m_aSlaveTreeItems, [pItem](CKJTreeItem* p) { return p->Data()->m_pMasterTreeItem.Get() == pItem; },
          "slaves");
}

// A parent that does not exist or does not list the item is cut; so is the
// parent reference that closes a cycle. The item then hangs nowhere.
// An item its parent's pruned list kept is listed: only the others are
// looked for in their parent's list (a parent met only through a reference,
// after a paste), so a wide parent's list is not searched once per child.
void CKJTreeRepair::RepairParents()
{
    for (CKJTreeItem* pItem : m_aItems) {
        ItemRef& parent = pItem->Data()->m_pParent;
        if (parent.GetID() == -1)
            continue;
        CKJTreeItem* pParent = parent.Get();
        bool const bListed = m_listedByParent.Get(pItem->GetID()) != 0 ||
                             (pParent != nullptr && !IsDangling(parent) &&
                              std::any_of(pParent->Data()->m_aSubTreeItems.begin(),
                                          pParent->Data()->m_aSubTreeItems.end(),
                                          [pItem](ItemRef const& ref) { return ref.Get() == pItem; }));
        if (!bListed) {
            parent.Reset();
            Note("parent missing or not holding it: cut", pItem);
        }
    }
    // Colours: 0 not met, 1 on the current walk, 2 done.
    CKJObjectMarks colours = CKJObjectMarks::OverIDsOf(m_aItems);
    std::vector<CKJTreeItem*> aWalk;
    for (CKJTreeItem* pStart : m_aItems) {
        aWalk.clear();
        CKJTreeItem* p = pStart;
        while (p != nullptr && colours.Get(p->GetID()) == 0) {
            colours.Set(p->GetID(), 1);
            aWalk.push_back(p);
            p = p->Data()->m_pParent.Get();
        }
        if (p != nullptr && colours.Get(p->GetID()) == 1) {
            // The walk came back to an item of its own: cut the last step.
            CKJTreeItem* pLast = aWalk.back();
            CKJTreeItem* pParent = pLast->Data()->m_pParent.Get();
            std::erase_if(pParent->Data()->m_aSubTreeItems, [pLast](ItemRef const& ref) { return ref.Get() == pLast; });
            pLast->Data()->m_pParent.Reset();
            Note("parent closing a cycle: cut", pLast);
        }
        for (CKJTreeItem* pDone : aWalk)
            colours.Set(pDone->GetID(), 2);
    }
}

// A slave's master is the top of its chain; a chain that loops, or a master
// that does not exist, leaves the item a master of its own.
void CKJTreeRepair::RepairMasters()
{
    std::map<CKJTreeItem*, CKJTreeItem*> mapTop;
    for (CKJTreeItem* pItem : m_aItems) {
        ItemRef& master = pItem->Data()->m_pMasterTreeItem;
        if (master.GetID() == -1)
            continue;
        if (IsDangling(master) || master.Get() == pItem) {
            master.Reset();
            Note("master missing: made a master", pItem);
            continue;
        }
        std::set<CKJTreeItem*> setChain{pItem};
        CKJTreeItem* pTop = master.Get();
        while (CKJTreeItem* pNext = pTop->Data()->m_pMasterTreeItem.Get()) {
            if (!setChain.insert(pTop).second)
                break;
            pTop = pNext;
        }
        if (setChain.count(pTop) != 0 || pTop->Data()->m_pMasterTreeItem.Get() != nullptr) {
            master.Reset();
            Note("masters closing a cycle: made a master", pItem);
            continue;
        }
        mapTop[pItem] = pTop;
    }
    for (auto const& entry : mapTop) {
        CKJTreeItem* pItem = entry.first;
        CKJTreeItem* pTop = entry.second;
        if (pItem->Data()->m_pMasterTreeItem.Get() != pTop) {
            pItem->Data()->m_pMasterTreeItem = pTop;
            Note("master of a slave: moved to the top master", pItem);
        }
        auto& aSlaves = pTop->Data()->m_aSlaveTreeItems;
        if (std::none_of(aSlaves.begin(), aSlaves.end(), [pItem](ItemRef const& ref) { return ref.Get() == pItem; }))
            aSlaves.emplace_back(pItem);
        if (pItem->Data()->m_pTreeItemObject.Get() != pTop->Data()->m_pTreeItemObject.Get())
            pItem->Data()->m_pTreeItemObject = pTop->Data()->m_pTreeItemObject;
    }
    // A slave lists no slaves of its own.
    for (CKJTreeItem* pItem : m_aItems)
        if (pItem->Data()->m_pMasterTreeItem.Get() != nullptr && !pItem->Data()->m_aSlaveTreeItems.empty()) {
            pItem->Data()->m_aSlaveTreeItems.clear();
            Note("slave listing slaves: list dropped", pItem);
        }
}

// Every item below a page's root belongs to that page's tree.
void CKJTreeRepair::AssignManagers()
{
    CKJObjectMarks met = CKJObjectMarks::OverIDsOf(m_aItems);
    std::vector<CKJTreeItem*> aStack;
    for (CKJTreeItemManager* pTree : m_aTrees) {
        CKJTreeItem* pRoot = pTree != nullptr && !pTree->IsDelete() ? pTree->GetRootIn() : nullptr;
        if (pRoot == nullptr || pRoot->IsDelete() || pRoot->Data() == nullptr)
            continue;
        aStack.assign(1, pRoot);
        while (!aStack.empty()) {
            CKJTreeItem* pItem = aStack.back();
            aStack.pop_back();
            if (met.Get(pItem->GetID()) != 0)
                continue;
            met.Set(pItem->GetID(), 1);
            if (pItem->GetTreeItemManagerIn() != pTree) {
                if (pItem->GetTreeItemManagerIn() == nullptr)
                    Note("without its page's tree: given it", pItem);
                pItem->SetTreeItemManager(pTree);
            }
            for (ItemRef const& child : pItem->Data()->m_aSubTreeItems)
                aStack.push_back(child.Get());
        }
    }
}

// The task of a master item names that item; one shown by two master
// items keeps the first.
void CKJTreeRepair::OwnTasks()
{
    // Tasks take IDs among their items', so the items' run serves them.
    CKJObjectMarks owned = CKJObjectMarks::OverIDsOf(m_aItems);
    for (CKJTreeItem* pItem : m_aItems) {
        if (pItem->Data()->m_pMasterTreeItem.Get() != nullptr || pItem->GetTreeItemManagerIn() == nullptr)
            continue;
        auto* pTask = QKUsualCast<CKJTask, CKJTask>(pItem->Data()->m_pTreeItemObject.Get());
        if (pTask == nullptr || pTask->IsDelete() || owned.Get(pTask->GetID()) != 0)
            continue;
        owned.Set(pTask->GetID(), 1);
        CKJTreeItem* pOwn = pTask->GetTreeItemMasterIn();
        if (pOwn == pItem)
            continue;
        if (pOwn == nullptr || pOwn->IsDelete() || pOwn->GetTreeItemManagerIn() == nullptr)
            Note("its task named no tree item: given this one", pItem);
        pTask->SetTreeItemMaster(pItem);
    }
}
