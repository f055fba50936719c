/*
 * Turns work into working time and lays that time forward or back from a date by the resource's
 * calendar, for the decorators to build windows with.
 */
#include "KJAssignRecalcDecorBase.h"

#include "IKJCalendarMS.h"
#include "KJAssignment.h"

IKJCalendarMS* CKJAssignRecalcDecorBase::WorkerCalendar(CKJAssignment* pAssignment)
{
    if (pAssignment == nullptr || !pAssignment->IsWorker())
        return nullptr;
    // IsWorker is true only when there is a resource, so this needs no null test.
    return pAssignment->GetResourceIn()->GetCalendar();
}

double CKJAssignRecalcDecorBase::SpanOf(CKJAssignment* pAssignment, double dAmount)
{
    double const dUse = pAssignment->GetUse();
    // An amount of 8 at a use of 50 spans 8 * 100 / 50 = 16.
    return dUse > 0.0 ? dAmount * 100.0 / dUse : 0.0;
}

double CKJAssignRecalcDecorBase::FinishAfter(IKJCalendarMS* pCalendar, double dStart, double dSpan)
{
    double dFinish = dStart;
    // Preset to dStart, dFinish stays defined even if the call does not write it.
    pCalendar->GetFinish(dStart, dSpan, dFinish, nullptr);
    return dFinish;
}

double CKJAssignRecalcDecorBase::StartBefore(IKJCalendarMS* pCalendar, double dFinish, double dSpan)
{
    double dStart = dFinish;
    pCalendar->GetStart(dFinish, dSpan, dStart, nullptr);
    return dStart;
}
