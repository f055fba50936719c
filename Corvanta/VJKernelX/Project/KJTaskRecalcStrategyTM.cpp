/*
 * Runs the steps common to the task kinds and leaves the date rules to the derived classes.
 * Calculate reads the assignments, has the dates computed from the workers or from the task's own
 * rule, and then sums the costs, all inside one update of the context. The costs come last because
 * a worker is priced over the dates its assignment holds by then.
 */
#include "KJTaskRecalcStrategyTM.h"

#include "CQKKernelContext.h"
#include "KJAssert.h"
#include "KJAssignment.h"
#include "KJAssignmentManager.h"
#include "KJLinkManager.h"
#include "KJResAssignObject.h"
#include "KJTask.h"
#include "KJTolerance.h"
#include "VJResType.h"

namespace {

bool IsWorker(CKJAssignment* pAssignment)
{
    CKJResAssignObject* pResource = pAssignment != nullptr ? pAssignment->GetResourceIn() : nullptr;
    return pResource != nullptr && pResource->GetType() == eVJResTypeWorker;
}

}  // namespace

void CKJTaskRecalcStrategyTM::Calculate()
{
    KJ_ASSERT(m_pTask != nullptr);
    KJ_ASSERT(IsValid());
    // No return lies between BeginUpdate and EndUpdate; an early exit added here would leave the
    // update open.
    m_pContext->BeginUpdate();
    std::vector<CKJAssignment*> aAssignments;
    m_pTask->GetTaskAssignments(aAssignments);
    // The first assignment decides for the whole list; an empty list goes by the task's own rule.
    bool const bWorker = !aAssignments.empty() && IsWorker(aAssignments.front());
    if (bWorker) {
        Calculate_B_E_D_ByAssign(aAssignments);
    } else {
        Calculate_B_E_D();
        // Materials spread over the dates just computed.
        if (!aAssignments.empty())
            if (CKJAssignmentManager* pManager = Assignments())
                pManager->RecalcMaterials(aAssignments);
    }
    CalculateCost(aAssignments);
    m_pContext->EndUpdate();
}

void CKJTaskRecalcStrategyTM::CalculateCost(std::vector<CKJAssignment*>& rAssignments)
{
    double dCost = 0.0;
    CKJAssignmentManager* pManager = Assignments();
    for (CKJAssignment* pAssignment : rAssignments) {
        KJ_ASSERT(pAssignment);
        // A file may hold an assignment of no resource: it costs nothing.
        if (!pAssignment->IsWorker()) {
            dCost = KJSaturatedSum(dCost, pAssignment->GetCost());
            continue;
        }
        // A worker is priced over its own period, not the task's. One with no start or no finish
        // adds nothing.
        double dStart = 0.0;
        double dFinish = 0.0;
        if (pManager != nullptr && pAssignment->GetStartDate(dStart) && pAssignment->GetFinishDate(dFinish))
            dCost = KJSaturatedSum(dCost, pManager->CalcAssignmentCostByPeriod(pAssignment, dStart, dFinish));
    }
    m_pTask->SetCost(dCost);
}

bool CKJTaskRecalcStrategyTM::GetBounds(double& rStart, bool& rHasStart, double& rFinish, bool& rHasFinish)
{
    // The outputs are reset before the links are asked, because the plain task ignores the return
    // value and relies on the flags alone.
    rStart = 0.0;
    rFinish = 0.0;
    rHasStart = false;
    rHasFinish = false;
    CKJLinkManager* pLinks = Links();
    return pLinks != nullptr && pLinks->GetBorderValueForTask(rStart, rHasStart, rFinish, rHasFinish, m_pTask);
}

void CKJTaskRecalcStrategyTM::ClearManHourPeriods(std::vector<CKJAssignment*>& rAssignments)
{
    for (CKJAssignment* pAssignment : rAssignments)
        if (pAssignment != nullptr && pAssignment->Data() != nullptr)
            pAssignment->Data()->m_mapManHourPeriods.clear();
}
