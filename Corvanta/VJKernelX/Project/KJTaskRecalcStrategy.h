#pragma once
// Turns what was entered for a task (bases, milestone flag, subtasks,
// assignments) and what its links allow into its computed start, finish,
// duration and costs. One strategy per kind of task; a strategy is idle
// between calculations and is never re-entered.

#include <vector>

class CKJAssignment;
class CKJAssignmentManager;
class CKJCalendarMS;
class CKJLinkManager;
class CKJTask;
class CQKKernelContext;
class CQKObjectManager_RTTITyped;

class CKJTaskRecalcStrategy {
public:
    explicit CKJTaskRecalcStrategy(CQKKernelContext* pContext) : m_pContext(pContext) {}
    virtual ~CKJTaskRecalcStrategy() = default;
    CKJTaskRecalcStrategy(CKJTaskRecalcStrategy const&) = delete;
    CKJTaskRecalcStrategy& operator=(CKJTaskRecalcStrategy const&) = delete;

    virtual void Calculate() = 0;
    virtual void CalculateCost(std::vector<CKJAssignment*>& rAssignments);
    virtual void Calculate_B_E_D() {}
    virtual void Calculate_B_E_D_ByAssign(std::vector<CKJAssignment*>& /*rAssignments*/) {}
    virtual bool IsValid() { return true; }

    CKJTask* GetTask() const { return m_pTask; }
    void SetTask(CKJTask* pTask) { m_pTask = pTask; }
    bool GetKeepAssignments() const { return m_bKeepAssignments; }
    void SetKeepAssignments(bool bKeep) { m_bKeepAssignments = bKeep; }

protected:
    CQKKernelContext* GetContext() const { return m_pContext; }
    CQKObjectManager_RTTITyped* Objects() const;
    // Null when the kernel lacks the manager; callers then skip the service.
    CKJCalendarMS* Workspace() const;
    CKJLinkManager* Links() const;
    CKJAssignmentManager* Assignments() const;

    CKJTask* m_pTask = nullptr;
    CQKKernelContext* m_pContext;
    bool m_bKeepAssignments = false;
};
