#pragma once
// A phase: spans its subtasks; its duration, costs and completion add up
// theirs.

#include "KJTaskRecalcStrategyTM.h"

class CKJTaskRecalcStrategyPhase : public CKJTaskRecalcStrategyTM {
public:
    using CKJTaskRecalcStrategyTM::CKJTaskRecalcStrategyTM;

    // Reads the subtasks once for the dates and the costs: a page's root
    // phase holds every task of a flat plan, and is calculated again at
    // each change of any of them.
    void Calculate() override;
    void CalculateCost(std::vector<CKJAssignment*>& rAssignments) override;
    void Calculate_B_E_D() override;
    void Calculate_B_E_D_ByAssign(std::vector<CKJAssignment*>& rAssignments) override;
    bool IsValid() override;

private:
    // What the phase adds up of one subtask.
    struct SSubtask {
        double m_dStart;
        double m_dFinish;
        // The base duration of a task, the duration of a milestone or phase.
        double m_dWork;
        double m_dDuration;
        double m_dCost;
        double m_dBaseCost;
        double m_dComplete;
    };
    std::vector<SSubtask> ReadSubtasks() const;
    // The subtasks read for the calculation under way, read afresh outside one.
    std::vector<SSubtask> const& Subtasks();

    std::vector<SSubtask> m_aRead;
    bool m_bRead = false;
};
