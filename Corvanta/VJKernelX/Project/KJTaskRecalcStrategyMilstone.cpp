/*
 * Settles a task of no length on one moment. The date starts from the base start, is pushed later
 * by the link bounds and is then placed on the workspace calendar. The path for workers first
 * strips their periods and hours, then computes the same date, so assignments never influence it.
 */
#include "KJTaskRecalcStrategyMilstone.h"

#include "KJAssignment.h"
#include "KJAssignmentManager.h"
#include "KJCalendarMS.h"
#include "KJManHourItem.h"
#include "KJTask.h"

#include <algorithm>
#include <cmath>

bool CKJTaskRecalcStrategyMilstone::IsValid() { return m_pTask->IsMilstone(); }

void CKJTaskRecalcStrategyMilstone::Calculate_B_E_D()
{
    double d = m_pTask->GetBaseStartDate();
    double SB = 0.0;
    double FB = 0.0;
    bool hasSB = false;
    bool hasFB = false;
    // Both bounds hold the one moment back: neither may pull it earlier.
    if (GetBounds(SB, hasSB, FB, hasFB)) {
        if (hasSB)
            d = std::max(d, SB);
        if (hasFB)
            d = std::max(d, FB);
    }
    if (CKJCalendarMS* pCalendar = Workspace()) {
        // The fraction of the date is its time of day: 100.75 gives 0.75, and if that day finishes
        // at 0.75 the date stays. Otherwise, or for a negative fraction, GetNextForwardRestTime
        // picks the moment.
        double const t = d - std::trunc(d);
        bool const bDayEnd = t >= 0.0 && t <= 1.0 &&
                             std::fabs(t - pCalendar->GetDayFinishTime(d)) <= kKJDoubleTolerance;
        if (!bDayEnd)
            d = pCalendar->GetNextForwardRestTime(d);
    }
    m_pTask->SetStartDate(d);
    m_pTask->SetFinishDate(d);
    m_pTask->SetDuration(0.0);
}

// A milestone carries no work: its assignments lose their periods and hours.
void CKJTaskRecalcStrategyMilstone::Calculate_B_E_D_ByAssign(std::vector<CKJAssignment*>& rAssignments)
{
    ClearManHourPeriods(rAssignments);
    if (CKJAssignmentManager* pManager = Assignments())
        for (CKJAssignment* pAssignment : rAssignments)
            pManager->SetManHour(pAssignment, 0.0, eVJStdTimeDay);
    Calculate_B_E_D();
}
