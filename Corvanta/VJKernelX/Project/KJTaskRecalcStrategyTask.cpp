/*
 * Computes start, finish and duration of a plain task. Without workers, two of the three base
 * values give the third on the calendar, and link bounds can only push the result later. With
 * workers, the assignments are planned first, the task takes their outer dates, and its duration
 * is the time in which work is really done. Materials are then spread again, so they must come
 * after the task's dates.
 */
#include "KJTaskRecalcStrategyTask.h"

#include "CQKObjectManager_RTTITyped.h"
#include "KJAssignment.h"
#include "KJAssignmentManager.h"
#include "KJCalendarMS.h"
#include "KJManHourItem.h"
#include "KJResAssignObject.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "VJResType.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

double Finish(CKJCalendarMS* pCalendar, double dStart, double dDuration)
{
    // The result is preset to the start, so a call that writes nothing yields a span of no length.
    // Start below does the same from the finish.
    double dFinish = dStart;
    pCalendar->GetFinish(dStart, dDuration, dFinish, nullptr);
    return dFinish;
}

double Start(CKJCalendarMS* pCalendar, double dFinish, double dDuration)
{
    double dStart = dFinish;
    pCalendar->GetStart(dFinish, dDuration, dStart, nullptr);
    return dStart;
}

double Duration(CKJCalendarMS* pCalendar, double dStart, double dFinish)
{
    double dDuration = 0.0;
    pCalendar->GetDuration(dStart, dFinish, dDuration, nullptr);
    return dDuration;
}

// The working length of a work-rate map: the time during which the
// running rate is above zero.
double LoadedLength(std::map<double, double> const& mapRates)
{
    double dLength = 0.0;
    double dRate = 0.0;
    // Each entry is a change of rate at a moment, not a rate. With 1.0:+1, 1.5:-1, 2.0:+2, 2.25:-2
    // the running rate is 1, 0, 2, 0, so the length is 0.5 + 0.25 = 0.75. The tolerance keeps a
    // rounding remainder from counting as work, and the last entry has no span after it.
    for (auto it = mapRates.begin(); it != mapRates.end(); ++it) {
        dRate += it->second;
        auto const itNext = std::next(it);
        if (itNext != mapRates.end() && std::fabs(dRate) > kKJDoubleTolerance && dRate > 0.0)
            dLength += itNext->first - it->first;
    }
    return dLength;
}

}  // namespace

bool CKJTaskRecalcStrategyTask::IsValid() { return m_pTask->IsTask(); }

void CKJTaskRecalcStrategyTask::Calculate_B_E_D()
{
    double B = m_pTask->GetBaseStartDate();
    double E = m_pTask->GetBaseFinishDate();
    double D = m_pTask->GetBaseDuration();
    double SB = 0.0;
    double FB = 0.0;
    bool hasSB = false;
    bool hasFB = false;
    GetBounds(SB, hasSB, FB, hasFB);
    CKJCalendarMS* pCalendar = Workspace();
    // Without a calendar the task keeps the dates and duration it had.
    if (pCalendar == nullptr)
        return;

    switch (GetTaskRecalcValue(m_pTask)) {
    case trtStart:
        // The start follows from finish and duration. On an unbroken calendar E = 10, D = 2 and FB
        // = 12 give 10 to 12; SB = 11 then moves the whole task to 11 to 13.
        E = pCalendar->GetNextBackwardRestTime(E);
        if (hasFB)
            E = std::max(E, FB);
        B = Start(pCalendar, E, D);
        if (hasSB && B < SB) {
            B = pCalendar->GetNextForwardRestTime(SB);
            E = Finish(pCalendar, B, D);
        }
        break;
    case trtFinish:
        // The finish follows from start and duration. With B = 10, D = 2 and FB = 15 the finish 12
        // is raised to 15 and the start recomputed as 13, so the duration holds.
        B = pCalendar->GetNextForwardRestTime(B);
        if (hasSB && B < SB)
            B = pCalendar->GetNextForwardRestTime(SB);
        E = Finish(pCalendar, B, D);
        if (hasFB && E < FB) {
            E = FB;
            B = Start(pCalendar, FB, D);
        }
        break;
    default: {
        B = pCalendar->GetNextForwardRestTime(B);
        // A finish before the start is raised to it, so the span is never reversed.
        E = std::max(pCalendar->GetNextBackwardRestTime(E), B);
        // The length is measured before a bound moves anything, so the task shifts instead of
        // shrinking: 10 to 12 with SB = 11 becomes 11 to 13 on an unbroken calendar.
        if (hasSB || hasFB)
            D = Duration(pCalendar, B, E);
        bool bBound = false;
        if (hasSB && B < SB) {
            B = pCalendar->GetNextForwardRestTime(SB);
            E = Finish(pCalendar, B, D);
            bBound = true;
        }
        if (hasFB && E < FB) {
            E = FB;
            B = Start(pCalendar, FB, D);
            bBound = true;
        }
        // With no bounds at all, D still holds the base duration here and has to be measured from
        // the dates.
        if (!bBound)
            D = Duration(pCalendar, B, E);
        break;
    }
    }
    m_pTask->SetStartDate(B);
    m_pTask->SetFinishDate(E);
    m_pTask->SetDuration(D);
}

// Each worker is re-planned within the link bounds (unless the caller has
// just planned them), the task spans them all, and the materials follow.
void CKJTaskRecalcStrategyTask::Calculate_B_E_D_ByAssign(std::vector<CKJAssignment*>& rAssignments)
{
    double SB = 0.0;
    double FB = 0.0;
    bool hasSB = false;
    bool hasFB = false;
    GetBounds(SB, hasSB, FB, hasFB);
    CKJAssignmentManager* pManager = Assignments();
    double dStart = 0.0;
    double dFinish = 0.0;
    bool bFound = false;
    for (CKJAssignment* pAssignment : rAssignments) {
        if (!pAssignment->IsWorker())
            continue;
        if (!m_bKeepAssignments && pManager != nullptr)
            pManager->RecalcWorkers(pAssignment, false, SB, hasSB, FB, hasFB);
        double s = 0.0;
        double f = 0.0;
        if (!pAssignment->GetStartDate(s) || !pAssignment->GetFinishDate(f))
            continue;
        // The first dated worker sets the span and later ones widen it: 3 to 5 and 2 to 4 give 2
        // to 5.
        dStart = bFound ? std::min(dStart, s) : s;
        dFinish = bFound ? std::max(dFinish, f) : f;
        bFound = true;
    }
    // When no worker has both dates, the task's dates and duration stay as they were and the
    // materials are not touched.
    if (!bFound)
        return;
    m_pTask->SetStartDate(dStart);
    m_pTask->SetFinishDate(dFinish);
    std::map<double, double> mapRates;
    if (CKJTaskManager* pTasks = Objects()->GetManager<CKJTaskManager>())
        pTasks->BuildManHourPeriodMap(m_pTask, mapRates);
    // Gaps in which nobody works do not count, so this can be less than finish minus start.
    // Without a task manager the map is empty and the duration 0.
    m_pTask->SetDuration(LoadedLength(mapRates));
    if (pManager != nullptr)
        pManager->RecalcMaterials(rAssignments);
}
