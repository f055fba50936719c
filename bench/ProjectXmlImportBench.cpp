// A Microsoft Project XML file of 10,000 tasks (2,000 links, 500 resources,
// 5,000 assignments and 2 MB of notes; every task with a start constraint,
// the project with a calendar of a year of holidays) opened as a map
// through the document
// object: the file parsed, the project made, copied into the map's kernel
// and every page finished. The goal is under 3 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "CKQDocument.h"
#include "CQKRichTextService.h"

namespace {

// Times the import of a Project XML file whose text is put together in memory and written to disk
// once, before the loop. ProjectXml writes the calendar, tasks, resources and assignments in that
// order, and Element wraps the simple values. The parts are tied together by UID alone, so the
// numbering of tasks and resources has to match the arithmetic that links and assignments use.
// Each iteration loads the same file into a new document.
constexpr int kGroups = 100;
constexpr int kTasksPerGroup = 99;  // with the group task, 10,000 in all
constexpr int kLinks = 2000;
constexpr int kResources = 500;
constexpr int kAssignments = 5000;
constexpr std::size_t kNoteBytes = 200;  // 2 MB over 10,000 tasks

// Inserts the value as it is, without escaping, so callers must pass text free of angle brackets
// and ampersands.
std::string Element(char const* name, std::string const& value)
{
    return std::string("<") + name + ">" + value + "</" + name + ">";
}

std::string ProjectXml()
{
    std::string const note(kNoteBytes, 'n');
    std::string xml = "<?xml version='1.0' encoding='UTF-8'?>\n<Project xmlns='http://schemas.microsoft.com/project'>"
                      "<Name>bench</Name><StartDate>2024-01-01T08:00:00</StartDate><CalendarUID>1</CalendarUID>"
                      "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>";
    for (int day = 1; day <= 7; ++day) {
        // Days 2 to 6 each get two shifts of four hours, so the 16-hour duration of the tasks
        // below fills two working days.
        bool const working = day != 1 && day != 7;
        xml += "<WeekDay>" + Element("DayType", std::to_string(day)) + Element("DayWorking", working ? "1" : "0");
        if (working)
            xml += "<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime>"
                   "<WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime></WorkingTime></WorkingTimes>";
        xml += "</WeekDay>";
    }
    // This entry carries a date range, so a single element closes a whole year.
    xml += "<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking><TimePeriod><FromDate>2024-07-01T00:00:00</FromDate>"
           "<ToDate>2025-06-30T23:59:00</ToDate></TimePeriod></WeekDay></WeekDays></Calendar></Calendars>"
           "<Tasks><Task><UID>0</UID><OutlineLevel>0</OutlineLevel></Task>";
    // UID 0 is used by the top task above. From here the numbers run without a gap to 10,000,
    // which the assignments rely on.
    int uid = 1;
    for (int g = 0; g < kGroups; ++g) {
        // Group notes are wrapped in CDATA and task notes are plain text, so the import meets both
        // forms.
        xml += "<Task>" + Element("UID", std::to_string(uid++)) + Element("Name", "Group " + std::to_string(g)) +
               Element("OutlineLevel", "1") + "<Notes><![CDATA[" + note + "]]></Notes></Task>";
        // Kept for the links, where each predecessor is the task just before. In the first group
        // this is 2, so t = 1 (UID 3) follows UID 2. With 2,000 links over 100 groups, t = 1 to 20
        // get one.
        int const first = uid;
        for (int t = 0; t < kTasksPerGroup; ++t) {
            xml += "<Task>" + Element("UID", std::to_string(uid)) + Element("Name", "Task " + std::to_string(uid)) +
                   Element("OutlineLevel", "2") + Element("Duration", "PT16H0M0S") + Element("ConstraintType", "4") +
                   Element("ConstraintDate", "2024-02-01T08:00:00") + "<Notes>" + note + "</Notes>";
            // Chains inside each group, kLinks in all.
            if (t > 0 && t <= kLinks / kGroups)
                xml += "<PredecessorLink>" + Element("PredecessorUID", std::to_string(first + t - 1)) +
                       Element("Type", "1") + Element("LinkLag", "0") + Element("LagFormat", "7") + "</PredecessorLink>";
            xml += "</Task>";
            // Raised only after the task is written, because its UID and its name both use the
            // number.
            ++uid;
        }
    }
    xml += "</Tasks><Resources>";
    for (int r = 0; r < kResources; ++r)
        xml += "<Resource>" + Element("UID", std::to_string(r + 1)) + Element("Name", "Resource " + std::to_string(r)) +
               "</Resource>";
    xml += "</Resources><Assignments>";
    // 7 shares no factor with 10,000, so the 5,000 assignments fall on different tasks, some of
    // them group tasks: a = 1428 gives task UID 9997, and a = 1429 wraps to 4. Each resource gets
    // ten.
    for (int a = 0; a < kAssignments; ++a)
        xml += "<Assignment>" + Element("UID", std::to_string(a + 1)) +
               Element("TaskUID", std::to_string(1 + (a * 7) % (kGroups * (kTasksPerGroup + 1)))) +
               Element("ResourceUID", std::to_string(1 + a % kResources)) + Element("Units", "1") + "</Assignment>";
    xml += "</Assignments></Project>\n";
    return xml;
}

void BM_ImportProjectXmlOf10000Tasks(benchmark::State& state)
{
    CQKRichTextService::RegisterFactory();
    std::filesystem::path const path =
        std::filesystem::temp_directory_path() / ("ventomap-bench-" + std::to_string(::getpid()) + ".xml");
    std::ofstream(path, std::ios::binary) << ProjectXml();
    for (auto _ : state) {
        auto document = std::make_unique<CKQDocument>();
        document->Initialize();
        // A result of zero means failure. The file holds one project, so exactly one page is
        // expected.
        if (document->DoImportMSProject(path.wstring()) == 0 || document->GetPageCount() != 1)
            state.SkipWithError("the Project XML file was not read");
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ImportProjectXmlOf10000Tasks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
