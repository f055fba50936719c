/*
 * Starts the window from the task's dates and, for a worker, replaces one end by laying the
 * assignment's work from the other through the resource's calendar. SetGeneral decides how the
 * fixed end is chosen. For a worker the amount is not put into the record, so a later step reads
 * it from the assignment.
 */
#include "KJAssignRecalcDecorGeneral.h"

#include "IKJCalendarMS.h"
#include "KJAssignment.h"
#include "KJTask.h"

namespace {
enum class Anchor { Start, Finish, Both };
}  // namespace

bool CKJAssignRecalcDecorGeneral::CheckDates(SKJAssignRecalcBaseData& rData)
{
    CKJAssignment* pAssignment = rData.pAssignment;
    CKJTask* pTask = pAssignment->GetTaskIn();
    bool const bWorker = pAssignment->IsWorker();
    rData.bS = rData.bF = true;
    rData.dS = bWorker ? pTask->GetBaseStartDate() : pTask->GetStartDate();
    rData.dF = bWorker ? pTask->GetBaseFinishDate() : pTask->GetFinishDate();
    // A material has no working time to lay: it keeps both task dates and its use is the quantity.
    if (!bWorker) {
        rData.bD = true;
        rData.dD = pAssignment->GetUse();
        return true;
    }
    IKJCalendarMS* pCalendar = WorkerCalendar(pAssignment);
    if (pCalendar == nullptr)
        return false;
    // The end the work hangs from: the one the task keeps fixed.
    Anchor eAnchor = Anchor::Both;
    if (!m_bGeneral) {
        EKJTaskRecalcBase const eBase = GetTaskBase(pTask);
        eAnchor = eBase == trtStart ? Anchor::Start : eBase == trtFinish ? Anchor::Finish : Anchor::Both;
    } else {
        // The computed quantity is the one that may move, so the opposite end is held: computing
        // the finish anchors at the start. When the duration is computed, both task dates stand.
        eAnchor = rData.eRecalc == trtFinish ? Anchor::Start : rData.eRecalc == trtStart ? Anchor::Finish : Anchor::Both;
    }
    double const dSpan = SpanOf(pAssignment, pAssignment->GetAmount());
    if (eAnchor == Anchor::Start) {
        // The adjusted start goes back into the record first, so that the span is measured from
        // it.
        rData.dS = pCalendar->GetNextForwardRestTime(rData.dS);
        rData.dF = FinishAfter(pCalendar, rData.dS, dSpan);
    } else if (eAnchor == Anchor::Finish) {
        rData.dF = pCalendar->GetNextBackwardRestTime(rData.dF);
        rData.dS = StartBefore(pCalendar, rData.dF, dSpan);
    }
    return true;
}
