// The branch manager's archive, its repair after loading, and the copying
// and pasting of topics.

#include "CQKArch.h"
#include "CQKKernelContext.h"
#include "KJClassID.h"
#include "QKCastMemo.h"
#include "QKIDMarks.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "KQBranchManager.h"
#include "KQEventManager.h"
#include "KQSingleHyperLink.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace {

// A task the kernel edits: shown by a live master item of a page tree.
bool IsPlacedTask(CKJTask* pTask)
{
    CKJTreeItem* pItem = pTask != nullptr && !pTask->IsDelete() ? pTask->GetTreeItemMasterIn() : nullptr;
    return pItem != nullptr && !pItem->IsDelete() && pItem->GetTreeItemManagerIn() != nullptr;
}

bool IsPlacedItem(CKJTreeItem* pItem)
{
    return pItem != nullptr && !pItem->IsDelete() && pItem->GetTreeItemManagerIn() != nullptr;
}

template <class TMap>
void WriteStoreMap(CQKObjectManager_RTTITyped* pObjects, CQKArch* pArchive, TMap const& map)
{
    *pArchive << static_cast<QKLong>(map.size());
    for (auto const& [key, value] : map) {
        pObjects->_WriteObjectPtr(pArchive, key);
        pObjects->_WriteObjectPtr(pArchive, value);
    }
}

// The stored pairs are read past: the maps are rebuilt from the topics and
// appearances, which name their task and tree item. A negative count fails
// the read: the rest of the record could not be found.
bool SkipStoreMap(CQKObjectManager_RTTITyped* pObjects, CQKArch* pArchive)
{
    QKLong nCount = 0;
    *pArchive >> nCount;
    if (pArchive->HasError())
        return false;
    if (nCount < 0) {
        pArchive->SetError(EQKArchError::InvalidValue);
        return false;
    }
    if (!pObjects->CheckReadCount(pArchive, nCount, 2 * CQKObjectManager_RTTITyped::kReferenceBytes))
        return false;
    for (QKLong nID = 0; nCount > 0; --nCount)
        *pArchive >> nID >> nID;
    return true;
}

}  // namespace

void CKQBranchManager::InstallHyperlinkParser(CKJTaskManager* pTasks)
{
    if (pTasks == nullptr)
        return;
    m_pHyperlinkParser = std::make_unique<CKQSingleHyperLink>();
    pTasks->SetHyperlinkSaveLoadParser(m_pHyperlinkParser.get());
}

void CKQBranchManager::Serialize(CQKArch* pArchive)
{
    CQKObjectManager_RTTITyped* pObjects = Objects();
    if (pObjects == nullptr)
        return;
    if (pArchive->IsStoring()) {
        WriteStoreMap(pObjects, pArchive, Maps().TaskBranch());
        WriteStoreMap(pObjects, pArchive, Maps().TreeItemBranchPos());
        return;
    }
    if (SkipStoreMap(pObjects, pArchive))
        SkipStoreMap(pObjects, pArchive);
}

