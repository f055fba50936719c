#pragma once
// The task side of assignments and of the resource load: what they ask of
// a task, and task maps that walk in object-ID order so that results do
// not depend on where tasks lie in memory.

#include "KJTask.h"

#include <map>

namespace KJAssignmentTask {

// A phase (a task with sub-tasks) takes no work of its own.
inline bool IsPhase(CKJTask* pTask) { return pTask != nullptr && pTask->IsPhase(); }
// A plain task: neither a phase nor a milestone.
inline bool IsPlainTask(CKJTask* pTask) { return pTask != nullptr && pTask->IsTask(); }

struct ByID {
    bool operator()(IKJTask const* a, IKJTask const* b) const
    {
        QKLong const nA = a != nullptr ? a->GetID() : -1;
        QKLong const nB = b != nullptr ? b->GetID() : -1;
        return nA != nB ? nA < nB : a < b;
    }
};

}  // namespace KJAssignmentTask

// Tasks with their load rates.
using KJTaskRateMap = std::map<IKJTask*, double, KJAssignmentTask::ByID>;
