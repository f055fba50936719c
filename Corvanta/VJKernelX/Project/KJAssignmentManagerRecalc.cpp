// The assignment manager's re-planning: one assignment through its
// strategy, the assignments of a task whose dates are entered, and the
// work and cost of an assignment within a period.

#include "KJAssignmentManager.h"

#include "CQKKernelContext.h"
#include "IKJCalendarMS.h"
#include "KJAssignmentRecalcStrategy.h"
#include "KJAssignmentRecalcStrategyFactory.h"
#include "KJCalendarManagerMS.h"
#include "KJTask.h"

#include <algorithm>
#include <iterator>

CKJAssignmentRecalcStrategyFactory* CKJAssignmentManager::GetRecalcFactory()
{
    if (m_pRecalcFactory == nullptr)
        m_pRecalcFactory = std::make_unique<CKJAssignmentRecalcStrategyFactory>(GetKernelContext());
    return m_pRecalcFactory.get();
}

CKJAssignmentRecalcStrategy* CKJAssignmentManager::PrepareStrategy(CKJAssignment* pAssignment)
{
    if (pAssignment == nullptr || pAssignment->GetTaskIn() == nullptr || pAssignment->GetResourceIn() == nullptr)
        return nullptr;
    CKJAssignmentRecalcStrategy* pStrategy = GetRecalcFactory()->GetStrategy(pAssignment);
    pStrategy->Reset();
    return pStrategy;
}

void CKJAssignmentManager::RecalcAssignment(CKJAssignment* pAssignment, bool bNotify, bool bGeneral)
{
    CKJAssignmentRecalcStrategy* pStrategy = PrepareStrategy(pAssignment);
    if (pStrategy == nullptr)
        return;
    pStrategy->SetGeneral(bGeneral);
    pStrategy->SetCheckLink(false, false, 0.0, 0.0);
    pStrategy->SetNotify(bNotify);
    pStrategy->Calculate();
}

// Given dates re-plan workers only: a material follows its task's dates.
void CKJAssignmentManager::RecalcBySet_SFD(CKJAssignment* pAssignment, bool bS, double dS, bool bF, double dF)
{
    if (pAssignment == nullptr || !pAssignment->IsWorker() || !(bS || bF))
        return;
    CKJAssignmentRecalcStrategy* pStrategy = PrepareStrategy(pAssignment);
    if (pStrategy == nullptr)
        return;
    pStrategy->SetSF(bS, bF, dS, dF);
    pStrategy->SetCheckLink(false, false, 0.0, 0.0);
    pStrategy->SetNotify(true);
    pStrategy->Calculate();
}

bool CKJAssignmentManager::RecalcWorkers(CKJAssignment* pAssignment, bool bNotify, double dBorderStart,
                                         bool bBorderStart, double dBorderFinish, bool bBorderFinish)
{
    if (pAssignment == nullptr || !pAssignment->IsWorker())
        return false;
    CKJAssignmentRecalcStrategy* pStrategy = PrepareStrategy(pAssignment);
    if (pStrategy == nullptr)
        return false;
    pStrategy->SetGeneral(true);
    if (bBorderStart || bBorderFinish)
        pStrategy->SetCheckLink(bBorderStart, bBorderFinish, dBorderStart, dBorderFinish);
    pStrategy->SetNotify(bNotify);
    pStrategy->Calculate();
    return true;
}

void CKJAssignmentManager::RecalcMaterials(std::vector<CKJAssignment*>& rAssignments)
{
    for (auto it = rAssignments.rbegin(); it != rAssignments.rend(); ++it) {
        CKJResAssignObject* pResource = *it != nullptr ? (*it)->GetResourceIn() : nullptr;
        if (pResource == nullptr || pResource->GetType() != eVJResTypeMaterial)
            break;
        CKJAssignmentRecalcStrategy* pStrategy = PrepareStrategy(*it);
        if (pStrategy == nullptr)
            continue;
        pStrategy->SetGeneral(false);
        pStrategy->SetNotify(true);
        pStrategy->Calculate();
    }
}

// --- The assignments of a task --------------------------------------------------------------

