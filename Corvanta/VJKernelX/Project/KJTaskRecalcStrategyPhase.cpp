#include "KJTaskRecalcStrategyPhase.h"

#include "KJManHourItem.h"
#include "KJTask.h"

#include <cmath>

bool CKJTaskRecalcStrategyPhase::IsValid() { return m_pTask->IsPhase(); }

std::vector<CKJTask*> CKJTaskRecalcStrategyPhase::SubTasks() const
{
    std::vector<CKJTask*> aSubTasks;
    int const nCount = m_pTask->GetSubTaskCount();
    for (int n = 0; n < nCount; ++n)
        if (CKJTask* pSubTask = m_pTask->GetSubTaskIn(n))
            aSubTasks.push_back(pSubTask);
    return aSubTasks;
}

// The duration adds up the subtasks' work even where they overlap; the
// dates span them.
void CKJTaskRecalcStrategyPhase::Calculate_B_E_D()
{
    std::vector<CKJTask*> const aSubTasks = SubTasks();
    if (aSubTasks.empty())
        return;
    double dStart = aSubTasks.front()->GetStartDate();
    double dFinish = aSubTasks.front()->GetFinishDate();
    double dSum = 0.0;
    for (CKJTask* pSubTask : aSubTasks) {
        dSum += pSubTask->IsTask() ? pSubTask->GetBaseDuration() : pSubTask->GetDuration();
        dStart = std::min(dStart, pSubTask->GetStartDate());
        dFinish = std::max(dFinish, pSubTask->GetFinishDate());
    }
    m_pTask->SetStartDate(dStart);
    m_pTask->SetFinishDate(dFinish);
    m_pTask->SetDuration(dSum);
}

void CKJTaskRecalcStrategyPhase::Calculate_B_E_D_ByAssign(std::vector<CKJAssignment*>& rAssignments)
{
    ClearManHourPeriods(rAssignments);
    Calculate_B_E_D();
}

// The phase's own assignments count for nothing; its subtasks' do.
void CKJTaskRecalcStrategyPhase::CalculateCost(std::vector<CKJAssignment*>& /*rAssignments*/)
{
    double dCost = 0.0;
    double dBase = 0.0;
    double dDuration = 0.0;
    double dWeighted = 0.0;
    for (CKJTask* pSubTask : SubTasks()) {
        dCost += pSubTask->GetCost();
        dBase += pSubTask->GetBaseCost();
        dDuration += pSubTask->GetDuration();
        dWeighted += pSubTask->GetDuration() * pSubTask->GetComplete();
    }
    m_pTask->SetCost(dCost);
    m_pTask->SetBaseCost(dBase);
    m_pTask->SetComplete(std::fabs(dDuration) <= kKJDoubleTolerance ? 0.0 : dWeighted / dDuration);
}
