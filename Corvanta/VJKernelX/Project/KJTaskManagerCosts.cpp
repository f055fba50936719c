// The task manager's queries across a task's assignments and pages: its
// cost and base cost within a period, its work-rate map over time, and the
// pages that show it.

#include "KJTaskManager.h"

#include "KJAssert.h"
#include "KJAssignment.h"
#include "KJAssignmentManager.h"
#include "KJCalendarMS.h"
#include "KJManHourItem.h"
#include "KJProject.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"

#include <algorithm>
#include <set>

namespace {

// Gives null for a null item and for an item whose tree manager is null, so callers can pass a
// lookup's result straight in.
CKJProject* PageOf(CKJTreeItem* pItem)
{
    CKJTreeItemManager* pTree = pItem != nullptr ? pItem->GetTreeItemManagerIn() : nullptr;
    return pTree != nullptr ? pTree->GetProjectIn() : nullptr;
}

// The page of the task's master item, then those of its slave items.
std::vector<CKJProject*> PagesOf(CKJTask* pTask)
{
    std::vector<CKJProject*> aPages;
    CKJTreeItem* pMaster = pTask->GetTreeItemMasterIn();
    if (pMaster == nullptr)
        return aPages;
    // Items without a page are dropped here, so the list holds no null. Duplicates are kept: two
    // items in the same page put that page in twice.
    auto const add = [&aPages](CKJProject* pPage) {
        if (pPage != nullptr)
            aPages.push_back(pPage);
    };
    add(PageOf(pMaster));
    int const nSlaves = pMaster->GetSlaveTreeItemCount();
    for (int n = 0; n < nSlaves; ++n)
        add(PageOf(pMaster->GetSlaveTreeItemIn(n)));
    return aPages;
}

}  // namespace

double CKJTaskManager::GetCostByPeriod(CKJTask* pTask, double dFrom, double dTo)
{
    return GetCostByPeriod(pTask, dFrom, dTo, false);
}

double CKJTaskManager::GetBaseCostByPeriod(CKJTask* pTask, double dFrom, double dTo)
{
    return GetCostByPeriod(pTask, dFrom, dTo, true);
}

// Both public queries end here. A phase's figure is the sum over the non-phase tasks below its
// master item; the phase's own assignments and entered base cost do not enter it. Phases the
// iterator meets are skipped, and a phase without a master item or tree costs 0.
double CKJTaskManager::GetCostByPeriod(CKJTask* pTask, double dFrom, double dTo, bool bBase)
{
    KJ_ASSERT(pTask != nullptr);
    if (!pTask->IsPhase())
        return _GetCost(pTask, dFrom, dTo, bBase);
    double dSum = 0.0;
    CKJTreeItem* pMaster = pTask->GetTreeItemMasterIn();
    CKJTreeItemManager* pTree = pMaster != nullptr ? pMaster->GetTreeItemManagerIn() : nullptr;
    if (pTree == nullptr)
        return dSum;
    for (auto it = pTree->CreateIteratorTaskOnlyIn(pMaster, true); !it.IsEnd(); ++it)
        if (CKJTask* pSubTask = (*it)->AsTaskIn(); pSubTask != nullptr && !pSubTask->IsPhase())
            dSum += _GetCost(pSubTask, dFrom, dTo, bBase);
    return dSum;
}

