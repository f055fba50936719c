#pragma once
// Copies the project part of one kernel into a document kernel: a page per
// project with its task tree, the workspace calendar, the resources with
// their calendars, the assignments and the links between copied tasks.
// The mind-map kernel makes a topic for every task it is given; the pages
// are finished by the document afterwards.
//
// The source is a kernel read from outside bytes: a tree that reaches a
// task again below itself (a page shown inside its own tree) is cut there
// rather than walked for ever, and the walk keeps its own stack, so a chain
// of any depth is copied.

#include <map>

class CQKKernel;
class IKJCalendarMS;
class IKJResource;
class IKJTask;

class CKQProjectKernelCopy {
public:
    // Both kernels stay the caller's; the target is open for update while
    // Copy runs.
    CKQProjectKernelCopy(CQKKernel& source, CQKKernel& target) : m_source(source), m_target(target) {}

    // False, with the target unchanged, when either kernel lacks a manager
    // the copy needs. The working-time sizes (kernel properties 258 to
    // 260) are taken over with copyWorkingTime: they are the document's
    // own once it has pages.
    bool Copy(bool copyWorkingTime);

    // Each task of the source with the tasks made from it (one per place
    // the source shows it); each source resource with its copy.
    std::multimap<IKJTask*, IKJTask*> const& GetTasks() const { return m_tasks; }
    std::map<IKJResource*, IKJResource*> const& GetResources() const { return m_resources; }

    // A task's own fields (not its subtasks), in the order a planner
    // document gives them: base cost, the computed dates as base dates,
    // completion, deadline, hyperlink, milestone, name and note.
    static void CopyTask(IKJTask& source, IKJTask& target);
    // Name, week, excepted days and their work periods (not the base).
    static void CopyCalendar(IKJCalendarMS& source, IKJCalendarMS& target);

private:
    void CopyPages();
    void CopyTaskTree(IKJTask& source, IKJTask& target);
    void CopyResources();
    void CopyAssignments();
    void CopyLinks();
    void CopyBaseCalendars();
    void CopyWorkingTime();
    void CopyCalendarOf(IKJCalendarMS* source, IKJCalendarMS* target);

    CQKKernel& m_source;
    CQKKernel& m_target;
    std::multimap<IKJTask*, IKJTask*> m_tasks;
    std::map<IKJResource*, IKJResource*> m_resources;
    std::map<IKJCalendarMS*, IKJCalendarMS*> m_calendars;
};