// The maps are rebuilt from the topics and appearances whose task or tree
// item bound and has a place in a page tree. Then every such task gets a
// topic and every such tree item an appearance, so that no walk of the
// views meets a task without one; a load announces nothing.
// The walk notes by ID which tasks and tree items it mapped, while each is
// at hand: in a sound file that is all of them, and the passes that look
// for the ones left over then settle each by that note, not by a look-up
// in the maps that reads the task or item again.
void CKQBranchManager::AfterLoading()
{
    std::vector<std::pair<CKJTask*, CKQBranch*>> aTaskBranches;
    std::vector<std::pair<CKJTreeItem*, CKQBranchPos*>> aItemPositions;
    std::vector<std::pair<CKJTreeItem*, std::size_t>> aItems;
    QKIDMarks mapped(static_cast<std::size_t>(std::max(Objects()->GetNextID(), 0)));
    TQKCastMemo<CKQBranch> branches;
    TQKCastMemo<CKQBranchPos> positions;
    TQKCastMemo<CKJTreeItem> items;
    Objects()->ForEachObject([&](CQKObjectT<vj_ClassID>* pObject) {
        if (auto* pBranch = branches.Cast(pObject); pBranch != nullptr && !pBranch->IsDelete()) {
            if (CKJTask* pTask = pBranch->GetTaskIn(); IsPlacedTask(pTask)) {
                aTaskBranches.emplace_back(pTask, pBranch);
                mapped.Insert(QKIDMarks::SlotOfID(pTask->GetID()), pTask);
            }
        } else if (auto* pPos = positions.Cast(pObject); pPos != nullptr && !pPos->IsDelete()) {
            if (CKJTreeItem* pItem = pPos->GetTreeItemIn(); IsPlacedItem(pItem)) {
                aItemPositions.emplace_back(pItem, pPos);
                mapped.Insert(QKIDMarks::SlotOfID(pItem->GetID()), pItem);
            }
        } else if (auto* pItem = items.Cast(pObject); IsPlacedItem(pItem)) {
            aItems.emplace_back(pItem, QKIDMarks::SlotOfID(pItem->GetID()));
        }
    });
    CKQBranchManagerProp maps;
    maps.WritableTaskBranch().Assign(aTaskBranches);
    maps.WritableTreeItemBranchPos().Assign(aItemPositions);
    if (!(maps.Fields() == Maps().Fields()))
        WritableMaps()->assign(&maps);

    if (auto* pTasks = Objects()->GetManager<CKJTaskManager>()) {
        for (auto it = pTasks->CreateIteratorIn(false); !it.IsEnd(); ++it) {
            CKJTask* pTask = *it;
            if (pTask == nullptr || mapped.Contains(QKIDMarks::SlotOfID(pTask->GetID()), pTask) ||
                !IsPlacedTask(pTask) || GetBranch(pTask) != nullptr)
                continue;
            if (auto* pBranch = dynamic_cast<CKQBranch*>(Objects()->CreateObjectByClassID(KQClassID::Branch))) {
                pBranch->Data()->m_pTask = pTask;
                WritableMaps()->WritableTaskBranch().Set(pTask, pBranch);
            }
        }
    }
    for (auto const& [pItem, nSlot] : aItems) {
        if (mapped.Contains(nSlot, pItem) || GetBranchPos(pItem) != nullptr)
            continue;
        if (auto* pPos = dynamic_cast<CKQBranchPos*>(Objects()->CreateObjectByClassID(KQClassID::BranchPos))) {
            pPos->SetTreeItem(pItem);
            WritableMaps()->WritableTreeItemBranchPos().Set(pItem, pPos);
        }
    }
    RestoreIconsStates();
}

// The icons state is not saved: in advanced icons mode it is computed again.
void CKQBranchManager::RestoreIconsStates()
{
    if (!m_bAdvancedIconsMode)
        return;
    for (auto const& [taskRef, branchRef] : Maps().TaskBranch()) {
        CKJTask* pTask = taskRef.Get();
        CKQBranch* pBranch = branchRef.Get();
        if (pTask == nullptr || pBranch == nullptr)
            continue;
        int nState = !pTask->GetHyperlink().empty() || pTask->GetHyperlinkToTaskID() != -1 ? KQIconsState::Hyperlink : 0;
        if (pBranch->GetTaskFlags() != 0)
            nState += KQIconsState::TaskData;
        if (!pTask->GetNote().empty())
            nState += KQIconsState::Note;
        pBranch->SetIconsState(nState);
    }
}

// A copied tree item takes its topic and its appearance along, once each.
void CKQBranchManager::PreCopy(CQKPreCopyObjectList<vj_ClassID>& list)
{
    std::vector<int> aAddedIDs;
    CQKPreCopyObjectList<vj_ClassID> added(&aAddedIDs, Objects());
    std::set<int> setListed(list.GetIDs().begin(), list.GetIDs().end());
    auto AddOnce = [&](CQKObjectT<vj_ClassID>* pObject) {
        if (pObject != nullptr && setListed.insert(static_cast<int>(pObject->GetID())).second)
            added.AddObject(pObject);
    };
    for (int nID : std::vector<int>(list.GetIDs())) {
        auto* pItem = dynamic_cast<CKJTreeItem*>(Objects()->GetObjectByID(nID, false));
        if (pItem == nullptr || !pItem->IsKindOf(KJClassID::TreeItem))
            continue;
        AddOnce(GetBranch(pItem->AsTaskIn()));
        AddOnce(GetBranchPos(pItem));
    }
    list.PushBack(added);
}