// The actual cost is what the assignments' work in the period costs; the
// base cost is the entered cost spread evenly over the task's working time.
double CKJTaskManager::_GetCost(CKJTask* pTask, double dFrom, double dTo, bool bBase)
{
    if (!bBase) {
        auto* pAssignments = Objects()->GetManager<CKJAssignmentManager>();
        if (pAssignments == nullptr)
            return 0.0;
        std::vector<CKJAssignment*> aAssignments;
        pTask->GetTaskAssignments(aAssignments);
        double dCost = 0.0;
        for (CKJAssignment* pAssignment : aAssignments)
            dCost += pAssignments->CalcAssignmentCostByPeriod(pAssignment, dFrom, dTo);
        return dCost;
    }
    // Only the part of the period that overlaps the task's own dates can carry base cost.
    double const dStart = std::max(dFrom, pTask->GetStartDate());
    double const dEnd = std::min(dTo, pTask->GetFinishDate());
    double const dDuration = pTask->GetDuration();
    CKJCalendarMS* pWorkspace = Workspace();
    // The negated comparisons also turn away NaN dates and durations, and a zero duration never
    // reaches the division below.
    if (!(dStart < dEnd) || !(dDuration > 0.0) || pWorkspace == nullptr)
        return 0.0;
    double dWorked = 0.0;
    if (!pWorkspace->GetDuration(dStart, dEnd, dWorked, nullptr))
        return 0.0;
    // With a base cost of 1000, a duration of 10 and 4 of it worked inside the clipped period, the
    // share is 1000 * 4 / 10 = 400.
    return pTask->GetBaseCost() * dWorked / dDuration;
}

double CKJTaskManager::BuildManHourPeriodMap(CKJTask* pTask, std::map<double, double>& rMap)
{
    // Cleared before the early return, so the caller gets an empty map, not old entries, when
    // there is nothing to add.
    rMap.clear();
    std::vector<CKJAssignment*> aAssignments;
    if (pTask == nullptr || !pTask->GetTaskAssignments(aAssignments))
        return 0.0;
    double dTotal = 0.0;
    for (CKJAssignment* pAssignment : aAssignments) {
        // Materials add no work; an assignment without resource adds none either.
        if (!pAssignment->IsWorker())
            continue;
        // The map holds changes of rate, not rates: 8 man-hours from 10 to 12 put +4 at 10 and -4
        // at 12. Summing the entries in key order gives the rate at any date, and overlapping
        // periods add up by themselves.
        for (auto const& [dStart, item] : pAssignment->GetManHourPeriods()) {
            double const dLength = item.m_dEnd - dStart;
            dTotal += item.m_dManHour;
            // A period too short to divide by still counts in the total, but changes the rate by
            // 0.
            double const dRate = dLength > kKJDoubleTolerance ? item.m_dManHour / dLength : 0.0;
            AddValueToManHourPeriodMap(rMap, dStart, dRate);
            AddValueToManHourPeriodMap(rMap, item.m_dEnd, -dRate);
        }
    }
    return dTotal;
}

void CKJTaskManager::AddValueToManHourPeriodMap(std::map<double, double>& rMap, double dDate, double dChange)
{
    // A date not yet in the map starts at 0. Changes that cancel out leave their entry in place.
    rMap[dDate] += dChange;
}

bool CKJTaskManager::GetProjects(CKJTask* pTask, std::vector<CKJProject*>& rProjects)
{
    KJ_ASSERT(pTask != nullptr);
    std::vector<CKJProject*> const aPages = PagesOf(pTask);
    // Pages are appended behind whatever the caller passed in, and the return value speaks of the
    // whole vector.
    rProjects.insert(rProjects.end(), aPages.begin(), aPages.end());
    return !rProjects.empty();
}

bool CKJTaskManager::GetSharedProjects(CKJTask* pFirst, CKJTask* pSecond, std::vector<CKJProject*>& rProjects)
{
    KJ_ASSERT(pFirst != nullptr && pSecond != nullptr);
    rProjects.clear();
    std::vector<CKJProject*> const aFirst = PagesOf(pFirst);
    std::set<CKJProject*> const setFirst(aFirst.begin(), aFirst.end());
    // The result follows the second task's page order, and a page holding several of that task's
    // items is listed once for each.
    for (CKJProject* pPage : PagesOf(pSecond))
        if (setFirst.count(pPage) != 0)
            rProjects.push_back(pPage);
    return !rProjects.empty();
}
