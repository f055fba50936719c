#pragma once
// Decides whether a link or a sub-project may be added without making a
// task depend on itself or a page show itself.

#include "KJLinkType.h"

class CKJLink;
class CKJProject;
class CKJTask;

class IKJLinkCycleChecker {
public:
    virtual ~IKJLinkCycleChecker() = default;
    // 0 allowed, 1 refused, 5 not checkable (no dependency graph).
    virtual int CheckCycle(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, CKJLink* pLink) = 0;
    // 0 allowed, 1 refused: showing the page under the task would make a
    // page show itself or show one page twice.
    virtual int CheckCycle(CKJProject* pProject, CKJTask* pTask, int nPos) = 0;
    // The page on which the link is shown; null when its tasks share none.
    virtual CKJProject* GetProjectForLink(CKJLink* pLink) = 0;
};
