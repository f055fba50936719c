/*
 * Rebuilds the project objects of one kernel inside another, keeping each source object paired
 * with its copy. Copy checks the managers, empties the three maps and then runs its steps in a
 * fixed order: pages and resources fill m_tasks and m_resources, assignments and links look up
 * their ends there, and base calendars are joined last, when m_calendars is complete. A page,
 * subtask or resource the target does not make is skipped, and the assignments and links that need
 * it are left out, so Copy can return true for a partial result.
 */
#include "CKQProjectKernelCopy.h"

#include <array>
#include <set>
#include <vector>

#include "CQKKernel.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKVariant.h"
#include "IKJAssignment.h"
#include "IKJCalendarMS.h"
#include "IKJLink.h"
#include "IKJProject.h"
#include "IKJResource.h"
#include "IKJTask.h"
#include "KJAssignmentManager.h"
#include "KJCalendarManagerMS.h"
#include "KJLinkManager.h"
#include "KJProjectManager.h"
#include "KJResourceManager.h"
#include "KJTask.h"
#include "QKKernelProperty.h"

namespace kq_kernel_copy {

constexpr int kWeekDays = 7;
// The only kernel properties CopyWorkingTime takes over; the target keeps its own values for the
// others.
constexpr std::array<int, 3> kWorkingTimeProperties = {
    KernelPropertyID::HoursPerDay, KernelPropertyID::HoursPerWeek, KernelPropertyID::DaysPerMonth};

template <class Manager>
Manager* ManagerOf(CQKKernel& kernel)
{
    return kernel.GetObjectManager()->GetManager<Manager>();
}

// Copy asks this for the managers that later steps use without a null test of their own.
template <class Manager>
bool BothHave(CQKKernel& source, CQKKernel& target)
{
    return ManagerOf<Manager>(source) != nullptr && ManagerOf<Manager>(target) != nullptr;
}

// Null elements are passed over, so a visitor may use its element without testing it.
template <class Element, class Visit>
void ForEach(IteratorT<Element> it, Visit&& visit)
{
    for (; !it.IsEnd(); ++it)
        if (Element element = *it)
            visit(element);
}

// The first task made from a source task; null when it was not copied.
IKJTask* FirstCopyOf(std::multimap<IKJTask*, IKJTask*> const& tasks, IKJTask* source)
{
    auto const found = tasks.find(source);
    return found != tasks.end() ? found->second : nullptr;
}

}  // namespace kq_kernel_copy

bool CKQProjectKernelCopy::Copy(bool copyWorkingTime)
{
    using namespace kq_kernel_copy;
    // The link and property managers are not required here: CopyLinks and CopyWorkingTime simply
    // return when one is absent.
    if (!BothHave<IKJProjectManager>(m_source, m_target) || !BothHave<IKJCalendarManagerMS>(m_source, m_target) ||
        !BothHave<IKJResourceManager>(m_source, m_target) || !BothHave<IKJAssignmentManager>(m_source, m_target))
        return false;
    // Pairs from an earlier run must go. In the resource and calendar maps emplace keeps an
    // existing key, so an old copy would win over the new one.
    m_tasks.clear();
    m_resources.clear();
    m_calendars.clear();
    // The calendar and the sizes of a working day come first: the tasks'
    // dates are then taken over in the working time they were computed in.
    if (copyWorkingTime)
        CopyWorkingTime();
    CopyCalendarOf(ManagerOf<IKJCalendarManagerMS>(m_source)->GetWorkspaceCalendar(),
                   ManagerOf<IKJCalendarManagerMS>(m_target)->GetWorkspaceCalendar());
    CopyPages();
    CopyResources();
    CopyAssignments();
    CopyLinks();
    CopyBaseCalendars();
    return true;
}

void CKQProjectKernelCopy::CopyPages()
{
    IKJProjectManager* pages = kq_kernel_copy::ManagerOf<IKJProjectManager>(m_target);
    kq_kernel_copy::ForEach(kq_kernel_copy::ManagerOf<IKJProjectManager>(m_source)->CreateIterator(),
                            [&](IKJProject* source) {
                                IKJProject* page = pages->NewProject();
                                if (page == nullptr)
                                    return;
                                page->SetProjectName(source->GetProjectName());
                                page->SetProjectAutor(source->GetProjectAutor());
                                page->SetProjectCompany(source->GetProjectCompany());
                                page->SetStartDate(source->GetStartDate());
                                page->SetFinishDate(source->GetFinishDate());
                                // A project is also a task. Its own task is copied onto the new
                                // page's task, not below it, and enters m_tasks too, so a link or
                                // assignment on it finds its copy.
                                IKJTask* from = source->AsTask();
                                IKJTask* to = page->AsTask();
                                if (from != nullptr && to != nullptr)
                                    CopyTaskTree(*from, *to);
                            });
}

