#pragma once
// The project kernel's resources (manager class 0x1011): the ordered list of
// resources, their creation and deletion, every change of a resource's
// fields as an undoable step with a resource event, and a resource's cost,
// working time and load over a period, computed from its assignments.

#include "CQKKernelObjectFactory.h"
#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKEventManagerT.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKSharedVector.h"
#include "IKJResourceManager.h"
#include "KJResource.h"

#include <map>
#include <set>
#include <tuple>
#include <vector>

class CKJAssignmentManager;
class CKJCalendarManagerMS;
class CKJProject;
class CKJEventManager;

class CKJResourceManagerProp : public CQKStateUndoObjectDataT<CKJResourceManagerProp> {
public:
    CQKSharedVector<CQKObjectPtrT<CKJResource, vj_ClassID>> m_aResources;
    auto Fields() const { return std::tie(m_aResources); }
};

class CKJResourceManager : public IKJResourceManager,
                           public CQKKernelManager,
                           public CQKEventListenerT<CQKEventEnum> {
public:
    explicit CKJResourceManager(CQKKernelContext* pContext) : CQKKernelManager(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJResourceManager>(pContext);
    }

    // IKJResourceManager.
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    IKJResource* NewResource(EVJResType eType, bool bCalendar) override { return NewResourceIn(eType, bCalendar); }
    void DeleteResource(IKJResource* pResource) override;
    IteratorT<IKJResource*> CreateIterator() override;
    IteratorT<IKJResource*> CreateRIterator() override;

    // Kernel object and manager.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJResourceManagerProp; }
    void Init() override;
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void Serialize(CQKArch* pArchive) override;
    void AfterLoading() override;
    void PreCopy(CQKPreCopyObjectList<vj_ClassID>& list) override;
    void AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParameters) override;
    vj_ClassID GetClassID() const override { return KJClassID::ResourceManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::ResourceManager; }

    // Events: a deleted calendar leaves no resource pointing at it.
    QKLong BeforeEventProcess(EventArray& events) override;
    QKLong OnEventHandler(Event* pEvent) override;
    QKLong AfterEventProcess(EventArray& events) override;

    // Changes of a resource; each does nothing when the value is already there.
    void SetCalendar(CKJResource* pResource, CKJCalendarMS* pCalendar);
    bool IsOwnCalendar(CKJResource* pResource, CKJCalendarMS* pCalendar);
    void SetName(CKJResource* pResource, std::wstring const& sName);
    void SetNote(CKJResource* pResource, std::wstring const& sNote);
    void SetGroup(CKJResource* pResource, std::wstring const& sGroup);
    void SetEMail(CKJResource* pResource, std::wstring const& sEMail);
    void SetType(CKJResource* pResource, EVJResType eType);
    void SetStdCost(CKJResource* pResource, double dCost);
    void SetStdCostTimeUnit(CKJResource* pResource, EVJStdTime eUnit);
    void SetCostAccrual(CKJResource* pResource, EKJResCostAccrual eAccrual);

    // Cost and working time over [dFrom, dTo]: of all the resource's
    // assignments, of its assignment to one task, or of its assignments to
    // the tasks of one page (with bWithSlaves also those the page only shows).
    double GetCostByPeriod(CKJResource* pResource, double dFrom, double dTo);
    double GetCostByPeriod(CKJResource* pResource, double dFrom, double dTo, CKJTask* pTask);
    double GetCostByPeriod(CKJResource* pResource, double dFrom, double dTo, CKJProject* pProject,
                           bool bWithSlaves);
    double GetWorkingTimeByPeriod(CKJResource* pResource, double dFrom, double dTo);
    double GetWorkingTimeByPeriod(CKJResource* pResource, double dFrom, double dTo, CKJTask* pTask);
    double GetWorkingTimeByPeriod(CKJResource* pResource, double dFrom, double dTo, CKJProject* pProject,
                                  bool bWithSlaves);

    // Load of a worker; a material resource is never overloaded.
    bool IsOverloadByPeriod(CKJResource* pResource, double dFrom, double dTo);
    bool GetResourceLoadInfo(CKJResource* pResource, std::vector<SKJResourceLoadInfo>& rInfo);
    // The profile over [dFrom, dTo] alone: its first interval starts at
    // dFrom when some period runs there, its last ends at dTo.
    bool GetResourceLoadInfo(CKJResource* pResource, double dFrom, double dTo, std::vector<SKJResourceLoadInfo>& rInfo);
    // The load sweep over [dFrom, dTo]: the load from each instant on;
    // answers whether it exceeds 1.0 anywhere. bCheckOnly stops at the first
    // overload and fills nothing.
    bool GetResLoadInfo(CKJResource* pResource, double dFrom, double dTo, std::map<double, SKJResLoadInfo>& rInfo,
                        bool bCheckOnly);

    // The list.
    int GetIndex(CKJResource* pResource);
    void AddToList(CKJResource* pResource);
    // Takes the resource out of the list and deletes it.
    void RemoveFromList(CKJResource* pResource);
    int GetResourceCount();
    CKJResource* GetResourceAt(int nIndex);
    IteratorAlgorithmT<CKJResource*>* CreateAlgorithm(int nDirection);
    IteratorT<CKJResource*> CreateIteratorIn();
    CKJResource* NewResourceIn(EVJResType eType, bool bCalendar);
    void DeleteResource(CKJResource* pResource);

    CKJResourceManagerProp* Data() { return static_cast<CKJResourceManagerProp*>(data_x()); }

private:
    CQKObjectManager_RTTITyped* Objects() const;
    CKJEventManager* Events() const;
    CKJCalendarManagerMS* Calendars() const;
    CKJAssignmentManager* Assignments() const;
    // Writes a field inside an update and posts the event the poster makes.
    template <class TField, class TPost>
    void Change(CKJResource* pResource, TField CKJResourceProp::*pField, TField const& value, TPost&& post);
    void DropDiscardedResources();
    // The span of the pages' root tasks, widened to every man-hour period
    // of the resource; false when there is nothing to span.
    bool GetScheduleWindow(CKJResource* pResource, double& rStart, double& rFinish);

    std::set<QKLong> m_setDeletedCalendars;
};

template <>
struct QKManagerClassID<CKJResourceManager> {
    static constexpr vj_ClassID value = KJClassID::ResourceManager;
};
template <>
struct QKManagerClassID<IKJResourceManager> {
    static constexpr vj_ClassID value = KJClassID::ResourceManager;
};
