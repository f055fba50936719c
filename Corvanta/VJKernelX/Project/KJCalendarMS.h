#pragma once
// A working-time calendar of the project kernel (class 0x1016). All its data
// lies in its undo record; a day is resolved through the base chain:
// an excepted day anywhere along the chain wins (the nearest calendar's),
// otherwise the nearest week-day record that does not inherit.

#include "CQKKernelObjectFactory.h"
#include "CQKKernelObject.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKJCalendarMS.h"
#include "IKJCalendarMSGetData.h"
#include "KJCalendarDayData.h"
#include "KJClassID.h"

#include <map>
#include <string>

class CKJCalendarMSProp;
class CKJCalendarManagerMS;

class CKJCalendarMS : public IKJCalendarMS, public CQKKernelObject, public IKJCalendarMSGetData {
public:
    // The longest chain of bases followed; chains are kept free of loops,
    // this only bounds a walk over data that is not.
    static constexpr int kMaxBaseDepth = 256;

    explicit CKJCalendarMS(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJCalendarMS>(pContext);
    }

    // Arithmetic.
    bool GetFinish(double dStart, double dDuration, double& rFinish, CKJCalendarPeriodMap* pMap) override;
    bool GetDuration(double dStart, double dFinish, double& rDuration, CKJCalendarPeriodMap* pMap) override;
    bool GetStart(double dFinish, double dDuration, double& rStart, CKJCalendarPeriodMap* pMap) override;
    double GetNextForwardRestTime(double dDate) override;
    double GetNextBackwardRestTime(double dDate) override;
    double GetDayStartTime(double dDate) override;
    double GetDayFinishTime(double dDate) override;
    double GetDayWorkingTime(double dDate, double dFrom, double dTo, bool bUseFrom, bool bUseTo) override;

    // Edits (forwarded to the calendar manager) and queries.
    void SetName(std::wstring sName) override;
    std::wstring GetName() override;
    void SetBaseCalendar(IKJCalendarMS* pBase) override;
    IKJCalendarMS* GetBaseCalendar() override;
    void SetWeekDayIsNull(int nWeekDay, bool bIsNull) override;
    bool GetWeekDayIsNull(int nWeekDay) override;
    void SetWeekDayWorking(int nWeekDay, bool bWorking) override;
    bool GetWeekDayWorking(int nWeekDay) override;
    void ClearWeekDayWorkTimes(int nWeekDay) override;
    bool AddWeekDayWorkTime(int nWeekDay, double dStart, double dFinish) override;
    int GetWeekDayWorkTimesCount(int nWeekDay) override;
    CKJCalendarMSTimePeriod GetWeekDayWorkTime(int nWeekDay, int nIndex) override;
    bool IsExceptedDay(double dDate) override;
    void SetExceptedDay(double dDate, bool bSet) override;
    void ClearExceptedDays() override;
    void SetExceptedDayWorking(double dDate, bool bWorking) override;
    bool GetExceptedDayWorking(double dDate) override;
    IteratorT<double> CreateIterator() override;
    void ClearExceptedDayWorkTimes(double dDate) override;
    bool AddExceptedDayWorkTime(double dDate, double dStart, double dFinish) override;
    int GetExceptedDayWorkTimeCount(double dDate) override;
    CKJCalendarMSTimePeriod GetExceptedDayWorkTime(double dDate, int nIndex) override;
    bool IsDayWorking(double dDate) override;
    int GetDayWorkTimePeriodCount(double dDate) override;
    CKJCalendarMSTimePeriod GetDayWorkTimePeriod(double dDate, int nIndex) override;

    // Kernel object.
    vj_ClassID GetClassID() const override { return KJClassID::CalendarMS; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::CalendarMS; }
    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override;
    void Init() override;
    void Serialize(CQKArch* pArchive) override;

    // Data face of the arithmetic.
    bool IsContainWorkTime() override;
    CKJCalendarDayData* GetCalendarDayData(double dDate) override;
    CKJCalendarDayData* GetWeekDayDataInEffect(int nWeekDay) override { return GetWeekDayData(nWeekDay, false); }
    bool FindExceptedDay(int nDay, int nDirection, int& rDay, CKJCalendarDayData*& rDayData) override;

    // The excepted day of the date: own only, or along the chain; null when none.
    virtual CKJCalendarDayData* GetExceptedCalendarDayData(double dDate, bool bOwn);
    // The week day's record: own only, or the nearest that does not inherit.
    virtual CKJCalendarDayData* GetWeekDayData(int nWeekDay, bool bOwn);

    void SetBaseCalendar(CKJCalendarMS* pBase);
    // The base, or null (also when the base was deleted).
    CKJCalendarMS* GetBaseCalendarIn() const;
    // Whether pCalendar is this calendar or lies on its chain of bases.
    bool IsOnBaseChain(CKJCalendarMS const* pCalendar) const;
    static int GetWeekDayByDate(double dDate);
    // The key of a date's excepted day: its integer part, toward zero.
    static int DayKey(double dDate);
    void SerializeCalendarDayData(CQKArch* pArchive, CKJCalendarDayData* pDay);
    void assign(CKJCalendarMS* pOther);

    // The working record; null while the calendar is deleted.
    CKJCalendarMSProp* Data();
    CKJCalendarMSProp const* Data() const;

private:
    CKJCalendarManagerMS* GetManager() const;
    int ReadVersion() const;
    // What a deleted calendar answers: a day without work.
    CKJCalendarDayData m_noWork{false, false, {}};
};

class CKJCalendarMSProp : public CQKStateUndoObjectData {
public:
    std::wstring m_sName;
    CKJCalendarDayData m_aWeekDays[7];
    // Owned records of the calendar's own excepted days, by day number.
    std::map<int, CKJCalendarDayData> m_mapExceptedDays;
    CQKObjectPtrT<CKJCalendarMS, vj_ClassID> m_pBaseCalendar;

    // Excepted days compare by day number too, so that moving one to another
    // date is a change that undo records.
    bool equal(CQKStateUndoObjectData const* pOther) const override;
    void assign(CQKStateUndoObjectData const* pOther) override;
    void ClearExceptedDays() { m_mapExceptedDays.clear(); }
};