bool CKJAssignmentManager::RecalcBySet_SFD(CKJTask* pTask, bool bS, double dS, bool bF, double dF)
{
    if (pTask == nullptr)
        return false;
    std::vector<CKJAssignment*> aAssignments;
    pTask->GetTaskAssignments(aAssignments);
    bool bWorker = false;
    for (CKJAssignment* pAssignment : aAssignments) {
        if (!pAssignment->IsWorker())
            continue;
        bWorker = true;
        RecalcBySet_SFD(pAssignment, bS, dS, bF, dF);
    }
    return bWorker;
}

bool CKJAssignmentManager::OffsetTask(CKJTask* pTask, double dStart)
{
    return RecalcBySet_SFD(pTask, true, dStart, false, 0.0);
}

bool CKJAssignmentManager::SetTask_BaseStartDate(CKJTask* pTask, double dStart)
{
    return RecalcBySet_SFD(pTask, true, dStart, false, 0.0);
}

bool CKJAssignmentManager::SetTask_BaseFinishDate(CKJTask* pTask, double dFinish)
{
    return RecalcBySet_SFD(pTask, false, 0.0, true, dFinish);
}

bool CKJAssignmentManager::SetTask_BaseStartFinish(CKJTask* pTask, double dStart, double dFinish)
{
    return RecalcBySet_SFD(pTask, true, dStart, true, dFinish);
}

void CKJAssignmentManager::SetTask_BaseStartDuration(CKJTask* pTask, double dStart, double dDuration)
{
    if (pTask == nullptr)
        return;
    bool bFound = false;
    double dEarliest = 0.0;
    for (CKJAssignment* pAssignment : GetTaskAssignmentsIn(pTask)) {
        IKJCalendarMS* pCalendar = pAssignment->IsWorker() ? pAssignment->GetResourceIn()->GetCalendar() : nullptr;
        if (pCalendar == nullptr)
            continue;
        double dFinish = dStart;
        pCalendar->GetFinish(dStart, dDuration, dFinish, nullptr);
        if (!bFound || dFinish < dEarliest)
            dEarliest = dFinish;
        bFound = true;
    }
    if (bFound)
        RecalcBySet_SFD(pTask, true, dStart, true, dEarliest);
}

void CKJAssignmentManager::SetTask_BaseDuration(CKJTask* pTask, double dDuration)
{
    if (pTask != nullptr)
        SetTask_BaseStartDuration(pTask, pTask->GetStartDate(), dDuration);
}

// --- Work and cost in a period -------------------------------------------------------------

double CKJAssignmentManager::CalcAssignmentManHourByPeriod(CKJAssignment* pAssignment, double dFrom, double dTo)
{
    if (pAssignment == nullptr || KJAssignmentTask::IsPhase(pAssignment->GetTaskIn()))
        return 0.0;
    KJManHourPeriodMap const& mapPeriods = pAssignment->GetManHourPeriods();
    // The period that began before dFrom may reach into the window.
    auto it = mapPeriods.lower_bound(dFrom);
    if (it != mapPeriods.begin())
        it = std::prev(it);
    double dSum = 0.0;
    for (; it != mapPeriods.end() && it->first < dTo; ++it) {
        double const dStart = it->first;
        double const dEnd = it->second.m_dEnd;
        double const lo = std::max(dStart, dFrom);
        double const hi = std::min(dEnd, dTo);
        if (lo < hi)
            dSum += (hi - lo) * it->second.m_dManHour / (dEnd - dStart);
    }
    return dSum;
}

double CKJAssignmentManager::CalcAssignmentCostByPeriod(CKJAssignment* pAssignment, double dFrom, double dTo)
{
    if (pAssignment == nullptr || pAssignment->GetResourceIn() == nullptr)
        return 0.0;
    CKJResAssignObject* pResource = pAssignment->GetResourceIn();
    double const dAmount = CalcAssignmentManHourByPeriod(pAssignment, dFrom, dTo);
    if (pAssignment->IsWorker()) {
        double const dInUnit = Calendars() != nullptr
                                   ? Calendars()->TimePeriod2TimePeriodByMod(dAmount, pResource->GetStdCostTimeUnit())
                                   : dAmount;
        return dInUnit * pResource->GetStdCost();
    }
    double const dQuantity = pAssignment->GetAmount();
    // Nothing consumed has no cost; it does not divide by zero.
    if (dQuantity == 0.0)
        return 0.0;
    return dAmount * pAssignment->GetUse() / dQuantity * pResource->GetStdCost();
}
