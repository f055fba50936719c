#pragma once
// What assignments and the resource load ask of the task an assignment
// belongs to. An assignment refers to its task through the kernel object
// base, so that it does not depend on the task classes; a task answers
// these questions by implementing IKJAssignmentTask. An object that does
// not is taken for a plain task without dates of its own.

#include "CQKKernelObject.h"

#include <map>

class IKJAssignmentTask {
public:
    virtual ~IKJAssignmentTask() = default;
    // A phase (a task with sub-tasks) takes no work of its own.
    virtual bool IsPhase() const = 0;
    // A plain task: neither a phase nor a milestone.
    virtual bool IsTask() const = 0;
    virtual double GetStartDate() const = 0;
    virtual double GetFinishDate() const = 0;
};

// The task of an assignment, as a reference and as a key of load records.
using KJTaskObject = CQKKernelObject;

namespace KJAssignmentTask {

inline IKJAssignmentTask const* View(KJTaskObject const* pTask)
{
    return dynamic_cast<IKJAssignmentTask const*>(pTask);
}
inline bool IsPhase(KJTaskObject const* pTask)
{
    IKJAssignmentTask const* pView = View(pTask);
    return pView != nullptr && pView->IsPhase();
}
inline bool IsPlainTask(KJTaskObject const* pTask)
{
    IKJAssignmentTask const* pView = View(pTask);
    return pView == nullptr || pView->IsTask();
}

// Orders tasks by object ID, so that walks over task maps do not depend
// on where the tasks lie in memory.
struct ByID {
    bool operator()(KJTaskObject const* a, KJTaskObject const* b) const
    {
        QKLong const nA = a != nullptr ? a->GetID() : -1;
        QKLong const nB = b != nullptr ? b->GetID() : -1;
        return nA != nB ? nA < nB : a < b;
    }
};

}  // namespace KJAssignmentTask

// Tasks with their load rates.
using KJTaskRateMap = std::map<KJTaskObject*, double, KJAssignmentTask::ByID>;
