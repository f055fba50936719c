/*
 * Keeps the list of pages and carries out the changes made to a project, so that each setter skips
 * an unchanged value and wraps the write in BeginUpdate and EndUpdate. Projects enter the list
 * through AddToList, which CKJProject::Init calls, and leave it through DeleteProject. Iterators
 * walk the same list by index through SKJPageList. After loading, the trees are handed to
 * CKJTreeRepair; after a paste, links that lead out of the pasted set are cut here, and add events
 * are raised for pages first and tree items second.
 */
#include "KJProjectManager.h"

#include "KJTreeRepair.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "KJAssert.h"
#include "KJEventManager.h"
#include "KJIndexStepAlgorithmT.h"
#include "QKCastMemo.h"
#include "KJTask.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Older kernel data stored the page list; it is read and dropped.
constexpr int kFirstVersionWithoutPageList = 2;

}  // namespace

// The live page list.
struct SKJPageList {
    using Manager = CKJProjectManager;
    using Item = CKJProject;
    using Interface = IKJProject;
    // Tells the step algorithm how many pages there are and how to fetch one, so a single
    // algorithm class serves both directions and both iterator types.
    static int Count(Manager* pManager) { return pManager->GetProjectsCount(); }
    static Item* At(Manager* pManager, int nIndex)
    {
        // A negative index turns into a very large unsigned one, so stepping back past the first
        // page, to -1, gives null like any index past the end.
        return pManager->GetProjectByIndex(static_cast<unsigned int>(nIndex));
    }
};
using CProjectAlgFull = CKJIndexStepAlgorithmT<SKJPageList>;

CKJProjectManager::CKJProjectManager(CQKKernelContext* pContext) : CQKKernelManager(pContext) {}

CKJProjectManagerProp* CKJProjectManager::Data() { return static_cast<CKJProjectManagerProp*>(data_x()); }

CQKObjectManager_RTTITyped* CKJProjectManager::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKJEventManager* CKJProjectManager::Events() const { return Objects()->GetManager<CKJEventManager>(); }

// Adds the classes a page is built from, so that CreateObjectByClassID can make them in
// NewProjectIn and CreateTreeItemManager.
void CKJProjectManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories.emplace(KJClassID::Project, &CKJProject::Create);
    factories.emplace(KJClassID::TreeItemManager, &CKJTreeItemManager::Create);
    factories.emplace(KJClassID::TreeItem, &CKJTreeItem::Create);
}

// --- Pages ----------------------------------------------------------------------

CKJProject* CKJProjectManager::NewProjectIn()
{
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    auto* pProject = dynamic_cast<CKJProject*>(Objects()->CreateObjectByClassID(KJClassID::Project));
    if (pProject != nullptr) {
        // The page's own add event goes in before the tree is built, ahead of whatever events its
        // root item and task raise.
        Events()->AddEventProjectAdd(pProject);
        pProject->CreateTreeItemManager();
        // The kernel's managers see the new page before the caller goes on.
        if (CQKKernel* pKernel = GetKernel())
            pKernel->GetInternalEventManager()->FlushEvents();
    }
    pContext->EndUpdate();
    // Null when the project could not be created; the update is closed in that case too.
    return pProject;
}

// Null and a project already listed are ignored, so a page appears at most once and GetIndex has a
// single answer.
void CKJProjectManager::AddToList(CKJProject* pProject)
{
    auto& aProjects = Data()->m_aProjects;
    CQKObjectPtrT<CKJProject, vj_ClassID> const ref(pProject);
    if (pProject != nullptr && std::find(aProjects.begin(), aProjects.end(), ref) == aProjects.end())
        aProjects.push_back(ref);
}

void CKJProjectManager::DeleteProject(int nIndex)
{
    // Also catches what GetIndex returns for a project it cannot place. With three pages, null
    // gives -1 and an unlisted project gives 3, and both stop here.
    if (nIndex < 0 || nIndex >= GetProjectsCount())
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    CKJProject* pProject = GetProjectByIndex(static_cast<unsigned int>(nIndex));
    // The ID is taken before Delete because the event below carries it separately from the
    // pointer.
    int const nProjectID = static_cast<int>(pProject->GetID());
    pProject->Delete();
    auto& aProjects = Data()->m_aProjects;
    // Later pages move down by one, so indexes above nIndex that a caller holds no longer fit.
    aProjects.erase(aProjects.begin() + nIndex);
    Events()->AddEventProjectDel(pProject, nProjectID);
    pContext->EndUpdate();
}

void CKJProjectManager::DeleteProject(IKJProject* pProject)
{
    // Null and an IKJProject of another implementation fail the cast and are ignored.
    if (auto* p = dynamic_cast<CKJProject*>(pProject))
        DeleteProjectIn(p);
}

void CKJProjectManager::DeleteProjectIn(CKJProject* pProject) { DeleteProject(GetIndex(pProject)); }

int CKJProjectManager::GetProjectsCount() { return static_cast<int>(Data()->m_aProjects.size()); }

