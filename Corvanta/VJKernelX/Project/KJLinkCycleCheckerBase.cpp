/*
 * Decides whether a link would close a cycle and whether one page may be shown on another. For a
 * link, the cheap tests of identity and containment come first, then the dependency manager
 * searches for a path back, or FindCycle of the derived class does when there is no such manager.
 * For pages, the code gathers the pages connected with either side in a set and takes a page met
 * twice as a clash. Results come as KJLinkResult codes, and FindCycleTo treats 0 as no cycle.
 */
#include "KJLinkCycleCheckerBase.h"

#include "CQKObjectManager_RTTITyped.h"
#include "KJAssert.h"
#include "KJDependencyManager.h"
#include "KJLink.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTreeItem.h"

namespace {

// The page of a task is that of its master tree item; null passes through at each step.
CKJProject* PageOf(CKJTask* pTask)
{
    CKJTreeItem* pMaster = pTask != nullptr ? pTask->GetTreeItemMasterIn() : nullptr;
    return pMaster != nullptr ? pMaster->GetProjectIn() : nullptr;
}

CKJTreeItem* RootOf(CKJProject* pProject) { return pProject != nullptr ? pProject->GetTreeItemMasterIn() : nullptr; }
}  // namespace

int CKJLinkCycleCheckerBase::CheckCycle(CKJTask* pFrom, CKJTask* pTo, EVJLinkType /*eType*/, CKJLink* /*pLink*/)
{
    if (pFrom == pTo)
        return KJLinkResult::Cycle;
    if (CKJDependencyManager::IsParentTask(pFrom, pTo) || CKJDependencyManager::IsParentTask(pTo, pFrom))
        return KJLinkResult::Cycle;
    CQKKernelContext* pContext = GetKernelContext();
    auto* pObjects = pContext != nullptr ? static_cast<CQKObjectManager_RTTITyped*>(pContext->GetObjectManager())
                                         : nullptr;
    CKJDependencyManager* pDependencies =
        pObjects != nullptr ? pObjects->GetManager<CKJDependencyManager>() : nullptr;
    // A link from A to B closes a cycle when B already leads to A, so the search starts at the new
    // successor.
    if (pDependencies != nullptr)
        return pDependencies->CheckIndirectDependency(pTo, pFrom, true) ? KJLinkResult::Cycle
                                                                         : KJLinkResult::Accepted;
    return FindCycleTo(pFrom, pTo);
}

int CKJLinkCycleCheckerBase::FindCycleTo(CKJTask* pFrom, CKJTask* pTo)
{
    // A task with subtasks is tested through its leaves, and the first result other than 0 ends
    // the search. Each leaf gets its own visited set, seeded with pFrom so that reaching it counts
    // as a repeat.
    if (pTo->GetSubTaskCount() > 0) {
        for (int n = 0; n < pTo->GetSubTaskCount(); ++n)
            if (int const nResult = FindCycleTo(pFrom, pTo->GetSubTaskIn(n)); nResult != 0)
                return nResult;
        return 0;
    }
    std::set<CKJTask*> setVisited{pFrom};
    return FindCycle(pFrom, pTo, setVisited);
}

int CKJLinkCycleCheckerBase::CheckCycle(CKJProject* pInsertProject, CKJTask* pTaskParent, int /*nPos*/)
{
    KJ_ASSERT(pInsertProject);
    KJ_ASSERT(pTaskParent);
    if (GetProjectForLink(pInsertProject->AsTaskIn(), pTaskParent) != nullptr)
        return KJLinkResult::Cycle;
    return CheckMultipleInsert(pInsertProject, pTaskParent) ? KJLinkResult::Cycle : KJLinkResult::Accepted;
}

CKJProject* CKJLinkCycleCheckerBase::GetProjectForLink(CKJTask* pA, CKJTask* pB)
{
    CKJProject* pPageA = PageOf(pA);
    CKJProject* pPageB = PageOf(pB);
    if (pPageA == nullptr || pPageB == nullptr)
        return nullptr;
    if (pPageA == pPageB)
        return pPageA;
    // Both pages are in the set from the start, so a page shown on the other is found at once. If
    // each is shown on a third page X, the first call adds X and the second call returns it.
    std::set<CKJProject*> setPages{pPageA, pPageB};
    if (CKJProject* pFound = InsertProjects(setPages, RootOf(pPageA)))
        return pFound;
    return InsertProjects(setPages, RootOf(pPageB));
}

CKJProject* CKJLinkCycleCheckerBase::GetProjectForLink(CKJLink* pLink)
{
    return pLink != nullptr ? GetProjectForLink(pLink->GetTaskFromIn(), pLink->GetTaskToIn()) : nullptr;
}

CKJProject* InsertProjects(std::set<CKJProject*>& rSet, CKJTreeItem* pRoot)
{
    if (pRoot == nullptr)
        return nullptr;
    for (int n = 0; n < pRoot->GetSlaveTreeItemCount(); ++n) {
        CKJTreeItem* pSlave = pRoot->GetSlaveTreeItemIn(n);
        CKJProject* pPage = pSlave != nullptr ? pSlave->GetProjectIn() : nullptr;
        if (pPage != nullptr && !rSet.insert(pPage).second)
            return pPage;
    }
    return nullptr;
}

bool CKJLinkCycleCheckerBase::GetAllProjectsInProject(CKJProject* pProject, std::set<CKJProject*>& rSet)
{
    CQKKernelContext* pContext = GetKernelContext();
    auto* pObjects = pContext != nullptr ? static_cast<CQKObjectManager_RTTITyped*>(pContext->GetObjectManager())
                                         : nullptr;
    CKJProjectManager* pProjects = pObjects != nullptr ? pObjects->GetManager<CKJProjectManager>() : nullptr;
    if (pProjects == nullptr || pProject == nullptr)
        return false;
    bool bRepeated = false;
    for (auto it = pProjects->CreateIteratorIn(); !it.IsEnd(); ++it) {
        CKJProject* pPage = *it;
        CKJTask* pRootTask = pPage != nullptr ? pPage->AsTaskIn() : nullptr;
        if (pRootTask == nullptr || pRootTask->FindTreeItemForTaskByProjectIn(pProject) == nullptr)
            continue;
        if (!rSet.insert(pPage).second)
            bRepeated = true;
    }
    return bRepeated;
}

bool CKJLinkCycleCheckerBase::CheckMultipleInsert(CKJProject* pProject, CKJTask* pTask)
{
    std::set<CKJProject*> setPages;
    // The first call only fills the set, the second reports a repeat: with X and Y on the inserted
    // page and Y and Z on the target, Y makes it true.
    GetAllProjectsInProject(pProject, setPages);
    return GetAllProjectsInProject(PageOf(pTask), setPages);
}
