#pragma once
// One page of the project kernel whose tasks are entered by start and
// working hours, with links between them and a log of the critical-flag
// events the views receive.

#include "CQKKernelContext.h"
#include "KJCalendarMS.h"
#include "KJDependencyManager.h"
#include "KJLinkManager.h"
#include "ProjectTreeFixture.h"

#include <map>

namespace kernel_test {

// OLE dates on the default workspace calendar (8:00-12:00, 13:00-17:00,
// Monday to Friday). 45292 is Monday 1 January 2024.
constexpr double kScheduleMonday = 45292.0;
constexpr double kWorkHour = 1.0 / 24.0;
constexpr double kWorkDay = 8.0 / 24.0;
constexpr QKLong kCriticalPathEvent = 0x10432;

inline double WorkAt(int nDay, double dHour) { return kScheduleMonday + nDay + dHour * kWorkHour; }

// How many critical-flag events each task got.
class CriticalFlagLog : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong OnEventHandler(Event* pEvent) override
    {
        if (pEvent->GetClassID() == kCriticalPathEvent)
            if (auto* pTaskEvent = dynamic_cast<CKJEventTask*>(pEvent))
                ++m_mapCount[pTaskEvent->m_pTask];
        return 0;
    }
    int Count(IKJTask* pTask) const
    {
        auto const found = m_mapCount.find(pTask);
        return found != m_mapCount.end() ? found->second : 0;
    }
    std::map<IKJTask*, int> m_mapCount;
};

class Schedule : public ProjectTree {
protected:
    Schedule() : m_pRoot(RootTask(NewPage()))
    {
        m_kernel.Kernel()->GetExternalEventManager()->AddListener(&m_flags);
    }
    ~Schedule() override { m_kernel.Kernel()->GetExternalEventManager()->RemoveListener(&m_flags); }

    CKJLinkManager* Links() { return m_kernel.Objects()->GetManager<CKJLinkManager>(); }
    CKJDependencyManager* Dependencies() { return m_kernel.Objects()->GetManager<CKJDependencyManager>(); }
    CKJCalendarMS* Calendar() { return m_kernel.Workspace(); }

    // A task of so many working hours from Monday 8:00.
    CKJTask* Work(CKJTask* pParent, std::wstring const& sName, double dHours)
    {
        CKJTask* pTask = NewTask(pParent, sName);
        m_kernel.Edit([&] { pTask->SetBaseStartDuration(WorkAt(0, 8), dHours * kWorkHour, eVJStdTimeHour); });
        return pTask;
    }

    CKJLink* Link(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType = eVJLinkFinishToStart, double dLag = 0.0)
    {
        EXPECT_EQ(Links()->NewLink(pFrom, pTo, eType, dLag, eVJStdTimeDay, false), KJLinkResult::Accepted);
        return Links()->FindLink(pFrom, pTo);
    }

    double FinishOf(double dStart, double dAmount)
    {
        double dFinish = 0.0;
        Calendar()->GetFinish(dStart, dAmount, dFinish, nullptr);
        return dFinish;
    }

    CKJTask* m_pRoot;
    CriticalFlagLog m_flags;
};

}  // namespace kernel_test