CKJProject* CKJProjectManager::GetProjectByIndex(unsigned int nIndex)
{
    auto& aProjects = Data()->m_aProjects;
    return nIndex < aProjects.size() ? aProjects[nIndex].Get() : nullptr;
}

// There are two results for no match: -1 for null, and the page count for a project that is not
// listed. Callers must test both ends of the range.
int CKJProjectManager::GetIndex(CKJProject* pProject)
{
    if (pProject == nullptr)
        return -1;
    auto& aProjects = Data()->m_aProjects;
    auto const it = std::find(aProjects.begin(), aProjects.end(), CQKObjectPtrT<CKJProject, vj_ClassID>(pProject));
    return static_cast<int>(it - aProjects.begin());
}

// Exchanges two places in the page order. Both indexes are checked before anything moves, so a
// null or unlisted project leaves the order as it was.
void CKJProjectManager::Swap(IKJProject* pProject1, IKJProject* pProject2)
{
    int const nCount = GetProjectsCount();
    int const n1 = GetIndex(dynamic_cast<CKJProject*>(pProject1));
    if (n1 < 0 || n1 >= nCount)
        return;
    int const n2 = GetIndex(dynamic_cast<CKJProject*>(pProject2));
    if (n2 < 0 || n2 >= nCount)
        return;
    auto& aProjects = Data()->m_aProjects;
    std::swap(aProjects[static_cast<std::size_t>(n1)], aProjects[static_cast<std::size_t>(n2)]);
}

// The step is reduced to a direction: 1 and 7 both walk forward by one, 0 and -5 both walk
// backward by one.
IteratorAlgorithmT<CKJProject*>* CKJProjectManager::CreateAlgorithm(int nStep)
{
    return new CProjectAlgFull(this, nStep < 1 ? -1 : 1);
}

IteratorT<IKJProject*> CKJProjectManager::CreateIterator() { return IteratorT<IKJProject*>(new CProjectAlgFull(this, 1)); }

IteratorT<IKJProject*> CKJProjectManager::CreateRIterator()
{
    return IteratorT<IKJProject*>(new CProjectAlgFull(this, -1));
}

IteratorT<CKJProject*> CKJProjectManager::CreateIteratorIn() { return IteratorT<CKJProject*>(CreateAlgorithm(1)); }

// --- Setters --------------------------------------------------------------------

void CKJProjectManager::SetProjectStartDate(CKJProject* pProject, double dDate)
{
    KJ_ASSERT(pProject != nullptr);
    // Kept for the event, which hands listeners the previous date together with the project.
    double const dOld = pProject->Data()->m_dStartDate;
    // Differences up to 1e-6 count as no change: going from 100.0 to 100.0000005 raises no event,
    // going to 100.00001 does.
    if (std::fabs(dOld - dDate) <= 1e-6)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    pProject->Data()->m_dStartDate = dDate;
    Events()->AddEventProjectUpdateStartDate(pProject, dOld);
    pContext->EndUpdate();
}

void CKJProjectManager::SetProjectFinishDate(CKJProject* pProject, double dDate)
{
    KJ_ASSERT(pProject != nullptr);
    // Works like the start date setter; the two dates are not compared with each other here.
    double const dOld = pProject->Data()->m_dFinishDate;
    if (std::fabs(dOld - dDate) <= 1e-6)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    pProject->Data()->m_dFinishDate = dDate;
    Events()->AddEventProjectUpdateFinishDate(pProject, dOld);
    pContext->EndUpdate();
}

void CKJProjectManager::SetProjectName(CKJProject* pProject, std::wstring sName)
{
    KJ_ASSERT(pProject != nullptr);
    // Compares with the root task's name, since that is what GetProjectName returns. Without a
    // root task the current name reads as empty.
    if (sName == pProject->GetProjectName())
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // The visible name is the task's, so it is set there first; the record's copy follows and is
    // also kept when there is no root task. No project event is added here, unlike in the other
    // setters.
    if (CKJTask* pTask = pProject->AsTaskIn())
        pTask->SetName(sName);
    pProject->Data()->m_strName = sName;
    pContext->EndUpdate();
}

void CKJProjectManager::SetProjectAutor(CKJProject* pProject, std::wstring sAutor)
{
    KJ_ASSERT(pProject != nullptr);
    if (sAutor == pProject->Data()->m_strAutor)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // The parameter is this method's own copy and has already been compared, so it can be moved
    // into the record.
    pProject->Data()->m_strAutor = std::move(sAutor);
    Events()->AddEventProjectUpdateAutor(pProject);
    pContext->EndUpdate();
}

void CKJProjectManager::SetProjectCompany(CKJProject* pProject, std::wstring sCompany)
{
    KJ_ASSERT(pProject != nullptr);
    if (sCompany == pProject->Data()->m_strCompany)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    pProject->Data()->m_strCompany = std::move(sCompany);
    Events()->AddEventProjectUpdateCompany(pProject);
    pContext->EndUpdate();
}

// --- Archive, copy and paste ----------------------------------------------------

