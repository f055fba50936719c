#include "KJTaskRecalcStrategyPhase.h"

#include "KJManHourItem.h"
#include "KJTask.h"
#include "KJTreeItem.h"

#include <cmath>

bool CKJTaskRecalcStrategyPhase::IsValid() { return m_pTask->IsPhase(); }

// Read through the master item once: a page's root phase holds every task
// of a flat plan, and each of them is read at every change of the plan.
std::vector<CKJTask*> CKJTaskRecalcStrategyPhase::SubTasks() const
{
    std::vector<CKJTask*> aSubTasks;
    CKJTreeItem* pMaster = m_pTask->GetTreeItemMasterIn();
    int const nCount = pMaster != nullptr ? pMaster->GetSubTreeItemCount() : 0;
    aSubTasks.reserve(static_cast<std::size_t>(nCount));
    for (int n = 0; n < nCount; ++n)
        if (CKJTreeItem* pChild = pMaster->GetSubTreeItemIn(n))
            if (CKJTask* pSubTask = pChild->AsTaskIn())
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
