// Writes the seeds of the Project XML import's fuzz target with our own
// Microsoft Project XML writer: a project with a task tree, notes, links,
// resources and assignments; and a file in Microsoft Project's own form.
// Usage: ProjectXmlSeeds FOLDER

#include "KernelFuzzSupport.h"

#include "CVJImportExport_MSPXML.h"
#include "KJAssignmentManager.h"
#include "KJLinkManager.h"
#include "KJResourceManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"

#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    fuzz::Kernel kernel;
    kernel.Edit([&] {
        CKJProject* page = kernel.Get<CKJProjectManager>()->NewProjectIn();
        auto* tasks = kernel.Get<CKJTaskManager>();
        CKJTask* a = tasks->NewTask(page->AsTaskIn(), -1);
        a->SetName(L"Gr\u00FC\u00DFe & <A>");
        a->SetNote(L"first line\nsecond ]]> line");
        CKJTask* a1 = tasks->NewTask(a, -1);
        a1->SetName(L"A1");
        a1->SetBaseDuration(2.0, eVJStdTimeDay);
        CKJTask* b = tasks->NewTask(page->AsTaskIn(), -1);
        b->SetName(L"B");
        kernel.Get<CKJLinkManager>()->NewLink(a1, b, eVJLinkFinishToStart, 0.5, eVJStdTimeDay, false);
        IKJResource* worker = static_cast<IKJResourceManager*>(kernel.Get<CKJResourceManager>())
                                  ->NewResource(eVJResTypeWorker, true);
        worker->SetName(L"Worker");
        static_cast<IKJAssignmentManager*>(kernel.Get<CKJAssignmentManager>())->NewAssignment(worker, a1, 0.5);
    });
    CVJImportExport_MSPXML exchange;
    if (!exchange.Export((folder / "export.xml").wstring(), kernel.Raw(), nullptr, {}))
        return 1;
    std::ofstream(folder / "microsoft.xml", std::ios::binary)
        << "<?xml version='1.0'?><Project xmlns='http://schemas.microsoft.com/project'><Name>p</Name>"
           "<Views><View><Name>Gantt</Name></View></Views><Tasks>"
           "<Task><UID>0</UID><OutlineLevel>0</OutlineLevel></Task>"
           "<Task><UID>1</UID><Name>one</Name><OutlineNumber>1</OutlineNumber><Notes>note</Notes>"
           "<DurationFormat>53</DurationFormat><Duration>PT96H0M0S</Duration></Task>"
           "<Task><UID>2</UID><Name>two</Name><OutlineNumber>1.1</OutlineNumber>"
           "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type><LinkLag>50</LinkLag>"
           "<LagFormat>19</LagFormat></PredecessorLink></Task></Tasks></Project>";
    return 0;
}
