/*
 * Builds a worker's window from dates set through SetStart and SetFinish before CheckDates is
 * called. With one date the other end is laid from the stored amount; with both, the amount itself
 * is worked out anew. Reset withdraws the dates by clearing their flags.
 */
#include "KJAssignRecalcDecorSetSFD.h"

#include "IKJCalendarMS.h"
#include "KJAssert.h"
#include "KJAssignment.h"

void CKJAssignRecalcDecorSetSFD::Reset()
{
    CKJAssignRecalcDecorBase::Reset();
    bS = false;
    bF = false;
}

void CKJAssignRecalcDecorSetSFD::SetStart(double dStart)
{
    dS = dStart;
    bS = true;
}

void CKJAssignRecalcDecorSetSFD::SetFinish(double dFinish)
{
    dF = dFinish;
    bF = true;
}

bool CKJAssignRecalcDecorSetSFD::CheckDates(SKJAssignRecalcBaseData& rData)
{
    CKJAssignment* pAssignment = rData.pAssignment;
    IKJCalendarMS* pCalendar = WorkerCalendar(pAssignment);
    if (pCalendar == nullptr)
        return false;
    double const dSpan = SpanOf(pAssignment, pAssignment->GetAmount());
    rData.bS = rData.bF = true;
    if (bS && bF) {
        rData.dS = dS;
        rData.dF = dF;
        double dWorking = 0.0;
        pCalendar->GetDuration(dS, dF, dWorking, nullptr);
        rData.bD = true;
        // The inverse of SpanOf: 4 of working time at a use of 50 gives 4 * 50 / 100 = 2 of work.
        rData.dD = dWorking * pAssignment->GetUse() / 100.0;
    } else if (bF) {
        rData.dF = dF;
        rData.dS = StartBefore(pCalendar, dF, dSpan);
    } else {
        // At least one date must have been set since the last Reset.
        KJ_ASSERT(bS);
        rData.dS = dS;
        rData.dF = FinishAfter(pCalendar, dS, dSpan);
    }
    return true;
}
