#include "KJTaskRecalcStrategyPhase.h"

#include "KJManHourItem.h"
#include "KJTask.h"
#include "KJTolerance.h"
#include "KJTreeItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

bool CKJTaskRecalcStrategyPhase::IsValid() { return m_pTask->IsPhase(); }

// Through the master item's list: a task reads its own subtasks through
// the same list, one item at a time.
std::vector<CKJTaskRecalcStrategyPhase::SSubtask> CKJTaskRecalcStrategyPhase::ReadSubtasks() const
{
    std::vector<SSubtask> aSubtasks;
    CKJTreeItem* pMaster = m_pTask->GetTreeItemMasterIn();
    int const nCount = pMaster != nullptr ? pMaster->GetSubTreeItemCount() : 0;
    aSubtasks.reserve(static_cast<std::size_t>(nCount));
    for (int n = 0; n < nCount; ++n) {
        CKJTreeItem* pChild = pMaster->GetSubTreeItemIn(n);
        CKJTask* pSubTask = pChild != nullptr ? pChild->AsTaskIn() : nullptr;
        if (pSubTask == nullptr)
            continue;
        double const dDuration = pSubTask->GetDuration();
        aSubtasks.push_back({pSubTask->GetStartDate(), pSubTask->GetFinishDate(),
                             pSubTask->IsTask() ? pSubTask->GetBaseDuration() : dDuration, dDuration,
                             pSubTask->GetCost(), pSubTask->GetBaseCost(), pSubTask->GetComplete()});
    }
    return aSubtasks;
}

std::vector<CKJTaskRecalcStrategyPhase::SSubtask> const& CKJTaskRecalcStrategyPhase::Subtasks()
{
    if (!m_bRead)
        m_aRead = ReadSubtasks();
    return m_aRead;
}

// Between the dates and the costs the calculation writes only the phase and
// its own assignments, so what it read of the subtasks still holds. A
// calculation started inside (none does; its events wait) reads its own.
void CKJTaskRecalcStrategyPhase::Calculate()
{
    std::vector<SSubtask> aOuter = std::move(m_aRead);
    bool const bOuter = m_bRead;
    m_aRead = ReadSubtasks();
    m_bRead = true;
    CKJTaskRecalcStrategyTM::Calculate();
    m_aRead = std::move(aOuter);
    m_bRead = bOuter;
}

// The duration adds up the subtasks' work even where they overlap; the
// dates span them.
void CKJTaskRecalcStrategyPhase::Calculate_B_E_D()
{
    std::vector<SSubtask> const& aSubtasks = Subtasks();
    if (aSubtasks.empty())
        return;
    double dStart = aSubtasks.front().m_dStart;
    double dFinish = aSubtasks.front().m_dFinish;
    double dSum = 0.0;
    for (SSubtask const& subtask : aSubtasks) {
        dSum += subtask.m_dWork;
        dStart = std::min(dStart, subtask.m_dStart);
        dFinish = std::max(dFinish, subtask.m_dFinish);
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
    for (SSubtask const& subtask : Subtasks()) {
        dCost = KJSaturatedSum(dCost, subtask.m_dCost);
        dBase = KJSaturatedSum(dBase, subtask.m_dBaseCost);
        dDuration += subtask.m_dDuration;
        dWeighted += subtask.m_dDuration * subtask.m_dComplete;
    }
    m_pTask->SetCost(dCost);
    m_pTask->SetBaseCost(dBase);
    m_pTask->SetComplete(std::fabs(dDuration) <= kKJDoubleTolerance ? 0.0 : dWeighted / dDuration);
}
