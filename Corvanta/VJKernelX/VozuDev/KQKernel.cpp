/*
 * Puts together a kernel for mind-map documents: a general kernel, an object manager, the managers
 * from a fixed table, and default property values. The order matters, since managers can be
 * fetched only after they are registered, and defaults are written into one of them. Setup runs
 * between BeginUpdate and EndUpdate, and the undo history is emptied last, so a new document
 * starts with nothing to undo.
 */
#include "KQKernel.h"

#include "CQKDate.h"
#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"
#include "KJAssignmentManager.h"
#include "KJCalendarManagerMS.h"
#include "KJClassID.h"
#include "KJEventManager.h"
#include "KJLinkManager.h"
#include "KJProjectManager.h"
#include "KJResourceManager.h"
#include "KJTaskManager.h"
#include "KQAttachedObjectManager.h"
#include "KQBranchManager.h"
#include "KQEventManager.h"
#include "KQRelationManager.h"
#include "QKKernelProperty.h"

#include <string>

namespace {

// No dependency manager and no reader of old properties: a map document
// keeps its schedule through the task manager alone.
SKQKernelManagerEntry const kMapManagers[] = {
    {KJClassID::EventManager, "CKJEventManager", &CKJEventManager::Create},
    {KJClassID::TaskManager, "CKJTaskManager", &CKJTaskManager::Create},
    {KJClassID::LinkManager, "CKJLinkManager", &CKJLinkManager::Create},
    {KJClassID::ProjectManager, "CKJProjectManager", &CKJProjectManager::Create},
    {KJClassID::ResourceManager, "CKJResourceManager", &CKJResourceManager::Create},
    {KJClassID::AssignmentManager, "CKJAssignmentManager", &CKJAssignmentManager::Create},
    {KJClassID::CalendarManagerMS, "CKJCalendarManagerMS", &CKJCalendarManagerMS::Create},
    {KQClassID::EventManager, "CKQEventManager", &CKQEventManager::Create},
    {KQClassID::BranchManager, "CKQBranchManager", &CKQBranchManager::Create},
    {KQClassID::RelationManager, "CKQRelationManager", &CKQRelationManager::Create},
    {KQClassID::AttachedObjectManager, "CKQAttachedObjectManager", &CKQAttachedObjectManager::Create},
    {KJClassID::KernelProperty, "CQKKernelProperty", &CQKKernelProperty::Create},
};

// Taken from the local clock when the kernel is created, so the stored date does not advance while
// a document stays open past midnight.
double TodayAsDayNumber()
{
    CQKDate today;
    today.LoadLocalDate();
    return today.CreateDouble();
}

// The work-time values belong together: 40 hours a week at 8 a day make five working days, and 20
// days a month make four such weeks.
void SetMapProperties(CQKKernelProperty* pStore)
{
    pStore->SetPropertyValue(KernelPropertyID::NewProjectDate, TodayAsDayNumber());
    pStore->SetPropertyValue(KernelPropertyID::OldWorkTimeFlag, false);
    pStore->SetPropertyValue(KernelPropertyID::HoursPerDay, 8);
    pStore->SetPropertyValue(KernelPropertyID::HoursPerWeek, 40);
    pStore->SetPropertyValue(KernelPropertyID::DaysPerMonth, 20);
    pStore->SetPropertyValue(KernelPropertyID::NewTaskName, std::wstring(L"Topic"));
    pStore->SetPropertyValue(KernelPropertyID::NewProjectName, std::wstring(L"Page"));
    pStore->SetPropertyValue(KernelPropertyID::NewResourceName, std::wstring(L"Resource"));
}

}  // namespace

std::span<SKQKernelManagerEntry const> KQKernelManagers() { return kMapManagers; }

// The caller receives a bare pointer to a kernel that is ready for use.
IQKKernel* CreateKQKernel(CQKStateUndoManager* pUndoManager)
{
    // The static cast is unchecked and relies on CreateQKKernel returning a CQKKernel.
    auto* pKernel = static_cast<CQKKernel*>(CreateQKKernel(pUndoManager));
    auto* pObjects = new CQKObjectManager_RTTITyped;
    pObjects->SetWriteVersion(kKJKernelWriteVersion);
    pKernel->SetContext(new CQKKernelContext(pKernel));

    pKernel->BeginUpdate();
    pKernel->InitKernel(pObjects);
    // All table entries are registered before the first GetManager call below; a manager used by
    // the setup must therefore stay in the table.
    for (SKQKernelManagerEntry const& entry : kMapManagers)
        pObjects->RegisterManagerT(entry.m_nClassID, entry.m_pfnCreate);
    SetMapProperties(pObjects->GetManager<CQKKernelProperty>());
    auto* pTasks = pObjects->GetManager<CKJTaskManager>();
    // Switches off the task manager's recalculation for map documents, before any topic exists.
    pTasks->SetIsRecalcTasks(false);
    // One hyperlink per topic; the branch manager keeps the parser as long
    // as the kernel lives.
    pObjects->GetManager<CKQBranchManager>()->InstallHyperlinkParser(pTasks);
    pKernel->EndUpdate();

    // Must follow EndUpdate, so that changes made during setup are closed first and cannot be
    // undone by the user.
    pKernel->GetUndoManager()->ClearAll();
    return pKernel;
}
