#pragma once
// The project kernel's calendars (manager class 0x1018): it creates the
// workspace calendar with the standard week, keeps the list of calendars
// (the workspace calendar first), carries out every calendar edit as an
// undoable change with a calendar event, converts amounts of working time
// to display units, and repairs base calendars after loading and pasting.

#include "CQKKernelObjectFactory.h"
#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "IKJCalendarManagerMS.h"
#include "KJCalendarMS.h"
#include "KJClassID.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class CKJEventManager;

class CKJCalendarManagerMSProp : public CQKStateUndoObjectDataT<CKJCalendarManagerMSProp> {
public:
    std::vector<CQKObjectPtrT<CKJCalendarMS, vj_ClassID>> m_aCalendars;
    auto Fields() const { return std::tie(m_aCalendars); }
};

class CKJCalendarManagerMS : public CQKKernelManager,
                             public IKJCalendarManagerMS,
                             public CQKEventListenerT<CQKEventEnum> {
public:
    static constexpr int CIndex_Workspace = 0;
    // Flags of a calendar that a batch of events named.
    static constexpr int kUpdatedDeleted = 1;
    static constexpr int kUpdatedChanged = 2;
    // What the conversions use where a property is missing.
    static constexpr double kDefaultHoursPerDay = 8.0;
    static constexpr double kDefaultHoursPerWeek = 40.0;
    static constexpr double kDefaultDaysPerMonth = 20.0;

    explicit CKJCalendarManagerMS(CQKKernelContext* pContext);
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJCalendarManagerMS>(pContext);
    }

    // Kernel object and manager.
    void Serialize(CQKArch* pArchive) override;
    void Init() override;
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::CalendarManagerMS; }
    vj_ClassID GetClassID() const override { return KJClassID::CalendarManagerMS; }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    void AfterLoading() override;
    void AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParameters) override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJCalendarManagerMSProp; }
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void InitManager() override;

    // Events.
    QKLong BeforeEventProcess(EventArray& events) override;
    QKLong AfterEventProcess(EventArray& events) override;
    QKLong OnEventHandler(Event* pEvent) override;

    // IKJCalendarManagerMS.
    IteratorT<IKJCalendarMS*> CreateIterator() override;
    IteratorT<IKJCalendarMS*> CreateRIterator() override;
    IKJCalendarMS* NewCalendar() override { return NewCalendarIn(); }
    IKJCalendarMS* GetWorkspaceCalendar() override { return GetWorkspaceCalendarIn(); }
    double TimePeriod2TimePeriodByMod(double dPeriod, EVJStdTime eUnit) override;
    double TimePeriodByMod2TimePeriod(double dValue, EVJStdTime eUnit) override;

    CKJCalendarMS* NewCalendarIn();
    void DeleteCalendar(CKJCalendarMS* pCalendar);
    CKJCalendarMS* GetWorkspaceCalendarIn();
    IteratorT<CKJCalendarMS*> CreateIteratorIn();
    IteratorAlgorithmT<CKJCalendarMS*>* CreateAlgorithm(int nDirection);
    int GetCalendarCount();
    CKJCalendarMS* GetCalendarAt(int nIndex);

    void AddToList(CKJCalendarMS* pCalendar);
    void RemoveFromList(CKJCalendarMS* pCalendar);
    void CreateWorkspaceCalendar();

    // Edits; each changes nothing and posts nothing when the value is
    // already there.
    void CalendarMS_SetName(CKJCalendarMS* pCalendar, std::wstring sName);
    // Refuses a base that would make the chain of bases a loop.
    void CalendarMS_SetBaseCalendar(CKJCalendarMS* pCalendar, CKJCalendarMS* pBase);
    void CalendarMS_ClearExceptedDays(CKJCalendarMS* pCalendar);
    void CalendarMS_SetWeekDayIsNull(CKJCalendarMS* pCalendar, int nWeekDay, bool bIsNull);
    void CalendarMS_SetWeekDayWorking(CKJCalendarMS* pCalendar, int nWeekDay, bool bWorking);
    void CalendarMS_ClearWeekDayWorkTimes(CKJCalendarMS* pCalendar, int nWeekDay);
    bool CalendarMS_AddWeekDayWorkTime(CKJCalendarMS* pCalendar, int nWeekDay, double dStart, double dFinish);
    void CalendarMS_SetExceptedDay(CKJCalendarMS* pCalendar, double dDate, bool bSet);
    void CalendarMS_SetExceptedDayWorking(CKJCalendarMS* pCalendar, double dDate, bool bWorking);
    void CalendarMS_ClearExceptedDayWorkTimes(CKJCalendarMS* pCalendar, double dDate);
    bool CalendarMS_AddExceptedDayWorkTime(CKJCalendarMS* pCalendar, double dDate, double dStart, double dFinish);

    // Inserts in order; refuses a period that overlaps or touches another.
    static bool AddPeriod(std::vector<CKJCalendarMSTimePeriod>& aPeriods, double dStart, double dFinish);

    // The flags the last batch of events left for a calendar (0 when none).
    int GetUpdatedFlags(IKJCalendarMS* pCalendar) const;

    CKJCalendarManagerMSProp* Data();

private:
    using Handler = QKLong (CKJCalendarManagerMS::*)(Event*);

    void InitEventHandlersMap();
    void AddUpdatedCalendar(IKJCalendarMS* pCalendar, int nFlags);
    QKLong OnEventCalendarMSUpdate(Event* pEvent);
    QKLong OnEventCalendarMSDel(Event* pEvent);
    // Gives every calendar whose chain of bases loops the workspace calendar
    // as base; the workspace calendar itself then has none.
    void BreakBaseLoops();
    // Takes out of the list the calendars the object manager no longer holds.
    void DropDiscardedCalendars();
    double PropertyOrDefault(int nKey, double dDefault);
    CQKObjectManager_RTTITyped* Objects() const;
    CKJEventManager* Events() const;
    // Runs a change of the calendar's record inside an update and posts the
    // calendar's change event.
    template <class TChange>
    void Change(CKJCalendarMS* pCalendar, TChange&& change);

    std::map<IKJCalendarMS*, int> m_mapUpdatedCalendars;
    std::map<CQKEventEnum, Handler> m_mapEventHandlers;
};

template <>
struct QKManagerClassID<CKJCalendarManagerMS> {
    static constexpr vj_ClassID value = KJClassID::CalendarManagerMS;
};
template <>
struct QKManagerClassID<IKJCalendarManagerMS> {
    static constexpr vj_ClassID value = KJClassID::CalendarManagerMS;
};
