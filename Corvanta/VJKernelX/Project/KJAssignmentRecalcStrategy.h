#pragma once
// Lays one assignment's amount over time. A strategy serves every
// assignment of its type, one calculation at a time: the assignment
// manager binds it to an assignment, resets it, enables the decorators
// that fix the window, sets the notify flag and calculates.

#include "KJAssignRecalcBaseData.h"

#include <map>
#include <memory>

class CKJAssignRecalcDecorBase;
class CQKKernelContext;

class CKJAssignmentRecalcStrategy {
public:
    explicit CKJAssignmentRecalcStrategy(CQKKernelContext* pContext);
    virtual ~CKJAssignmentRecalcStrategy();
    CKJAssignmentRecalcStrategy(CKJAssignmentRecalcStrategy const&) = delete;
    CKJAssignmentRecalcStrategy& operator=(CKJAssignmentRecalcStrategy const&) = delete;

    virtual void Calculate() = 0;

    // Clears the notify flag and every decorator's flags.
    void Reset();
    CKJAssignRecalcDecorBase* GetRecalcDecorator(EKJAssignRecalcDecorType eType);
    // A false flag leaves that side as Reset left it.
    void SetSF(bool bS, bool bF, double dS, double dF);
    void SetCheckLink(bool bS, bool bF, double dS, double dF);
    void SetGeneral(bool bGeneral);

    void SetAssignment(CKJAssignment* pAssignment) { m_pAssignment = pAssignment; }
    CKJAssignment* GetAssignment() const { return m_pAssignment; }
    // Post the man-hour events of the changes the calculation makes.
    void SetNotify(bool bNotify) { m_bNotify = bNotify; }

protected:
    CKJAssignment* m_pAssignment = nullptr;
    CQKKernelContext* m_pContext;
    bool m_bNotify = false;
    std::map<EKJAssignRecalcDecorType, std::unique_ptr<CKJAssignRecalcDecorBase>> m_mapDecorators;
};
