#pragma once
// What an assignment's recalculation works with: the assignment types that
// pick a strategy, the kinds of decorator that fix its window, and the
// record the decorators fill on the way.

class CKJAssignment;

// Work resource or material, on a plain task, a phase or a milestone.
enum EKJAssignRecalcStrategy : int {
    eKJAssignRecalcWT = 0,
    eKJAssignRecalcWP = 1,
    eKJAssignRecalcWM = 2,
    eKJAssignRecalcMT = 3,
    eKJAssignRecalcMP = 4,
    eKJAssignRecalcMM = 5,
};

// Applied in this order: the task's dates, dates given by the caller, and
// the push of the task's link bounds.
enum EKJAssignRecalcDecorType : int {
    eKJAssignRecalcDecorGeneral = 0,
    eKJAssignRecalcDecorSetSFD = 1,
    eKJAssignRecalcDecorCheckLink = 2,
};

struct SKJAssignRecalcBaseData {
    // What the task's own recalculation computes: 1 start, 2 finish, 3 duration.
    int eRecalc = 0;
    CKJAssignment* pAssignment = nullptr;
    bool bS = false;
    bool bF = false;
    bool bD = false;
    double dS = 0.0;
    double dF = 0.0;
    // Working time for a worker, a quantity for a material.
    double dD = 0.0;
};