// Walks the tree with a stack of source and target pairs. A pair is taken off, recorded and
// filled, then its subtasks are made in the target and stacked. With subtasks A and B, both are
// made in that order before B, the last one stacked, is filled first; the order of the siblings is
// therefore kept.
void CKQProjectKernelCopy::CopyTaskTree(IKJTask& source, IKJTask& target)
{
    struct SPending {
        IKJTask* source;
        IKJTask* target;
    };
    std::vector<SPending> pending{{&source, &target}};
    // The tasks this page's walk has reached: one met again lies below
    // itself, and its copy would never end.
    std::set<IKJTask*> reached{&source};
    while (!pending.empty()) {
        SPending const next = pending.back();
        pending.pop_back();
        // The reached set belongs to one call, so a task found in the trees of two pages is copied
        // for each, and m_tasks then holds two pairs under the same source.
        m_tasks.emplace(next.source, next.target);
        CopyTask(*next.source, *next.target);
        for (int i = 0, count = next.source->GetSubTaskCount(); i < count; ++i) {
            IKJTask* subtask = next.source->GetSubTask(i);
            // The insert both tests and marks the subtask, before a copy is made or stacked.
            if (subtask == nullptr || !reached.insert(subtask).second)
                continue;
            // The index is the target's present count, not i, because skipped subtasks would leave
            // gaps: if subtask 0 is skipped, subtask 1 must be made at index 0.
            if (IKJTask* made = next.target->NewSubTask(next.target->GetSubTaskCount()))
                pending.push_back({subtask, made});
        }
    }
}

void CKQProjectKernelCopy::CopyTask(IKJTask& source, IKJTask& target)
{
    target.SetBaseCost(source.GetBaseCost());
    target.SetBaseStartFinish(source.GetStartDate(), source.GetFinishDate());
    target.SetComplete(source.GetComplete());
    target.SetCompleteDate(source.GetCompleteDate());
    target.SetDeadlineDate(source.GetDeadlineDate());
    target.SetHyperlink(source.GetHyperlink(), -1);
    target.SetMilestone(source.IsMilstone());
    target.SetName(source.GetName());
    target.SetNote(source.GetNote());
}

void CKQProjectKernelCopy::CopyCalendar(IKJCalendarMS& source, IKJCalendarMS& target)
{
    target.SetName(source.GetName());
    for (int day = 0; day < kq_kernel_copy::kWeekDays; ++day) {
        // Cleared first, so that work periods the target already had for this day do not stay
        // beside the source's.
        target.ClearWeekDayWorkTimes(day);
        target.SetWeekDayWorking(day, source.GetWeekDayWorking(day));
        target.SetWeekDayIsNull(day, source.GetWeekDayIsNull(day));
        for (int i = 0, count = source.GetWeekDayWorkTimesCount(day); i < count; ++i) {
            CKJCalendarMSTimePeriod const period = source.GetWeekDayWorkTime(day, i);
            target.AddWeekDayWorkTime(day, period.m_dStart, period.m_dFinish);
        }
    }
    // The target's own excepted days go as well; only the dates the source lists are entered
    // again.
    target.ClearExceptedDays();
    for (IteratorT<double> it = source.CreateIterator(); !it.IsEnd(); ++it) {
        double const date = *it;
        // The date is made an excepted day first, then gets its working flag, and its periods are
        // emptied before the source's are added.
        target.SetExceptedDay(date, true);
        target.SetExceptedDayWorking(date, source.GetExceptedDayWorking(date));
        target.ClearExceptedDayWorkTimes(date);
        for (int i = 0, count = source.GetExceptedDayWorkTimeCount(date); i < count; ++i) {
            CKJCalendarMSTimePeriod const period = source.GetExceptedDayWorkTime(date, i);
            target.AddExceptedDayWorkTime(date, period.m_dStart, period.m_dFinish);
        }
    }
}

// Fills the target and records the pair for CopyBaseCalendars. With a calendar absent on either
// side it does nothing, so null never becomes a key in m_calendars.
void CKQProjectKernelCopy::CopyCalendarOf(IKJCalendarMS* source, IKJCalendarMS* target)
{
    if (source == nullptr || target == nullptr)
        return;
    CopyCalendar(*source, *target);
    m_calendars.emplace(source, target);
}

