#include "KJAssignmentRecalcStrategyBase.h"

#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IKJCalendarMS.h"
#include "KJAssert.h"
#include "KJAssignRecalcDecorBase.h"
#include "KJAssignment.h"
#include "KJCalendarMS.h"
#include "KJCalendarMSAlg.h"
#include "KJCalendarManagerMS.h"
#include "KJEventManager.h"
#include "KJTask.h"

#include <algorithm>
#include <cmath>

namespace {

bool Differs(double a, double b) { return std::fabs(a - b) > kKJDoubleTolerance; }

}  // namespace

IKJCalendarMS* CKJAssignmentRecalcStrategyBase::GetCalendar()
{
    if (m_pAssignment->IsWorker())
        return CKJAssignRecalcDecorBase::WorkerCalendar(m_pAssignment);
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(m_pContext->GetObjectManager());
    auto* pCalendars = pObjects->GetManager<CKJCalendarManagerMS>();
    return pCalendars != nullptr ? pCalendars->GetWorkspaceCalendarIn() : nullptr;
}

void CKJAssignmentRecalcStrategyBase::ClearPeriods()
{
    if (CKJAssignmentProp* pData = m_pAssignment->Data())
        pData->m_mapManHourPeriods.clear();
}

void CKJAssignmentRecalcStrategyBase::PrepareCalculate()
{
    SKJAssignRecalcBaseData data;
    data.eRecalc = GetTaskRecalcValue(m_pAssignment->GetTaskIn());
    data.pAssignment = m_pAssignment;
    for (auto& [eType, pDecorator] : m_mapDecorators)
        if (pDecorator->IsUse())
            pDecorator->CheckDates(data);
    if (data.bS && data.bF) {
        m_dCalcStart = data.dS;
        m_dCalcFinish = data.dF;
        return;
    }
    IKJCalendarMS* pCalendar = GetCalendar();
    double const dSpan = CKJAssignRecalcDecorBase::SpanOf(m_pAssignment, data.dD);
    if (data.bS && data.bD) {
        m_dCalcStart = data.dS;
        m_dCalcFinish = CKJAssignRecalcDecorBase::FinishAfter(pCalendar, data.dS, dSpan);
    } else if (data.bF && data.bD) {
        m_dCalcFinish = data.dF;
        m_dCalcStart = CKJAssignRecalcDecorBase::StartBefore(pCalendar, data.dF, dSpan);
    } else {
        KJ_ASSERT(false);
    }
}

void CKJAssignmentRecalcStrategyBase::Calculate()
{
    KJ_ASSERT(m_pAssignment);
    CKJAssignmentProp* pData = m_pAssignment->Data();
    if (pData == nullptr)
        return;
    double const dK = GetK();
    if (dK == 0.0) {
        ClearPeriods();
        return;
    }
    // A worker without a calendar has no working time to be laid over;
    // its periods stay as they are rather than being guessed.
    IKJCalendarMS* pCalendar = GetCalendar();
    if (pCalendar == nullptr)
        return;
    PrepareCalculate();

    // The dates come from outside (a file, a paste, a caller) and may lie
    // anywhere: the walk covers the calendar's days only, so it ends.
    double const dCalcStart = std::max(m_dCalcStart, CKJCalendarMSAlg::kMinDay);
    double const dCalcFinish = std::min(m_dCalcFinish, CKJCalendarMSAlg::kMaxDay + 1.0);
    KJManHourPeriodMap mapPeriods;
    double dTotal = 0.0;
    for (double d = std::trunc(dCalcStart); d < dCalcFinish; d += 1.0) {
        if (!pCalendar->IsDayWorking(d))
            continue;
        int const nCount = pCalendar->GetDayWorkTimePeriodCount(d);
        for (int i = 0; i < nCount; ++i) {
            CKJCalendarMSTimePeriod const period = pCalendar->GetDayWorkTimePeriod(d, i);
            double const ps = d + period.m_dStart;
            double const pf = d + period.m_dFinish;
            if (pf <= dCalcStart)
                continue;
            if (ps > dCalcFinish)
                break;
            double const lo = std::max(ps, dCalcStart);
            double const hi = std::min(pf, dCalcFinish);
            double const dAmount = (hi - lo) * dK;
            mapPeriods.emplace(lo, SKJManHourItem{hi, dAmount});
            dTotal += dAmount;
        }
    }

    bool const bAmountChanged = Differs(pData->m_dManHour, dTotal);
    if (m_bNotify) {
        auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(m_pContext->GetObjectManager());
        if (auto* pEvents = pObjects->GetManager<CKJEventManager>()) {
            if (bAmountChanged)
                pEvents->AddEventAssignmentUpdateManHour(m_pAssignment, pData->m_dManHour);
            if (!(mapPeriods == pData->m_mapManHourPeriods))
                pEvents->AddEventAssignmentUpdateManHourPeriods(m_pAssignment);
        }
    }
    pData->m_mapManHourPeriods = std::move(mapPeriods);
    if (bAmountChanged)
        pData->m_dManHour = dTotal;
}