// Pasted topics and appearances enter the maps and are announced. Those
// whose task or tree item did not come along, or found no place in a tree,
// are deleted: the task's own events give a pasted task a topic. The
// layout then places each pasted root as a new topic; their subtrees follow.
void CKQBranchManager::AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParams)
{
    m_aPastedRoots.clear();
    std::vector<CKQBranchPos*> aPasted;
    // Whether a pasted object is a topic or an appearance is asked once per
    // class: a paste brings a few classes many times over.
    TQKCastMemo<CKQBranch> branches;
    TQKCastMemo<CKQBranchPos> positions;
    for (int nID : aNewIDs) {
        CQKObjectT<vj_ClassID>* pObject = Objects()->GetObjectByID(nID, false);
        if (auto* pBranch = branches.Cast(pObject); pBranch != nullptr && !pBranch->IsDelete()) {
            CKJTask* pTask = pBranch->GetTaskIn();
            if (!IsPlacedTask(pTask) || GetBranch(pTask) != nullptr) {
                pBranch->Delete();
                continue;
            }
            WritableMaps()->WritableTaskBranch().Set(pTask, pBranch);
            Events()->AddEventBranchAdd(pBranch);
        } else if (auto* pPos = positions.Cast(pObject); pPos != nullptr && !pPos->IsDelete()) {
            CKJTreeItem* pItem = pPos->GetTreeItemIn();
            if (!IsPlacedItem(pItem) || GetBranchPos(pItem) != nullptr) {
                pPos->Delete();
                continue;
            }
            WritableMaps()->WritableTreeItemBranchPos().Set(pItem, pPos);
            Events()->AddEventBranchPosAdd(pPos);
            aPasted.push_back(pPos);
        }
    }
    // Roots are known only once every pasted appearance is in the map,
    // whatever order the stream gave them.
    std::set<CKQBranchPos*> const setPasted(aPasted.begin(), aPasted.end());
    for (CKQBranchPos* pPos : aPasted)
        if (setPasted.count(pPos->GetParentIn()) == 0)
            m_aPastedRoots.push_back(pPos);
    PlacePastedRoots(mapParams);
}

// Each root is placed as the next of the roots appended in one operation,
// with the roots still to come out of the layout.
void CKQBranchManager::PlacePastedRoots(std::map<int, int> const& mapParams)
{
    BranchPosList const aRoots = GetPastedRoots();
    if (aRoots.empty())
        return;
    CKQBranchPos* pPasteParent = nullptr;
    if (auto const it = mapParams.find(0); it != mapParams.end())
        pPasteParent = GetBranchPos(dynamic_cast<CKJTreeItem*>(Objects()->GetObjectByID(it->second, false)));
    for (CKQBranchPos* pRoot : aRoots)
        pRoot->SetInReposition(false);
    int const nRoots = static_cast<int>(aRoots.size());
    for (int n = 0; n < nRoots; ++n) {
        CKQBranchPos* pRoot = aRoots[static_cast<std::size_t>(n)];
        // The sibling just before the root is its reference wherever the
        // roots were inserted.
        CKJTreeItem* pItem = pRoot->GetTreeItemIn();
        CKQBranchPos* pParent = pRoot->GetParentIn();
        int const nPos = pItem != nullptr ? pItem->GetPos() : 0;
        CKQBranchPos* pBefore = pParent != nullptr && nPos > 0 ? pParent->GetSubBranchPosIn(nPos - 1) : nullptr;
        CalcPosForCreatedBranch(pRoot, pBefore, pPasteParent, nullptr, nRoots, n);
        pRoot->SetInReposition(true);
    }
}

CKQBranchManager::BranchPosList CKQBranchManager::GetPastedRoots() const
{
    BranchPosList aRoots;
    for (PosRef const& ref : m_aPastedRoots)
        if (ref.Get() != nullptr && !ref->IsDelete())
            aRoots.push_back(ref.Get());
    return aRoots;
}
