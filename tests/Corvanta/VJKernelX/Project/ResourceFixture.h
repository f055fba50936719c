#pragma once
// A project kernel with its resource and assignment managers at hand, one
// page whose tasks the assignments use, and a helper that gives an
// assignment its man-hour periods.

#include "CQKKernelContext.h"
#include "KJAssignmentManager.h"
#include "KJProjectManager.h"
#include "KJResourceManager.h"
#include "KJTaskManager.h"
#include "KernelFixture.h"

#include <initializer_list>
#include <tuple>

namespace kernel_test {

struct Period {
    double start;
    double end;
    double amount;
};

class ResourceKernel : public ProjectKernel {
public:
    CKJResourceManager* Resources() const { return Objects()->GetManager<CKJResourceManager>(); }
    CKJAssignmentManager* Assignments() const { return Objects()->GetManager<CKJAssignmentManager>(); }

    CKJResource* NewWorker(bool bCalendar = false)
    {
        return static_cast<CKJResource*>(Resources()->NewResource(eVJResTypeWorker, bCalendar));
    }

    IKJTask* Root()
    {
        if (m_pPage == nullptr)
            m_pPage = Objects()->GetManager<CKJProjectManager>()->NewProject();
        return m_pPage->AsTask();
    }

    // A new task of the page; a phase gets a sub-task of its own.
    CKJTask* NewTask(bool bPhase = false)
    {
        auto* pTask = dynamic_cast<CKJTask*>(Root()->NewSubTask(Root()->GetSubTaskCount()));
        if (bPhase)
            pTask->NewSubTask(0);
        return pTask;
    }

    // An assignment of the resource to a new task, with the periods.
    CKJAssignment* Assign(CKJResource* pResource, double dUse, std::initializer_list<Period> periods,
                          CKJTask* pTask = nullptr)
    {
        if (pTask == nullptr)
            pTask = NewTask();
        CKJAssignment* pAssignment = Assignments()->NewAssignment(pResource, pTask, dUse);
        KJManHourPeriodMap map;
        for (Period const& period : periods)
            map[period.start] = SKJManHourItem{period.end, period.amount};
        // The periods are the test's premise: the recalculation after the
        // batch would plan them anew from the task's dates.
        auto* pTasks = Objects()->GetManager<CKJTaskManager>();
        bool const bRecalc = pTasks->GetIsRecalcTasks();
        pTasks->SetIsRecalcTasks(false);
        Assignments()->SetManHourPeriods(pAssignment, map);
        pTasks->SetIsRecalcTasks(bRecalc);
        return pAssignment;
    }

private:
    IKJProject* m_pPage = nullptr;
};

}  // namespace kernel_test
