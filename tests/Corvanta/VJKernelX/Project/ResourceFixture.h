#pragma once
// A project kernel with its resource and assignment managers at hand, a
// stand-in task that answers what assignments ask of a task, and a helper
// that gives an assignment its man-hour periods.

#include "CQKKernelContext.h"
#include "KJAssignmentManager.h"
#include "KJResourceManager.h"
#include "KernelFixture.h"

#include <initializer_list>
#include <tuple>

namespace kernel_test {

// A task as assignments see it; it is never saved.
class StandInTask : public CQKKernelObject, public IKJAssignmentTask {
public:
    struct Prop : CQKStateUndoObjectDataT<Prop> {
        auto Fields() const { return std::tuple<>(); }
    };

    StandInTask(CQKKernelContext* pContext, bool bPhase, double dStart, double dFinish)
        : CQKKernelObject(pContext), m_bPhase(bPhase), m_dStart(dStart), m_dFinish(dFinish)
    {
    }

    bool IsCanSerialize() override { return false; }
    vj_ClassID GetClassID() const override { return KJClassID::Task; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::Task; }
    void Serialize(CQKArch*) override {}
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new Prop; }

    bool IsPhase() const override { return m_bPhase; }
    bool IsTask() const override { return !m_bPhase; }
    double GetStartDate() const override { return m_dStart; }
    double GetFinishDate() const override { return m_dFinish; }

private:
    bool m_bPhase;
    double m_dStart;
    double m_dFinish;
};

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

    StandInTask* NewTask(bool bPhase = false, double dStart = 0.0, double dFinish = 0.0)
    {
        StandInTask* pTask = nullptr;
        Edit([&] {
            pTask = new StandInTask(dynamic_cast<CQKKernelContext*>(Objects()->GetContext()), bPhase, dStart,
                                    dFinish);
        });
        return pTask;
    }

    // An assignment of the resource to a new task, with the periods.
    CKJAssignment* Assign(CKJResource* pResource, double dUse, std::initializer_list<Period> periods,
                          StandInTask* pTask = nullptr)
    {
        if (pTask == nullptr)
            pTask = NewTask();
        CKJAssignment* pAssignment = Assignments()->NewAssignment(pResource, pTask, dUse);
        KJManHourPeriodMap map;
        for (Period const& period : periods)
            map[period.start] = SKJManHourItem{period.end, period.amount};
        Assignments()->SetManHourPeriods(pAssignment, map);
        return pAssignment;
    }
};

}  // namespace kernel_test
