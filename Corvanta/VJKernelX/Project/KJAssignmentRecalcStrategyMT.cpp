/*
 * Works out a material's rate, then runs the shared calculation with it. A use of 12 over 4 units
 * of working time gives 3 per unit.
 */
#include "KJAssignmentRecalcStrategyMT.h"

#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJAssignment.h"
#include "KJCalendarMS.h"
#include "KJCalendarManagerMS.h"
#include "KJTask.h"

#include <cmath>

void CKJAssignmentRecalcStrategyMT::Calculate()
{
    // The object serves many assignments in turn, so the last one's rate must not linger.
    m_dK = 0.0;
    CKJTask* pTask = m_pAssignment->GetTaskIn();
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(m_pContext->GetObjectManager());
    auto* pCalendars = pObjects->GetManager<CKJCalendarManagerMS>();
    CKJCalendarMS* pWorkspace = pCalendars != nullptr ? pCalendars->GetWorkspaceCalendarIn() : nullptr;
    double dWorking = 0.0;
    if (pTask != nullptr && pWorkspace != nullptr)
        pWorkspace->GetDuration(pTask->GetStartDate(), pTask->GetFinishDate(), dWorking, nullptr);
    // Without working time there is nothing to divide by, and the rate stays 0.0.
    if (std::fabs(dWorking) > kKJDoubleTolerance)
        m_dK = m_pAssignment->GetUse() / dWorking;
    CKJAssignmentRecalcStrategyBase::Calculate();
}
