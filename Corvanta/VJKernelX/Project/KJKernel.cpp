/*
 * Assembles a project kernel: it creates the kernel and its object manager, registers the managers
 * in table order, stores the default properties and empties the undo history. Registration and
 * defaults run inside one BeginUpdate and EndUpdate pair. The defaults live in a manager from the
 * same table, so they can be stored only once the loop has run.
 */
#include "KJKernel.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"
#include "KJAssignmentManager.h"
#include "KJCalendarManagerMS.h"
#include "KJClassID.h"
#include "KJDependencyManager.h"
#include "KJEventManager.h"
#include "KJLinkManager.h"
#include "KJOldKernelProp.h"
#include "KJProjectManager.h"
#include "KJTaskManager.h"
#include "KJResourceManager.h"
#include "QKKernelProperty.h"

#include <string>

namespace {

// Each manager finds the ones registered before it.
SKJKernelManagerEntry const kManagers[] = {
    {KJClassID::EventManager, "CKJEventManager", &CKJEventManager::Create},
    {KJClassID::LinkManager, "CKJLinkManager", &CKJLinkManager::Create},
    {KJClassID::DependencyManager, "CKJDependencyManager", &CKJDependencyManager::Create},
    {KJClassID::TaskManager, "CKJTaskManager", &CKJTaskManager::Create},
    {KJClassID::ProjectManager, "CKJProjectManager", &CKJProjectManager::Create},
    {KJClassID::ResourceManager, "CKJResourceManager", &CKJResourceManager::Create},
    {KJClassID::AssignmentManager, "CKJAssignmentManager", &CKJAssignmentManager::Create},
    {KJClassID::CalendarManagerMS, "CKJCalendarManagerMS", &CKJCalendarManagerMS::Create},
    {KJClassID::KernelProperty, "CQKKernelProperty", &CQKKernelProperty::Create},
    {KJClassID::OldKernelProp, "CKJOldKernelProp", &CKJOldKernelProp::Create},
};

// 9 April 1900, 00:00: the start given to new projects and tasks.
constexpr double kNewProjectDate = 100.0;

// Does nothing if the property manager is not registered, so the kernel is then left without these
// defaults.
void SetInitialProperties(CQKObjectManager_RTTITyped* pObjects)
{
    auto Store = [pObjects] { return pObjects->GetManager<CQKKernelProperty>(); };
    if (Store() == nullptr)
        return;
    Store()->SetPropertyValue(KernelPropertyID::NewProjectDate, kNewProjectDate);
    Store()->SetPropertyValue(KernelPropertyID::OldWorkTimeFlag, false);
    // The three figures agree: 40 hours at 8 a day make a 5-day week, and 20 days make 4 such
    // weeks.
    Store()->SetPropertyValue(KernelPropertyID::HoursPerDay, 8);
    Store()->SetPropertyValue(KernelPropertyID::HoursPerWeek, 40);
    Store()->SetPropertyValue(KernelPropertyID::DaysPerMonth, 20);
    Store()->SetPropertyValue(KernelPropertyID::NewTaskName, std::wstring(L"Task"));
    Store()->SetPropertyValue(KernelPropertyID::NewProjectName, std::wstring(L"Project"));
    Store()->SetPropertyValue(KernelPropertyID::NewResourceName, std::wstring(L"Resource"));
}

}  // namespace

std::span<SKJKernelManagerEntry const> KJKernelManagers() { return kManagers; }

IQKKernel* CreateKJKernel(CQKStateUndoManager* pUndoManager)
{
    // The cast is unchecked and relies on CreateQKKernel making a CQKKernel.
    auto* pKernel = static_cast<CQKKernel*>(CreateQKKernel(pUndoManager));
    auto* pObjects = new CQKObjectManager_RTTITyped;
    pObjects->SetWriteVersion(kKJKernelWriteVersion);
    pKernel->SetContext(new CQKKernelContext(pKernel));

    pKernel->BeginUpdate();
    pKernel->InitKernel(pObjects);
    for (SKJKernelManagerEntry const& entry : kManagers) {
        if (entry.m_pfnCreate != nullptr)
            pObjects->RegisterManagerT(entry.m_nClassID, entry.m_pfnCreate);
    }
    // Must follow the loop: before it the property manager would not be found and nothing would be
    // set.
    SetInitialProperties(pObjects);
    pKernel->EndUpdate();

    // Comes after EndUpdate so that nothing the setup recorded can be undone. It clears the whole
    // history, not just the setup's part.
    pKernel->GetUndoManager()->ClearAll();
    return pKernel;
}
