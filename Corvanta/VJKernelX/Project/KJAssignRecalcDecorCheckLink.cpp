/*
 * Compares a worker's window with the earliest start and finish its task's links allow, and moves
 * the window later where it falls short. Call Reset before turning to another assignment, because
 * bounds once found or given are kept and used again. The decorator reads the window that earlier
 * steps left in the record and falls back on the assignment's own dates.
 */
#include "KJAssignRecalcDecorCheckLink.h"

#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IKJCalendarMS.h"
#include "KJAssert.h"
#include "KJAssignment.h"
#include "KJLinkManager.h"

void CKJAssignRecalcDecorCheckLink::Reset()
{
    CKJAssignRecalcDecorBase::Reset();
    bBorderStart = false;
    bBorderFinish = false;
}

void CKJAssignRecalcDecorCheckLink::SetBorderStart(double dStart)
{
    dBorderStart = dStart;
    bBorderStart = true;
}

void CKJAssignRecalcDecorCheckLink::SetBorderFinish(double dFinish)
{
    dBorderFinish = dFinish;
    bBorderFinish = true;
}

bool CKJAssignRecalcDecorCheckLink::FindBounds(CKJAssignment* pAssignment)
{
    // One bound given by the caller is enough to skip the link manager, so the other then counts
    // as absent.
    if (bBorderStart || bBorderFinish)
        return true;
    // The flags, not the -1.0, tell whether a bound applies.
    dBorderStart = dBorderFinish = -1.0;
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(m_pContext->GetObjectManager());
    if (auto* pLinks = pObjects->GetManager<CKJLinkManager>())
        pLinks->GetBorderValueForTask(dBorderStart, bBorderStart, dBorderFinish, bBorderFinish,
                                      pAssignment->GetTaskIn());
    return bBorderStart || bBorderFinish;
}

bool CKJAssignRecalcDecorCheckLink::CheckDates(SKJAssignRecalcBaseData& rData)
{
    CKJAssignment* pAssignment = rData.pAssignment;
    IKJCalendarMS* pCalendar = WorkerCalendar(pAssignment);
    if (pCalendar == nullptr || !FindBounds(pAssignment))
        return false;
    double dStart = rData.dS;
    double dFinish = rData.dF;
    // The assignment is asked only when no earlier step has set the date.
    bool const bS = rData.bS || pAssignment->GetStartDate(dStart);
    bool const bF = rData.bF || pAssignment->GetFinishDate(dFinish);
    KJ_ASSERT(!bBorderStart || (bBorderStart && bS));
    KJ_ASSERT(!bBorderFinish || (bBorderFinish && bF));
    // Work decided by an earlier step takes precedence over the stored amount, so the push keeps
    // the new length.
    double const dSpan = SpanOf(pAssignment, rData.bD ? rData.dD : pAssignment->GetAmount());
    bool bMoved = false;
    if (bBorderStart && dBorderStart > dStart) {
        dStart = dBorderStart;
        dFinish = FinishAfter(pCalendar, dStart, dSpan);
        bMoved = true;
    }
    // Tested against the finish already pushed by the start bound. With no rest time, a span of 2
    // from 10 to 12 and a start bound of 11 become 11 to 13, and a finish bound of 12.5 then moves
    // nothing.
    if (bBorderFinish && dBorderFinish > dFinish) {
        dFinish = dBorderFinish;
        dStart = StartBefore(pCalendar, dFinish, dSpan);
        bMoved = true;
    }
    if (bMoved) {
        rData.bS = rData.bF = true;
        rData.dS = dStart;
        rData.dF = dFinish;
    }
    return true;
}
