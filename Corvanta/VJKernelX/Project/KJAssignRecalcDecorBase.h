#pragma once
// A step that decides part of an assignment's recalculation window. A
// decorator takes part only in the calculation it was enabled for.

#include "KJAssignRecalcBaseData.h"

class CQKKernelContext;
class IKJCalendarMS;

class CKJAssignRecalcDecorBase {
public:
    explicit CKJAssignRecalcDecorBase(CQKKernelContext* pContext) : m_pContext(pContext) {}
    virtual ~CKJAssignRecalcDecorBase() = default;
    CKJAssignRecalcDecorBase(CKJAssignRecalcDecorBase const&) = delete;
    CKJAssignRecalcDecorBase& operator=(CKJAssignRecalcDecorBase const&) = delete;

    virtual void Reset() { m_bUse = false; }
    virtual void SetUse() { m_bUse = true; }
    virtual bool IsUse() const { return m_bUse; }
    virtual bool CheckDates(SKJAssignRecalcBaseData& rData) = 0;

    // The calendar a worker's time runs by: its resource's; null for a
    // material or a resource without one.
    static IKJCalendarMS* WorkerCalendar(CKJAssignment* pAssignment);
    // The working time that carries an amount of work at the assignment's
    // use; 0.0 at a use of 0 or below.
    static double SpanOf(CKJAssignment* pAssignment, double dAmount);
    static double FinishAfter(IKJCalendarMS* pCalendar, double dStart, double dSpan);
    static double StartBefore(IKJCalendarMS* pCalendar, double dFinish, double dSpan);

protected:
    CQKKernelContext* m_pContext;
    bool m_bUse = false;
};
