#pragma once
// A kernel assembled as a map document assembles its own, as far as the
// project model goes: no dependency manager and no old property reader,
// the task manager registered before the link manager, and the tasks not
// recalculated after each batch. The mind-map event and branch managers
// stand where the map document's assembly puts them.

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
#include "KQBranchManager.h"
#include "KQEventManager.h"
#include "ProjectTreeFixture.h"
#include "QKKernelProperty.h"

#include <string>

namespace kernel_test {

struct MapKernelManager {
    vj_ClassID classID;
    CQKManagerT<vj_ClassID>::Factory create;
};

// The map document's order.
inline constexpr MapKernelManager kMapKernelManagers[] = {
    {KJClassID::EventManager, &CKJEventManager::Create},
    {KJClassID::TaskManager, &CKJTaskManager::Create},
    {KJClassID::LinkManager, &CKJLinkManager::Create},
    {KJClassID::ProjectManager, &CKJProjectManager::Create},
    {KJClassID::ResourceManager, &CKJResourceManager::Create},
    {KJClassID::AssignmentManager, &CKJAssignmentManager::Create},
    {KJClassID::CalendarManagerMS, &CKJCalendarManagerMS::Create},
    {KQClassID::EventManager, &CKQEventManager::Create},
    {KQClassID::BranchManager, &CKQBranchManager::Create},
    {KJClassID::KernelProperty, &CQKKernelProperty::Create},
};

inline double TodayAtMidnight()
{
    CQKDate today;
    today.LoadLocalDate();
    return today.CreateDouble();
}

inline IQKKernel* AssembleMapKernel(CQKStateUndoManager* pUndoManager)
{
    auto* pKernel = static_cast<CQKKernel*>(CreateQKKernel(pUndoManager));
    auto* pObjects = new CQKObjectManager_RTTITyped;
    pObjects->SetWriteVersion(kKJKernelWriteVersion);
    pKernel->SetContext(new CQKKernelContext(pKernel));

    pKernel->BeginUpdate();
    pKernel->InitKernel(pObjects);
    for (MapKernelManager const& manager : kMapKernelManagers)
        pObjects->RegisterManagerT(manager.classID, manager.create);
    CQKKernelProperty* pStore = pObjects->GetManager<CQKKernelProperty>();
    pStore->SetPropertyValue(KernelPropertyID::NewProjectDate, TodayAtMidnight());
    pStore->SetPropertyValue(KernelPropertyID::OldWorkTimeFlag, false);
    pStore->SetPropertyValue(KernelPropertyID::HoursPerDay, 8);
    pStore->SetPropertyValue(KernelPropertyID::HoursPerWeek, 40);
    pStore->SetPropertyValue(KernelPropertyID::DaysPerMonth, 20);
    pStore->SetPropertyValue(KernelPropertyID::NewTaskName, std::wstring(L"Topic"));
    pStore->SetPropertyValue(KernelPropertyID::NewProjectName, std::wstring(L"Page"));
    pStore->SetPropertyValue(KernelPropertyID::NewResourceName, std::wstring(L"Resource"));
    pObjects->GetManager<CKJTaskManager>()->SetIsRecalcTasks(false);
    pKernel->EndUpdate();

    pKernel->GetUndoManager()->ClearAll();
    return pKernel;
}

// Pages and tasks in a map document's kernel.
class MapDocument : public ProjectTree {
protected:
    MapDocument() : ProjectTree(&AssembleMapKernel) {}

    CKJLinkManager* Links() { return m_kernel.Objects()->GetManager<CKJLinkManager>(); }
};

}  // namespace kernel_test
