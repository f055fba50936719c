#pragma once
// The tests of the link cycle checker: a link may not join a task with
// itself or with a task that contains it or that it contains, nor close a
// cycle of dependencies; a page may not be shown inside itself nor twice on
// one page. The class that derives from it supplies the kernel and the
// search over the dependency graph.

#include "CQKKernelContext.h"
#include "KJLinkType.h"

#include <set>

class CKJLink;
class CKJProject;
class CKJTask;
class CKJTreeItem;

class CKJLinkCycleCheckerBase {
public:
    virtual CQKKernelContext* GetKernelContext() const = 0;
    virtual bool MakeLinkGraph(CKJProject* pProject, CKJLink* pLink) = 0;
    // A search from b along the graph for a: 1 found, 5 no graph, 0 not found.
    virtual int FindCycle(CKJTask* pA, CKJTask* pB, std::set<CKJTask*>& rVisited) = 0;
    virtual ~CKJLinkCycleCheckerBase() = default;

    int CheckCycle(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, CKJLink* pLink);
    int FindCycleTo(CKJTask* pFrom, CKJTask* pTo);
    int CheckCycle(CKJProject* pProject, CKJTask* pTask, int nPos);
    CKJProject* GetProjectForLink(CKJTask* pA, CKJTask* pB);
    CKJProject* GetProjectForLink(CKJLink* pLink);
    bool GetAllProjectsInProject(CKJProject* pProject, std::set<CKJProject*>& rSet);
    bool CheckMultipleInsert(CKJProject* pProject, CKJTask* pTask);
};

// Adds the pages showing the root's page (at any depth) to the set; the first
// page that was already there, or null.
CKJProject* InsertProjects(std::set<CKJProject*>& rSet, CKJTreeItem* pRoot);