void CKJProjectManager::Serialize(CQKArch* pArchive)
{
    auto* pObjects = GetObjectManager();
    // Nothing is written, and only versions below 2 hold a list to read.
    if (pArchive->IsStoring() || pObjects == nullptr || pObjects->GetReadVersion() >= kFirstVersionWithoutPageList)
        return;
    // Reading into a local list takes the archive past the old data without touching m_aProjects.
    std::vector<CQKObjectPtrT<CKJProject, vj_ClassID>> aDropped;
    pObjects->_ReadObjVectorT(pArchive, aDropped, true);
}

// Copying a page must bring its tree along, so the tree manager of each copied project is added to
// the list.
void CKJProjectManager::PreCopy(CQKPreCopyObjectList<vj_ClassID>& list)
{
    // The trees are gathered first, because adding to the list inside the loop could disturb the
    // IDs being walked.
    std::vector<CKJTreeItemManager*> aTrees;
    for (int nID : list.GetIDs()) {
        auto* pProject = dynamic_cast<CKJProject*>(Objects()->GetObjectByID(nID, false));
        if (pProject != nullptr && pProject->IsKindOf(KJClassID::Project) && pProject->GetTreeItemManagerIn())
            aTrees.push_back(pProject->GetTreeItemManagerIn());
    }
    for (CKJTreeItemManager* pTree : aTrees)
        list.AddObject(pTree);
}

void CKJProjectManager::AddToLoadReport(std::vector<std::string> const& aLines)
{
    m_aLoadReport.insert(m_aLoadReport.end(), aLines.begin(), aLines.end());
}

// Trees read from a file are checked before any manager walks them.
void CKJProjectManager::AfterLoading()
{
    std::vector<CKJTreeItem*> aItems;
    std::vector<CKJTreeItemManager*> aTrees;
    TQKCastMemo<CKJTreeItem> items;
    TQKCastMemo<CKJTreeItemManager> trees;
    // One pass sorts the objects into items and trees; the repair needs both sets complete before
    // it runs.
    Objects()->ForEachObject([&](CQKObjectT<vj_ClassID>* pObject) {
        if (auto* pItem = items.Cast(pObject))
            aItems.push_back(pItem);
        else if (auto* pTree = trees.Cast(pObject))
            aTrees.push_back(pTree);
    });
    CKJTreeRepair repair(std::move(aItems), std::move(aTrees));
    repair.Run();
    // Appends to the report that BeforeLoading emptied, so lines added by others during the load
    // are kept.
    AddToLoadReport(repair.GetReport());
}

void CKJProjectManager::AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> /*mapParams*/)
{
    // A paste has no BeforeLoading step here, so the lines of the last load or paste are dropped
    // at this point.
    m_aLoadReport.clear();
    // The IDs are the new ones already: passing them through the old-to-new
    // pairs again could meet a copied object's old ID and pick another object.
    std::vector<CQKObjectT<vj_ClassID>*> aObjects;
    for (int nID : aNewIDs)
        aObjects.push_back(Objects()->GetObjectByID(nID, false));
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // A paste brings a few classes many times over: whether an object is a
    // project or a tree item is asked once per class.
    TQKCastMemo<CKJProject> projects;
    TQKCastMemo<CKJTreeItem> items;
    // Page events come in a loop of their own, so they precede all tree item events whatever the
    // order of the IDs.
    for (auto* pObject : aObjects)
        if (auto* pProject = projects.Cast(pObject))
            Events()->AddEventProjectAdd(pProject);
    std::vector<CKJTreeItem*> aItems;
    for (auto* pObject : aObjects)
        if (auto* pItem = items.Cast(pObject))
            aItems.push_back(pItem);
    // The full set must exist before any link is judged, since a parent may come after its child
    // in the ID list.
    std::set<CKJTreeItem*> const setItems(aItems.begin(), aItems.end());
    for (CKJTreeItem* pItem : aItems) {
        auto& aSlaves = pItem->Data()->m_aSlaveTreeItems;
        // Drops child links that lead outside the paste, empty ones included. If an item had
        // children A and B and only A was pasted, A alone remains.
        std::erase_if(aSlaves, [&setItems](auto const& ref) { return setItems.count(ref.Get()) == 0; });
        CKJTreeItem* pMaster = pItem->GetMasterTreeItemIn();
        // An item whose parent was not pasted loses that link and becomes the top of its own
        // branch.
        if (pMaster != nullptr && setItems.count(pMaster) == 0)
            pItem->Data()->m_pMasterTreeItem.Reset();
        // The task shown by a master item is pointed back at that item, so the link holds in both
        // directions.
        if (pItem->IsMaster())
            if (CKJTreeItemObject* pObjectShown = pItem->GetTreeItemObject())
                if (CKJTask* pTask = pObjectShown->AsTaskIn())
                    pTask->SetTreeItemMaster(pItem);
        // Added once this item's own links are settled; items later in the list may still hold
        // links to be cut.
        Events()->AddEventTreeItemAdd(pItem);
    }
    pContext->EndUpdate();
}