void CKQProjectKernelCopy::CopyResources()
{
    IKJResourceManager* resources = kq_kernel_copy::ManagerOf<IKJResourceManager>(m_target);
    kq_kernel_copy::ForEach(kq_kernel_copy::ManagerOf<IKJResourceManager>(m_source)->CreateIterator(),
                            [&](IKJResource* source) {
                                IKJResource* resource = resources->NewResource(source->GetType(), true);
                                if (resource == nullptr)
                                    return;
                                m_resources.emplace(source, resource);
                                resource->SetName(source->GetName());
                                resource->SetNote(source->GetNote());
                                resource->SetEMail(source->GetEMail());
                                resource->SetCostAccrual(source->GetCostAccrual());
                                resource->SetGroup(source->GetGroup());
                                resource->SetStdCost(source->GetStdCost());
                                resource->SetStdCostTimeUnit(source->GetStdCostTimeUnit());
                                // Only the calendar's contents are taken here. Its base calendar
                                // may have no copy yet, so that reference waits for
                                // CopyBaseCalendars.
                                CopyCalendarOf(source->GetCalendar(), resource->GetCalendar());
                            });
}

void CKQProjectKernelCopy::CopyAssignments()
{
    IKJAssignmentManager* assignments = kq_kernel_copy::ManagerOf<IKJAssignmentManager>(m_target);
    kq_kernel_copy::ForEach(kq_kernel_copy::ManagerOf<IKJAssignmentManager>(m_source)->CreateIterator(),
                            [&](IKJAssignment* source) {
                                // An assignment without a resource ends here as well, since
                                // m_resources holds no null key.
                                auto const resource = m_resources.find(source->GetResource());
                                if (resource == m_resources.end())
                                    return;
                                // One assignment is made for each copy of the task: a task copied
                                // on two pages gives two assignments with the same resource and
                                // use. A task that was not copied gives an empty range and none.
                                auto const [first, last] = m_tasks.equal_range(source->GetTask());
                                for (auto task = first; task != last; ++task)
                                    assignments->NewAssignment(resource->second, task->second, source->GetUse());
                            });
}

// A map kernel has no dependency graph to check a new link against, so the
// links are entered as a load enters them: they were checked where they
// were made.
void CKQProjectKernelCopy::CopyLinks()
{
    auto* from = kq_kernel_copy::ManagerOf<CKJLinkManager>(m_source);
    auto* to = kq_kernel_copy::ManagerOf<CKJLinkManager>(m_target);
    // Links are optional: without a link manager on both sides the rest of the copy still goes on.
    if (from == nullptr || to == nullptr)
        return;
    kq_kernel_copy::ForEach(static_cast<IKJLinkManager*>(from)->CreateIterator(), [&](IKJLink* link) {
        // A dynamic_cast of null gives null, so the test below covers both an end that was not
        // copied and one that is not a CKJTask. Unlike an assignment, a link is entered once,
        // between one copy of each end, however many copies there are.
        auto* master = dynamic_cast<CKJTask*>(kq_kernel_copy::FirstCopyOf(m_tasks, link->GetTaskFrom()));
        auto* slave = dynamic_cast<CKJTask*>(kq_kernel_copy::FirstCopyOf(m_tasks, link->GetTaskTo()));
        if (master != nullptr && slave != nullptr)
            to->EnterLink(master, slave, link->GetLinkType(), link->GetLag(), link->GetLagUnit());
    });
}

// Runs after all calendars are paired, so a base is found whichever of the two was copied first. A
// base that is null or has no copy leaves the target's base as it was.
void CKQProjectKernelCopy::CopyBaseCalendars()
{
    for (auto const& [source, target] : m_calendars) {
        auto const base = m_calendars.find(source->GetBaseCalendar());
        if (base != m_calendars.end())
            target->SetBaseCalendar(base->second);
    }
}

void CKQProjectKernelCopy::CopyWorkingTime()
{
    IQKKernelProperty* from = kq_kernel_copy::ManagerOf<IQKKernelProperty>(m_source);
    IQKKernelProperty* to = kq_kernel_copy::ManagerOf<IQKKernelProperty>(m_target);
    if (from == nullptr || to == nullptr)
        return;
    for (int const id : kq_kernel_copy::kWorkingTimeProperties) {
        CQKVariant const* value = from->GetProperty(id);
        if (value == nullptr)
            continue;
        // The stored type chooses the setter's argument, so a fraction is not lost: 7.5 held as
        // vtFloat is passed on as a double, while 8 held as vtInt stays an integer. A value of
        // another type is not copied.
        switch (value->GetType()) {
        case CQKVariant::vtDouble:
        case CQKVariant::vtFloat:
            to->SetPropertyValue(id, value->AsDouble());
            break;
        case CQKVariant::vtByte:
        case CQKVariant::vtLong:
        case CQKVariant::vtInt:
            to->SetPropertyValue(id, value->AsInteger());
            break;
        default:
            break;
        }
    }
}
