// Writes the seeds of the Project XML import's fuzz target with our own
// Microsoft Project XML writer: a project with a task tree, notes, links,
// calendars with excepted days, dates, deadlines, resources and
// assignments; and a file in Microsoft Project's own form, with its
// calendars, constraints, baselines and rate tables.
// Usage: ProjectXmlSeeds FOLDER

#include "KernelFuzzSupport.h"

#include "CVJImportExport_MSPXML.h"
#include "IKJCalendarMS.h"
#include "KJCalendarManagerMS.h"
#include "KJAssignmentManager.h"
#include "KJLinkManager.h"
#include "KJResourceManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"

#include <filesystem>
#include <fstream>

// Builds one project in memory and exports it, then writes a second, hand-written file beside it,
// so the target starts from two dialects of the same format. The kernel is filled completely
// before the exporter reads it through its raw pointer, and both files land in the folder given as
// the argument. Exit code 2 means a wrong argument count, 1 a failed export.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    // Creates missing parents too and accepts a folder that is already there; a real failure
    // throws and ends the program before anything is built.
    std::filesystem::create_directories(folder);
    fuzz::Kernel kernel;
    kernel.Edit([&] {
        CKJProject* page = kernel.Get<CKJProjectManager>()->NewProjectIn();
        auto* tasks = kernel.Get<CKJTaskManager>();
        // The first argument is the parent, so a and b hang under the page while a1 hangs under a,
        // which gives the tree two levels.
        CKJTask* a = tasks->NewTask(page->AsTaskIn(), -1);
        // The name needs escaping for &, < and >, and the note holds a line break and "]]>", which
        // would close a CDATA section early if written as it is.
        a->SetName(L"Gr\u00FC\u00DFe & <A>");
        a->SetNote(L"first line\nsecond ]]> line");
        CKJTask* a1 = tasks->NewTask(a, -1);
        a1->SetName(L"A1");
        a1->SetBaseStartDuration(45292.0, 2.0, eVJStdTimeDay);
        a1->SetComplete(0.25);
        a1->EnableDeadline(true);
        a1->SetDeadlineDate(45300.0);
        CKJTask* b = tasks->NewTask(page->AsTaskIn(), -1);
        b->SetName(L"B");
        kernel.Get<CKJLinkManager>()->NewLink(a1, b, eVJLinkFinishToStart, 0.5, eVJStdTimeDay, false);
        IKJResource* worker = static_cast<IKJResourceManager*>(kernel.Get<CKJResourceManager>())
                                  ->NewResource(eVJResTypeWorker, true);
        worker->SetName(L"Worker");
        auto* calendars = static_cast<IKJCalendarManagerMS*>(kernel.Get<CKJCalendarManagerMS>());
        IKJCalendarMS* workspace = calendars->GetWorkspaceCalendar();
        // All three calls name the same day, 45299.0: it becomes an excepted day, then a working
        // one, then gets its span of work time.
        workspace->SetExceptedDay(45299.0, true);
        workspace->SetExceptedDayWorking(45299.0, true);
        workspace->AddExceptedDayWorkTime(45299.0, 0.375, 0.5);
        // A second calendar besides the workspace's; giving it to the worker makes the resource
        // refer to a calendar of its own.
        IKJCalendarMS* own = calendars->NewCalendar();
        own->SetWeekDayWorking(6, true);
        own->AddWeekDayWorkTime(6, 0.375, 0.5);
        worker->SetCalendar(own);
        // Comes last because it needs both the worker and a1 to exist.
        static_cast<IKJAssignmentManager*>(kernel.Get<CKJAssignmentManager>())->NewAssignment(worker, a1, 0.5);
    });
    CVJImportExport_MSPXML exchange;
    // Failing here returns before microsoft.xml is written, so a result of 1 leaves that file
    // untouched.
    if (!exchange.Export((folder / "export.xml").wstring(), kernel.Raw(), nullptr, {}))
        return 1;
    // The outline numbers 1 and 1.1 put task two under task one, which is also its predecessor.
    // The constraint date, January 8, lies inside the excepted period of January 7 to 9, and the
    // resource's own rate of 10 differs from the 0 in its rate table.
    std::ofstream(folder / "microsoft.xml", std::ios::binary)
        << "<?xml version='1.0'?><Project xmlns='http://schemas.microsoft.com/project'><Name>p</Name>"
           "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
           "<IsBaseCalendar>1</IsBaseCalendar><WeekDays><WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
           "<WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime>"
           "<ToTime>12:00:00</ToTime></WorkingTime></WorkingTimes></WeekDay><WeekDay><DayType>0</DayType>"
           "<DayWorking>0</DayWorking><TimePeriod><FromDate>2008-01-07T00:00:00</FromDate>"
           "<ToDate>2008-01-09T23:59:00</ToDate></TimePeriod></WeekDay></WeekDays></Calendar></Calendars>"
           "<Views><View><Name>Gantt</Name></View></Views><Tasks>"
           "<Task><UID>0</UID><OutlineLevel>0</OutlineLevel></Task>"
           "<Task><UID>1</UID><Name>one</Name><OutlineNumber>1</OutlineNumber><Notes>note</Notes>"
           "<DurationFormat>53</DurationFormat><Duration>PT96H0M0S</Duration><ConstraintType>4</ConstraintType>"
           "<ActualStart>2008-01-10T08:00:00</ActualStart><ConstraintDate>2008-01-08T08:00:00</ConstraintDate>"
           "<Baseline><Number>0</Number><Start>2008-01-01T08:00:00</Start><Cost>250</Cost></Baseline></Task>"
           "<Task><UID>2</UID><Name>two</Name><OutlineNumber>1.1</OutlineNumber>"
           "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type><LinkLag>50</LinkLag>"
           "<LagFormat>19</LagFormat></PredecessorLink></Task></Tasks><Resources><Resource><UID>1</UID><Name>r</Name>"
           "<StandardRate>10</StandardRate><StandardRateFormat>3</StandardRateFormat><CalendarUID>1</CalendarUID>"
           "<Rates><Rate><StandardRate>0</StandardRate></Rate></Rates></Resource></Resources></Project>";
    return 0;
}
