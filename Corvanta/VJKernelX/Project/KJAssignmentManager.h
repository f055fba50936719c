#pragma once
// The project kernel's assignments (manager class 0x1014): the list of
// assignments, their creation and deletion, every change of an assignment
// as an undoable step with an assignment event, walks over the assignments
// of a resource, and the work and cost of an assignment within a period.
// A deleted resource or task takes its assignments with it.
//
// Re-planning (the recalculation strategies that spread an assignment's
// work over its resource's calendar) is not part of this manager yet: the
// periods are set through SetManHourPeriods.

#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKEventManagerT.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKSharedVector.h"
#include "KJAssignment.h"

#include <functional>
#include <map>
#include <tuple>
#include <vector>

class CKJCalendarManagerMS;
class CKJProject;
class CKJEventManager;

class CKJAssignmentManagerProp : public CQKStateUndoObjectDataT<CKJAssignmentManagerProp> {
public:
    CQKSharedVector<CQKObjectPtrT<CKJAssignment, vj_ClassID>> m_aAssignments;
    auto Fields() const { return std::tie(m_aAssignments); }
};

class CKJAssignmentManager : public CQKKernelManager, public CQKEventListenerT<CQKEventEnum> {
public:
    explicit CKJAssignmentManager(CQKKernelContext* pContext) : CQKKernelManager(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext);

    // Kernel object and manager.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJAssignmentManagerProp; }
    void Init() override;
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void Serialize(CQKArch* pArchive) override;
    void AfterLoading() override;
    vj_ClassID GetClassID() const override { return KJClassID::AssignmentManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::AssignmentManager; }

    QKLong OnEventHandler(Event* pEvent) override;

    // The resource's assignment to the task, made when there is none.
    CKJAssignment* NewAssignment(CKJResAssignObject* pResource, CKJTask* pTask, double dUse);
    void DeleteAssignment(CKJAssignment* pAssignment);
    void DeleteAssignment(CKJResAssignObject* pResource, CKJTask* pTask);
    CKJAssignment* FindAssignmentIn(CKJResAssignObject* pResource, CKJTask* pTask);

    // Changes; each does nothing when the value is already there.
    void SetUse(CKJAssignment* pAssignment, double dUse);
    void SetTask(CKJAssignment* pAssignment, CKJTask* pTask);
    void SetResource(CKJAssignment* pAssignment, CKJResAssignObject* pResource);
    // A worker's amount is converted from the unit (a day is hours-per-day
    // working hours); a material's quantity is stored as it is.
    void SetManHour(CKJAssignment* pAssignment, double dValue, EVJStdTime eUnit);
    // Replaces the periods and the amount with their sum.
    void SetManHourPeriods(CKJAssignment* pAssignment, KJManHourPeriodMap const& mapPeriods);

    // The amount of the assignment's periods within [dFrom, dTo], in
    // proportion to calendar time; 0.0 for a phase.
    double CalcAssignmentManHourByPeriod(CKJAssignment* pAssignment, double dFrom, double dTo);
    double CalcAssignmentCostByPeriod(CKJAssignment* pAssignment, double dFrom, double dTo);

    // The list.
    void AddToList(CKJAssignment* pAssignment);
    int GetIndex(CKJAssignment* pAssignment);
    int GetAssignmentCount();
    CKJAssignment* GetAssignmentAt(int nIndex);
    IteratorT<CKJAssignment*> CreateIteratorIn();
    IteratorT<CKJAssignment*> CreateIteratorByResourceIn(CKJResAssignObject* pResource);
    IteratorT<CKJAssignment*> CreateRIteratorByResourceIn(CKJResAssignObject* pResource);
    // The assignments of the page's tasks: those whose master tree item lies
    // in the page, and with bWithSlaves also those the page only shows
    // through an inserted sub-project. None for a null page.
    IteratorT<CKJAssignment*> CreateIteratorByProjectIn(CKJProject* pProject, bool bWithSlaves);
    IteratorT<CKJAssignment*> CreateRIteratorByProjectIn(CKJProject* pProject, bool bWithSlaves);

    CKJAssignmentManagerProp* Data() { return static_cast<CKJAssignmentManagerProp*>(data_x()); }
    CKJCalendarManagerMS* Calendars() const;

private:
    using Filter = std::function<bool(CKJAssignment*)>;

    IteratorT<CKJAssignment*> MakeIterator(int nDirection, Filter filter);
    static Filter ByProject(CKJProject* pProject, bool bWithSlaves);
    CQKObjectManager_RTTITyped* Objects() const;
    CKJEventManager* Events() const;
    QKLong OnEventResourceDel(Event* pEvent);
    // A worker's assignments take full time, a material's one unit.
    QKLong OnEventResourceUpdateType(Event* pEvent);
    // A deleted task takes its assignments with it.
    QKLong OnEventTaskDel(Event* pEvent);
    // Deletes the first listed assignment that passes, until none does.
    void DeleteAll(Filter const& filter);
};

template <>
struct QKManagerClassID<CKJAssignmentManager> {
    static constexpr vj_ClassID value = KJClassID::AssignmentManager;
};
