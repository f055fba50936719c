/*
 * Runs plans through the Microsoft Project XML exporter and importer and checks both the written
 * text and the objects that come back. The export tests build a project tree in a live kernel,
 * write it to a temporary file and pick elements out of the raw text by name. The import tests go
 * the other way: they feed XML, hand-made or just exported, to the reader and look at the pages,
 * tasks, links, resources and calendars it makes. The three fixtures build on each other, so an
 * import test can also export. Changes to the kernel go through its Edit call, and an import into
 * the fixture's own kernel adds to what is already there, which is why some tests use a second,
 * empty kernel.
 */
#include "../VJKernelX/Project/ProjectTreeFixture.h"
#include "CMSProjectXmlArch.h"
#include "CMSProjectXmlCalendars.h"
#include "CMSProjectXmlReader.h"
#include "CVJImportExport_MSPXML.h"
#include "Utf16Text.h"
#include "FileBytes.h"
#include "IKJCalendarMS.h"
#include "KJAssignmentManager.h"
#include "KJCalendarManagerMS.h"
#include "KJLinkManager.h"
#include "KJResource.h"
#include "KJResourceManager.h"
#include "RedirectedUserFolders.h"
#include "TempFolder.h"
#include "MSPXmlCodes.h"
#include "MSPXmlText.h"
#include "XmlAttributeValues.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using kernel_test::ProjectTree;

// The text of every element of the name, in file order.
std::vector<std::string> Values(std::string const& xml, std::string const& name)
{
    // A match needs a bare opening tag and text without a "<", so an element with attributes or
    // with child elements is not found. Entities come back as they stand in the file, not decoded.
    // The name goes into the pattern unescaped and must hold no regex characters.
    std::vector<std::string> values;
    std::regex const element("<" + name + ">([^<]*)</" + name + ">");
    for (std::sregex_iterator it(xml.begin(), xml.end(), element), end; it != end; ++it)
        values.push_back((*it)[1]);
    return values;
}

// Declared ahead of its definition because AssignmentUIDs calls it first.
std::vector<std::string> Elements(std::string const& xml, std::string const& name);

// The UID of each assignment, in file order.
std::vector<std::string> AssignmentUIDs(std::string const& xml)
{
    // The search is limited to one assignment's text at a time, so the UIDs of tasks, resources
    // and calendars stay out. "<UID>" does not match inside "<TaskUID>" or "<ResourceUID>", since
    // the bracket must stand right before the name. Each assignment must have a UID, as front()
    // needs at least one value.
    std::vector<std::string> uids;
    for (std::string const& assignment : Elements(xml, "Assignment"))
        uids.push_back(Values(assignment, "UID").front());
    return uids;
}

// The elements of the name, each as its whole text.
std::vector<std::string> Elements(std::string const& xml, std::string const& name)
{
    // The closing bracket is part of the opening tag searched for, so "Task" does not also find
    // "<Tasks>". Each element ends at the first closing tag after its start, so this suits names
    // that do not nest in themselves, and every opening tag needs its closing one.
    std::vector<std::string> elements;
    std::string const open = "<" + name + ">";
    std::string const close = "</" + name + ">";
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        std::size_t const end = xml.find(close, at);
        elements.push_back(xml.substr(at, end + close.size() - at));
    }
    return elements;
}


// Runs a program with no shell; true when it exits with 0.
bool RunProgram(std::vector<std::string> arguments)
{
    // The pointers lead into the strings of the by-value parameter, which are writable and live
    // until the function returns. The list must end with a null pointer, as posix_spawn finds its
    // length that way.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first argument must be the program's path. It
    // returns an error number instead of setting errno, and on failure there is no child to wait
    // for.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait before the child ends; asking again keeps the child from
    // being left unreaped and its status from being read too early.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The exit code means something only after a normal exit, so a child ended by a signal counts
    // as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Adds resources, assignments and links to the project tree fixture, together with an exporter
// that writes into a temporary folder. The helpers return kernel objects that the tests do not
// free.
class MSProjectExportTest : public ProjectTree {
protected:
    CKJResourceManager* Resources() { return m_kernel.Objects()->GetManager<CKJResourceManager>(); }
    CKJAssignmentManager* Assignments() { return m_kernel.Objects()->GetManager<CKJAssignmentManager>(); }
    CKJLinkManager* Links() { return m_kernel.Objects()->GetManager<CKJLinkManager>(); }

    // The second argument to the manager is true for workers and false for other types. The new
    // resource leaves the edit through the captured variable, so Edit has to run the lambda before
    // it returns.
    IKJResource* NewResource(EVJResType type, std::wstring const& name)
    {
        IKJResource* resource = nullptr;
        m_kernel.Edit([&] {
            resource = static_cast<IKJResourceManager*>(Resources())->NewResource(type, type == eVJResTypeWorker);
            resource->SetName(name);
        });
        return resource;
    }
    // For a worker, use is a percentage: 40.0 is written as 0.400000 units. For a material it is
    // the amount itself: 3.0 is written as 3.000000.
    IKJAssignment* Assign(IKJResource* resource, IKJTask* task, double use)
    {
        IKJAssignment* assignment = nullptr;
        m_kernel.Edit([&] { assignment = static_cast<IKJAssignmentManager*>(Assignments())->NewAssignment(resource, task, use); });
        return assignment;
    }

    // Writes to the same plan.xml each time, so a second call replaces the first file; a test that
    // compares two exports has to keep the returned text. Without a page, the pages of the kernel
    // are exported. A failed export is recorded, but the file is still read afterwards.
    std::string Export(IKJProject* page = nullptr)
    {
        std::filesystem::path const file = m_folder.Path() / "plan.xml";
        EXPECT_TRUE(m_exchange.Export(file.wstring(), m_kernel.Kernel(), page, {}));
        return ReadFile(file);
    }

    // Must stay declared before m_userFolders, whose initializer takes this folder's path. Members
    // are destroyed in reverse order, so the redirection ends before the folder object does.
    TempFolder m_folder;
    RedirectedUserFolders m_userFolders{m_folder.Path()};
    CVJImportExport_MSPXML m_exchange;
};

TEST_F(MSProjectExportTest, OnePageLeavesItsRootOutAndNumbersItsTasksFromOne)
{
    // With a single page the root is not written, so A and B become tasks 1 and 2 at level 1, and
    // B's children 2.1 and 2.2 at level 2.
    CKJProject* page = NewPage();
    NewTask(RootTask(page), L"A");
    CKJTask* b = NewTask(RootTask(page), L"B");
    NewTask(b, L"B1");
    // The line break in this name has to come out as a space, which is checked among the names
    // below.
    NewTask(b, L"B2\nsecond line");
    std::string const xml = Export();
    // The 99 bytes are 39 for the XML declaration with its line break and 60 for the Project tag
    // with the opening Name tag. A change to quotes, encoding or namespace shows up here.
    EXPECT_EQ(xml.substr(0, 99), "<?xml version='1.0' encoding='utf-8'?>\n"
                                 "<Project xmlns='http://schemas.microsoft.com/project'><Name>");
    EXPECT_EQ(Values(xml, "OutlineNumber"), (std::vector<std::string>{"1", "2", "2.1", "2.2"}));
    EXPECT_EQ(Values(xml, "OutlineLevel"), (std::vector<std::string>{"1", "1", "2", "2"}));
    // The list also holds names outside the tasks, beginning with the project's own, so the test
    // searches it instead of comparing it whole.
    std::vector<std::string> const names = Values(xml, "Name");
    EXPECT_NE(std::find(names.begin(), names.end(), "B2 second line"), names.end());
    // Fixes the layout as well as the values: tabs for indentation, one element per line, and both
    // UID and ID counting from 1.
    EXPECT_NE(xml.find("\t\t<Task>\n\t\t\t<UID>1</UID>\n\t\t\t<ID>1</ID>\n"), std::string::npos);
}

TEST_F(MSProjectExportTest, SeveralPagesWriteEachRootAtLevelZero)
{
    // With two pages the roots are written too, to keep the pages apart: they take outline numbers
    // 1 and 2 at level 0, and their tasks 1.1, 2.1 and 2.2 at level 1.
    CKJProject* first = NewPage();
    CKJProject* second = NewPage();
    NewTask(RootTask(first), L"A");
    NewTask(RootTask(second), L"X");
    NewTask(RootTask(second), L"Y");
    std::string const xml = Export();
    EXPECT_EQ(Values(xml, "OutlineNumber"), (std::vector<std::string>{"1", "1.1", "2", "2.1", "2.2"}));
    EXPECT_EQ(Values(xml, "OutlineLevel"), (std::vector<std::string>{"0", "1", "0", "1", "1"}));

    // An explicit page is written alone.
    std::string const alone = Export(second);
    // Written alone, the second page loses its root again and its numbers start over: X was 2.1
    // and is now 1, Y was 2.2 and is now 2.
    EXPECT_EQ(Values(alone, "OutlineNumber"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(MSProjectExportTest, DeepTreesKeepTheirWholeOutlineNumber)
{
    // A chain of 80 tasks, each the only child of the one before. The deepest number has 80 ones
    // and 79 dots, 159 characters, so a short fixed buffer for the number would cut it.
    CKJProject* page = NewPage();
    CKJTask* parent = RootTask(page);
    for (int level = 0; level < 80; ++level)
        parent = NewTask(parent, L"T");
    std::string const xml = Export();
    std::string expected = "1";
    for (int level = 1; level < 80; ++level)
        expected += ".1";
    // In a single chain the deepest task is also the last one written, hence back().
    EXPECT_EQ(Values(xml, "OutlineNumber").back(), expected);
}

TEST_F(MSProjectExportTest, MilestonesPhasesAndUnassignedTasks)
{
    CKJProject* page = NewPage();
    CKJTask* phase = NewTask(RootTask(page), L"Phase");
    NewTask(phase, L"Inside");
    CKJTask* milestone = NewTask(RootTask(page), L"Milestone");
    m_kernel.Edit([&] { milestone->SetMilestone(true); });
    std::string const xml = Export();

    // Tasks come parent first: 0 is the phase, 1 the task inside it, 2 the milestone. The size is
    // asserted because the indexes below depend on it.
    std::vector<std::string> const tasks = Elements(xml, "Task");
    ASSERT_EQ(tasks.size(), 3U);
    EXPECT_EQ(Values(tasks[0], "Type"), (std::vector<std::string>{"1"}));
    // A phase gets constraint type 0 and no constraint date, while the plain task inside it gets
    // type 4.
    EXPECT_EQ(Values(tasks[0], "ConstraintType"), (std::vector<std::string>{"0"}));
    EXPECT_TRUE(Values(tasks[0], "ConstraintDate").empty());
    EXPECT_EQ(Values(tasks[1], "ConstraintType"), (std::vector<std::string>{"4"}));
    // A milestone takes no time: its finish repeats its start and its duration is zero, written
    // out in full and not left out.
    EXPECT_EQ(Values(tasks[2], "Finish"), Values(tasks[2], "Start"));
    EXPECT_EQ(Values(tasks[2], "Duration"), (std::vector<std::string>{"PT0H0M0S"}));
    EXPECT_EQ(Values(tasks[2], "Milestone"), (std::vector<std::string>{"1"}));

    // The milestone (task 3) gets no assignment; the others one each.
    EXPECT_EQ(Values(xml, "TaskUID"), (std::vector<std::string>{"1", "2"}));
    // No resource was made in this test, yet a task that is not a milestone still gets an
    // assignment. It stands under resource UID -65535 with full units.
    EXPECT_EQ(Values(xml, "ResourceUID"), (std::vector<std::string>{"-65535", "-65535"}));
    EXPECT_EQ(Values(xml, "Units"), (std::vector<std::string>{"1.000000", "1.000000"}));
}

TEST_F(MSProjectExportTest, AssignmentUIDsAreUniqueInTheFileAndTheSameAtEveryExport)
{
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"A");
    NewTask(RootTask(page), L"B");
    NewTask(RootTask(page), L"C");
    IKJResource* worker = NewResource(eVJResTypeWorker, L"Ann");
    Assign(worker, a, 100.0);
    // A has a real assignment, B and C have none and get filler ones, so the file holds both kinds
    // and their UIDs must not collide.
    std::string const xml = Export();
    std::vector<std::string> const uids = AssignmentUIDs(xml);
    // Counted before the set is compared, so that three different UIDs really stand for three
    // assignments.
    ASSERT_EQ(uids.size(), 3U);
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), 3U);
    // Leftover tasks in the order they were written.
    EXPECT_EQ(Values(xml, "TaskUID"), (std::vector<std::string>{"1", "2", "3"}));
    // The second export has to match byte for byte, so nothing in the file may depend on the time
    // of writing or on a counter that runs on between exports.
    EXPECT_EQ(Export(), xml);
}

TEST_F(MSProjectExportTest, ATaskWrittenAtTwoPlacesRepeatsItsLinksAndAssignmentsWithTheirOwnUIDs)
{
    // The inner page is also inserted under a task of the outer page, so A and B have two places
    // in the file: on their own page and below Holder.
    CKJProject* inner = NewPage();
    CKJProject* outer = NewPage();
    CKJTask* a = NewTask(RootTask(inner), L"A");
    CKJTask* b = NewTask(RootTask(inner), L"B");
    CKJTask* holder = NewTask(RootTask(outer), L"Holder");
    // ASSERT_NE returns from the lambda, not from the test, so after a failure here the steps
    // below still run.
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(holder, 0, inner), nullptr); });
    // The lag is 1.5 days in a unit that counts 24 hours to the day, as the LinkLag check below
    // shows.
    m_kernel.Edit([&] { Links()->NewLink(a, b, eVJLinkFinishToStart, 1.5, eVJStdTimeDay, false); });
    IKJResource* worker = NewResource(eVJResTypeWorker, L"Ann");
    Assign(worker, a, 100.0);

    std::filesystem::path const file = m_folder.Path() / "plan.xml";
    // Uses the writer itself and not the fixture's Export, because the sub-project option has to
    // be set on it before ExportFile runs.
    CMSProjectXmlArch writer;
    writer.SetSubProjects(true);
    ASSERT_TRUE(writer.ExportFile(m_kernel.Kernel(), nullptr, {}, file.wstring()));
    std::string const xml = ReadFile(file);

    // Takes the names from the Tasks element alone, so a project or resource name cannot add to
    // the count.
    std::vector<std::string> const names = Values(Elements(xml, "Tasks").front(), "Name");
    EXPECT_EQ(std::count(names.begin(), names.end(), "A"), 2);
    // B at each of its places lists A at each of its places.
    std::vector<std::string> const predecessors = Values(xml, "PredecessorUID");
    // Two places for B times two places for A makes four predecessor entries.
    EXPECT_EQ(predecessors.size(), 4U);
    // LinkLag is in tenths of a minute: 1.5 days * 24 hours * 60 minutes * 10 = 21600.
    EXPECT_EQ(Values(xml, "LinkLag"), (std::vector<std::string>(4, "21600")));
    std::vector<std::string> const resources = Values(xml, "ResourceUID");
    // An assignment names its resource by the kernel's ID. Ann's single assignment to A appears
    // twice, once for each place of A, and both copies keep the same resource UID.
    EXPECT_EQ(std::count(resources.begin(), resources.end(), std::to_string(worker->GetID())), 2);
    std::vector<std::string> const uids = AssignmentUIDs(xml);
    // Compares the set with the list's own size, so repeated assignments need UIDs of their own,
    // however many fillers are written beside them.
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
}

TEST_F(MSProjectExportTest, MaterialAssignmentsWorkOneHour)
{
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"A");
    IKJResource* cement = NewResource(eVJResTypeMaterial, L"Cement");
    // Three units of cement: the amount goes into Units undivided, and Work is a fixed hour
    // whatever the amount or the task's length.
    Assign(cement, a, 3.0);
    std::string const xml = Export();
    std::string const assignment = Elements(xml, "Assignment").front();
    EXPECT_EQ(Values(assignment, "Work"), (std::vector<std::string>{"PT1H0M0S"}));
    EXPECT_EQ(Values(assignment, "Units"), (std::vector<std::string>{"3.000000"}));
    EXPECT_EQ(Values(xml, "StandardRateFormat"), (std::vector<std::string>{"8"}));
}

TEST_F(MSProjectExportTest, AWorkerPartlyDoneSplitsTheWorkAtTheCompletionDate)
{
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"A");
    // Ten days from 1 January 2024, so 40 percent complete puts the completion date four days in,
    // on 5 January.
    m_kernel.Edit([&] { a->SetBaseStartDuration(45292.0, 10.0, eVJStdTimeDay); });
    IKJResource* worker = NewResource(eVJResTypeWorker, L"Ann");
    Assign(worker, a, 100.0);
    m_kernel.Edit([&] { a->SetComplete(0.4); });
    std::string const xml = Export();
    std::string const assignment = Elements(xml, "Assignment").front();
    // The list holds the Type of each entry within the assignment. The test looks for both 1 and
    // 2, one for either side of the completion date, and does not fix how many entries there are
    // or in what order.
    std::vector<std::string> const types = Values(assignment, "Type");
    EXPECT_NE(std::find(types.begin(), types.end(), "2"), types.end()) << assignment;
    EXPECT_NE(std::find(types.begin(), types.end(), "1"), types.end()) << assignment;
    EXPECT_EQ(Values(assignment, "PercentWorkComplete"), (std::vector<std::string>{"40"})) << assignment;
}

TEST_F(MSProjectExportTest, TheSameBytesUnderADecimalCommaLocale)
{
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"A");
    Assign(NewResource(eVJResTypeWorker, L"Ann"), a, 40.0);
    std::string const plain = Export();
    // Copied into a string because the pointer from setlocale may no longer be valid after the
    // next call to it.
    std::string const previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    std::string const german = Export();
    // The locale belongs to the whole process, so it is put back before the comparisons and later
    // tests do not inherit it.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(german, plain);
    // A use of 40 percent becomes 0.400000. A writer that followed the locale would give 0,400000
    // here under the German setting.
    EXPECT_EQ(Values(plain, "Units"), (std::vector<std::string>{"0.400000"}));
}

// Another program's reader (the stylesheet that makes a planner file of
// Microsoft Project XML) finds the same tasks, links, resources and
// assignments.
TEST_F(MSProjectExportTest, AnOutsideStylesheetReadsTheSameProject)
{
    char const* const stylesheet = "/usr/share/planner/stylesheets/msp2planner.xsl";
    // Without the program or its stylesheet there is nothing to compare with, so the test is
    // skipped and does not fail.
    if (!std::filesystem::exists("/usr/bin/xsltproc") || !std::filesystem::exists(stylesheet))
        GTEST_SKIP() << "xsltproc or its stylesheet is not installed (scripts/install-deps.sh)";
    CKJProject* page = NewPage();
    // The name holds all three markup characters, so a missing escape would either break the XML
    // or change the name.
    CKJTask* a = NewTask(RootTask(page), L"Dig & <plant>");
    CKJTask* b = NewTask(RootTask(page), L"Water");
    NewTask(b, L"Again");
    m_kernel.Edit([&] { Links()->NewLink(a, b, eVJLinkStartToStart, 0.5, eVJStdTimeDay, false); });
    Assign(NewResource(eVJResTypeWorker, L"Ann"), a, 50.0);
    Assign(NewResource(eVJResTypeWorker, L"Bo"), b, 100.0);
    // Called for the file it leaves behind; the returned text is not needed.
    Export();

    std::filesystem::path const planner = m_folder.Path() / "plan.planner";
    // Asserted, because the checks below read the file that this run writes.
    ASSERT_TRUE(RunProgram({"/usr/bin/xsltproc", "-o", planner.string(), stylesheet, (m_folder.Path() / "plan.xml").string()}));
    std::string const out = ReadFile(planner);
    // The attribute text is compared still escaped, as it stands in the output.
    EXPECT_EQ(AttributeValues(out, "task", "name"),
              (std::vector<std::string>{"Dig &amp; &lt;plant&gt;", "Water", "Again"})) << out;
    // The predecessor of Water is A, whose UID in the export is 1.
    EXPECT_EQ(AttributeValues(out, "predecessor", "predecessor-id"), (std::vector<std::string>{"1"})) << out;
    EXPECT_EQ(AttributeValues(out, "predecessor", "type"), (std::vector<std::string>{"SS"})) << out;
    EXPECT_EQ(AttributeValues(out, "resource", "name"), (std::vector<std::string>{"Ann", "Bo"})) << out;
    // Water is a phase, since it has a subtask, but its own assignment still comes through. Again
    // has no resource and yields no allocation here.
    EXPECT_EQ(AttributeValues(out, "allocation", "task-id"), (std::vector<std::string>{"1", "2"})) << out;
    // The stylesheet counts in percent, so 50 shows that the exporter wrote half a unit for Ann.
    EXPECT_EQ(AttributeValues(out, "allocation", "units"), (std::vector<std::string>{"50", "100"})) << out;
}

TEST_F(MSProjectExportTest, NoPagesMakesNoFile)
{
    std::filesystem::path const file = m_folder.Path() / "plan.xml";
    // A kernel without pages is a failure, not an empty document, and it must not leave a file
    // behind.
    EXPECT_FALSE(m_exchange.Export(file.wstring(), m_kernel.Kernel(), nullptr, {}));
    EXPECT_FALSE(std::filesystem::exists(file));
    // A null kernel is refused by the return value, without a crash.
    EXPECT_FALSE(m_exchange.Export(file.wstring(), nullptr, nullptr, {}));
}

TEST_F(MSProjectExportTest, AFileThatCannotBeWrittenFailsTheExport)
{
    NewTask(RootTask(NewPage()), L"A");
    // On Linux, /dev/full opens normally and then fails writes with "no space left", so the
    // exporter has to check the writing and not just the opening.
    EXPECT_FALSE(m_exchange.Export(L"/dev/full", m_kernel.Kernel(), nullptr, {}));
    // Here the folder does not exist, so the file cannot even be opened.
    EXPECT_FALSE(m_exchange.Export((m_folder.Path() / "none" / "p.xml").wstring(), m_kernel.Kernel(), nullptr, {}));
}

}  // namespace

namespace {

// What an import makes of Microsoft Project XML, read back from the kernel.
class MSProjectImportTest : public MSProjectExportTest {
protected:
    // Returns the last page the project manager lists, which is the imported one as long as new
    // pages go to the end. The result is null when the kernel has no pages at all. The caller owns
    // the reader, so it can still ask it about refused links, errors or currency.
    CKJProject* Import(std::string const& xml, CMSProjectXmlReader& reader)
    {
        EXPECT_TRUE(reader.ImportBytes(xml, m_kernel.Kernel())) << platform::text::WideToUtf8(reader.GetErrors());
        CKJProject* last = nullptr;
        for (auto it = Projects()->CreateIteratorIn(); !it.IsEnd(); ++it)
            last = *it;
        return last;
    }
    // Wraps task elements into a minimal project. Within this fixture and those derived from it,
    // the name hides the Tasks() that the export tests call to reach the task manager.
    static std::string Tasks(std::string const& body) { return "<Project xmlns='x'><Tasks>" + body + "</Tasks></Project>"; }
};

// Exports a page and imports the file into the same kernel, so original and copy stand side by
// side.
TEST_F(MSProjectImportTest, ExportsReadBackWithTreeNotesAndLinks)
{
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"A");
    CKJTask* b = NewTask(RootTask(page), L"B");
    NewTask(b, L"B1");
    CKJTask* b2 = NewTask(b, L"B2");
    m_kernel.Edit([&] {
        // The note has a line break and markup characters, and unlike a task's name it has to keep
        // its line break through the file.
        a->SetNote(L"first line\nsecond <line> & more");
        Links()->NewLink(a, b2, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false);
    });
    std::filesystem::path const file = m_folder.Path() / "plan.xml";
    ASSERT_TRUE(m_exchange.Export(file.wstring(), m_kernel.Kernel(), page, {}));
    ASSERT_TRUE(m_exchange.Import(file.wstring(), m_kernel.Kernel())) << platform::text::WideToUtf8(m_exchange.GetErrors());
    CKJProject* imported = nullptr;
    for (auto it = Projects()->CreateIteratorIn(); !it.IsEnd(); ++it)
        imported = *it;
    // If no page had been added, the loop would end on the original and the checks below would
    // compare it with itself.
    ASSERT_NE(imported, page);
    // Shape writes siblings with commas between them and children in brackets after their parent.
    EXPECT_EQ(Shape(Root(imported)), L"A,B(B1,B2)");
    CKJTask* importedA = Root(imported)->GetSubTreeItemIn(0)->AsTaskIn();
    EXPECT_EQ(importedA->GetNote(), L"first line\nsecond <line> & more");
    CKJTask* importedB2 = Root(imported)->GetSubTreeItemIn(1)->GetSubTreeItemIn(1)->AsTaskIn();
    // The link has to join the imported tasks; the original link between A and B2 does not satisfy
    // this lookup.
    EXPECT_NE(Links()->FindLink(importedA, importedB2), nullptr);
}

TEST_F(MSProjectImportTest, MicrosoftProjectsFormWithSummaryViewsAndLevels)
{
    CMSProjectXmlReader reader;
    // The tasks give their place by OutlineNumber alone: 1.1 and 1.2 go under 1. The view has a
    // Name too, which must not end up as the name of a task. Task 4 depends on task 1, which has
    // subtasks.
    CKJProject* page = Import(
        "<Project xmlns='x'><Name>plan</Name><Views><View><Name>Gantt</Name></View></Views><Tasks>"
        "<Task><UID>0</UID><Name>summary</Name><OutlineLevel>0</OutlineLevel></Task>"
        "<Task><UID>1</UID><Name>one</Name><OutlineNumber>1</OutlineNumber><Notes>plain note</Notes>"
        "<DurationFormat>53</DurationFormat><Duration>PT96H0M0S</Duration></Task>"
        "<Task><UID>2</UID><Name>one.one</Name><OutlineNumber>1.1</OutlineNumber></Task>"
        "<Task><UID>3</UID><Name>one.two</Name><OutlineNumber>1.2</OutlineNumber>"
        "<PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type></PredecessorLink></Task>"
        "<Task><UID>4</UID><Name>two</Name><OutlineNumber>2</OutlineNumber>"
        "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type></PredecessorLink></Task>"
        "</Tasks></Project>",
        reader);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shape(Root(page)), L"one(one.one,one.two),two");
    // Five Task elements make four tasks, because the summary with UID 0 at level 0 stands for the
    // project and is not made a task.
    EXPECT_EQ(reader.GetImportedTaskCount(), 4);
    EXPECT_EQ(Root(page)->GetSubTreeItemIn(0)->AsTaskIn()->GetNote(), L"plain note");
    EXPECT_TRUE(reader.GetRefusedLinks().empty());
    // Gives 1 as soon as there is a link, whatever the number; the file asks for two.
    EXPECT_EQ(static_cast<int>(Links()->CreateIteratorIn().IsEnd() ? 0 : 1), 1);
}

TEST_F(MSProjectImportTest, LevelsAndAChildsValueBelongsToItsParent)
{
    CMSProjectXmlReader reader;
    // Levels 1, 2, 2, 1, 3: a level deeper than the open ones goes under the
    // deepest. The calendar's name does not pass to a task without one.
    CKJProject* page = Import("<Project><Calendars><Calendar><Name>Standard</Name></Calendar></Calendars>"
                              "<Tasks><Task><OutlineLevel>1</OutlineLevel><Name>a</Name></Task>"
                              "<Task><OutlineLevel>2</OutlineLevel><Name>b</Name></Task>"
                              "<Task><OutlineLevel>2</OutlineLevel></Task>"
                              "<Task><OutlineLevel>1</OutlineLevel><Name>d</Name></Task>"
                              "<Task><OutlineLevel>3</OutlineLevel><Name>e</Name></Task></Tasks></Project>",
                              reader);
    ASSERT_NE(page, nullptr);
    // The empty place after b is the task without a name. Level 3 finds only level 1 open, so e
    // becomes a child of d.
    EXPECT_EQ(Shape(Root(page)), L"a(b,),d(e)");
}

TEST_F(MSProjectImportTest, RefusedLinksAreReportedAndTheImportGoesOn)
{
    CMSProjectXmlReader reader;
    // Task 1 names itself and its own subtask 2 as predecessors, and task 2 names UID 9, which no
    // task has.
    CKJProject* page = Import(Tasks("<Task><UID>1</UID><Name>p</Name><OutlineLevel>1</OutlineLevel>"
                                    "<PredecessorLink><PredecessorUID>1</PredecessorUID></PredecessorLink>"
                                    "<PredecessorLink><PredecessorUID>2</PredecessorUID></PredecessorLink></Task>"
                                    "<Task><UID>2</UID><Name>c</Name><OutlineLevel>2</OutlineLevel>"
                                    "<PredecessorLink><PredecessorUID>9</PredecessorUID></PredecessorLink></Task>"),
                              reader);
    ASSERT_NE(page, nullptr);
    // Refusing links leaves the tree as it is, and Import has already checked that the reader
    // still reports success.
    EXPECT_EQ(Shape(Root(page)), L"p(c)");
    // Itself, its own subtask, and a task that is not there.
    EXPECT_EQ(reader.GetRefusedLinks().size(), 3u);
}

TEST_F(MSProjectImportTest, APercentLagIsAShareOfThePredecessorsDuration)
{
    CMSProjectXmlReader reader;
    // Both links hang on a predecessor of two days. The first gives its lag in format 19, as a
    // percentage; the second in format 7, as a time.
    CKJProject* page = Import(Tasks("<Task><UID>1</UID><Name>p</Name><OutlineLevel>1</OutlineLevel>"
                                    "<Duration>P2D</Duration></Task>"
                                    "<Task><UID>2</UID><Name>half</Name><OutlineLevel>1</OutlineLevel>"
                                    "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type>"
                                    "<LinkLag>50</LinkLag><LagFormat>19</LagFormat></PredecessorLink></Task>"
                                    "<Task><UID>3</UID><Name>timed</Name><OutlineLevel>1</OutlineLevel>"
                                    "<PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type>"
                                    "<LinkLag>4800</LinkLag><LagFormat>7</LagFormat></PredecessorLink></Task>"),
                              reader);
    ASSERT_NE(page, nullptr);
    CKJTask* p = Root(page)->GetSubTreeItemIn(0)->AsTaskIn();
    // P2D is two days of 24 hours, not two working days.
    EXPECT_NEAR(p->GetBaseDuration(), 2.0, 1e-9);
    CKJLink* half = Links()->FindLink(p, Root(page)->GetSubTreeItemIn(1)->AsTaskIn());
    CKJLink* timed = Links()->FindLink(p, Root(page)->GetSubTreeItemIn(2)->AsTaskIn());
    ASSERT_NE(half, nullptr);
    ASSERT_NE(timed, nullptr);
    // 50 percent of 2.0 days is 1.0 day.
    EXPECT_NEAR(half->GetLag(), 1.0, 1e-9);
    // 4800 tenths of a minute are 480 minutes or 8 hours, a third of a 24-hour day.
    EXPECT_NEAR(timed->GetLag(), 1.0 / 3.0, 1e-9);
}

TEST_F(MSProjectImportTest, ResourcesAndAssignmentsReadBackWithRatesAndUse)
{
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"A");
    IKJResource* worker = NewResource(eVJResTypeWorker, L"Worker");
    IKJResource* sand = NewResource(eVJResTypeMaterial, L"Sand");
    m_kernel.Edit([&] {
        // The worker's unit is set to a day so that the test covers a rate that is not per hour;
        // the sand keeps its default unit.
        worker->SetStdCostTimeUnit(eVJStdTimeDay);
        worker->SetStdCost(80.0);
        sand->SetStdCost(3.0);
    });
    Assign(worker, a, 50.0);
    Assign(sand, a, 7.0);
    std::string const xml = Export(page);
    CMSProjectXmlReader reader;
    CKJProject* imported = Import(xml, reader);
    // The import goes into the same kernel, so the first Worker and Sand are still there under the
    // same names.
    ASSERT_NE(imported, page);
    CKJTask* importedA = Root(imported)->GetSubTreeItemIn(0)->AsTaskIn();
    std::vector<IKJAssignment*> found;
    for (auto it = static_cast<IKJAssignmentManager*>(Assignments())->CreateIteratorByTask(importedA); !it.IsEnd(); ++it)
        found.push_back(*it);
    ASSERT_EQ(found.size(), 2u);
    for (IKJAssignment* assignment : found) {
        IKJResource* resource = assignment->GetResource();
        ASSERT_NE(resource, nullptr);
        // The import has to make resources of its own. Assignments hung on the originals would
        // pass the name and rate checks below just as well.
        EXPECT_NE(resource, worker);
        EXPECT_NE(resource, sand);
        // The order of the assignments is not fixed, so the name decides which values to expect.
        if (resource->GetName() == L"Worker") {
            EXPECT_DOUBLE_EQ(assignment->GetUse(), 50.0);
            EXPECT_EQ(resource->GetStdCostTimeUnit(), eVJStdTimeDay);
            EXPECT_NEAR(resource->GetStdCost(), 80.0, 1e-9);
        } else {
            EXPECT_EQ(resource->GetName(), L"Sand");
            EXPECT_DOUBLE_EQ(assignment->GetUse(), 7.0);
            EXPECT_NEAR(resource->GetStdCost(), 3.0, 1e-9);
        }
    }
}

TEST_F(MSProjectImportTest, NoProjectFailsWithAReason)
{
    // The reason is a piece of the message to look for, so the rest of the wording may change.
    struct Case {
        std::string xml;
        std::wstring reason;
    };
    const std::vector<Case> cases = {
        {"", L"empty"},
        {"<Other><Task><Name>x</Name></Task></Other>", L"no Microsoft Project XML project"},
        {"<Project><Task>", L"not well-formed"},
    };
    for (Case const& c : cases) {
        CMSProjectXmlReader reader;
        EXPECT_FALSE(reader.ImportBytes(c.xml, m_kernel.Kernel())) << c.xml;
        EXPECT_NE(reader.GetErrors().find(c.reason), std::wstring::npos) << platform::text::WideToUtf8(reader.GetErrors());
    }
    // The cases share one kernel, and none of them may leave a half-made page in it.
    EXPECT_TRUE(Projects()->CreateIteratorIn().IsEnd());
}

}  // namespace

namespace {

using kernel_test::ProjectKernel;

// 1 January 2024, a Monday.
constexpr double kDay0 = 45292.0;

std::string Day(double offset)
{
    // Dates are days counted so that 1 January 1900 is 2, with the time of day as the fraction.
    // Day(8) is 45300, 9 January 2024 at midnight.
    return msp_xml::Date2XMLStr(kDay0 + offset);
}

// The value goes in as it is, without escaping, so it must already be valid XML text.
std::string Element(std::string const& name, std::string const& value)
{
    return "<" + name + ">" + value + "</" + name + ">";
}

// Keeps the calendar's own order; the tests compare it with ascending lists.
std::vector<double> ExceptedDays(IKJCalendarMS* calendar)
{
    std::vector<double> days;
    for (auto it = calendar->CreateIterator(); !it.IsEnd(); ++it)
        days.push_back(*it);
    return days;
}

// Adds a way to import several tasks at once from just the elements that matter to a test.
class MSProjectImportScheduleTest : public MSProjectImportTest {
protected:
    // The tasks made of the task bodies, in file order, all at the top.
    std::vector<CKJTask*> ImportTasks(std::vector<std::string> const& bodies, CMSProjectXmlReader& reader)
    {
        // UIDs count from 1 in the order of the bodies, and level 1 keeps the tasks side by side.
        // A body marked IsNull makes no task, so the result can be shorter than the input and
        // later indexes move up.
        std::string tasks;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            tasks += "<Task>" + Element("UID", std::to_string(i + 1)) + Element("OutlineLevel", "1") + bodies[i] + "</Task>";
        // The project starts on Day(0), the date expected of a task whose constraint has no date.
        CKJProject* page = Import("<Project>" + Element("StartDate", Day(0)) + "<Tasks>" + tasks + "</Tasks></Project>", reader);
        std::vector<CKJTask*> made;
        // With no page the loop does not run, and the caller sees an empty list in place of a
        // crash.
        for (int i = 0; page != nullptr && i < Root(page)->GetSubTreeItemCount(); ++i)
            made.push_back(Root(page)->GetSubTreeItemIn(i)->AsTaskIn());
        return made;
    }
};

// A constraint places a task's start, or its finish for a finish
// constraint; work booked on a task keeps the start the file gives; a
// baseline's dates are not the task's.
TEST_F(MSProjectImportScheduleTest, ConstraintsPlaceAStartOrAFinish)
{
    // Start and finish are day offsets from kDay0. The first two cases show that the later of
    // actual start and constraint wins: 10 against 8 gives 10, 6 against 8 gives 8. With booked
    // work the file's start of 3 stands against both the constraint's 8 and the booking's own
    // start of 20.
    struct Case {
        char const* what;
        std::string body;
        double start;
        double finish;  // -1 when only the start is checked
    } const cases[] = {
        {"the actual start after the constraint",
         Element("ConstraintType", "4") + Element("ActualStart", Day(10)) + Element("ConstraintDate", Day(8)), 10.0, -1.0},
        {"the constraint after the actual start",
         Element("ConstraintType", "4") + Element("ActualStart", Day(6)) + Element("ConstraintDate", Day(8)), 8.0, -1.0},
        {"a finish no later than", Element("ConstraintType", "6") + Element("ConstraintDate", Day(12)), -1.0, 12.0},
        {"a must start on", Element("Start", Day(1)) + Element("ConstraintType", "2") + Element("ConstraintDate", Day(9)),
         9.0, -1.0},
        {"as soon as possible without a date starts with the project", Element("Start", Day(4)) + Element("ConstraintType", "0"),
         0.0, -1.0},
        {"no constraint", Element("Start", Day(5)), 5.0, -1.0},
        {"booked work",
         Element("Start", Day(3)) + Element("ConstraintType", "4") + Element("ConstraintDate", Day(8)) +
             "<TimephasedData><Type>1</Type><Start>" + Day(20) + "</Start></TimephasedData>",
         3.0, -1.0},
        {"a baseline's start", Element("Start", Day(5)) + "<Baseline><Number>0</Number><Start>" + Day(1) + "</Start></Baseline>",
         5.0, -1.0},
    };
    // Built in the order of the cases, so that task i belongs to case i.
    std::vector<std::string> bodies;
    for (Case const& c : cases)
        bodies.push_back(c.body);
    CMSProjectXmlReader reader;
    std::vector<CKJTask*> const tasks = ImportTasks(bodies, reader);
    // Asserted, because a task too many would index past the cases.
    ASSERT_EQ(tasks.size(), std::size(cases));
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (cases[i].start >= 0.0) {
            EXPECT_DOUBLE_EQ(tasks[i]->GetBaseStartDate(), kDay0 + cases[i].start) << cases[i].what;
        }
        if (cases[i].finish >= 0.0) {
            EXPECT_DOUBLE_EQ(tasks[i]->GetBaseFinishDate(), kDay0 + cases[i].finish) << cases[i].what;
        }
    }
}

// A task's own values, not those of what stands in it: a baseline's
// duration, a second baseline's cost.
TEST_F(MSProjectImportScheduleTest, DurationCompletionMilestoneDeadlineAndCost)
{
    CMSProjectXmlReader reader;
    // The first body puts its baselines between its own elements, so a reader that takes a
    // Duration or Cost from any depth would get the wrong one.
    std::vector<CKJTask*> const tasks = ImportTasks(
        {
            Element("Duration", "PT16H0M0S") + Element("DurationFormat", "5") +
                "<Baseline><Number>0</Number><Duration>PT80H0M0S</Duration><Cost>250</Cost></Baseline>"
                "<Baseline><Number>1</Number><Cost>999</Cost></Baseline>" +
                Element("PercentComplete", "40") + Element("Deadline", Day(30)),
            Element("Milestone", "1"),
            Element("IsNull", "1") + Element("Name", "gone"),
            Element("Name", "kept") + Element("PercentComplete", "250"),
        },
        reader);
    // Four bodies make three tasks: the one marked IsNull is left out, so "kept" has index 2.
    ASSERT_EQ(tasks.size(), 3u);
    // 16 hours are two thirds of a 24-hour day; the baseline's 80 hours must not replace them.
    EXPECT_NEAR(tasks[0]->GetBaseDuration(), 16.0 / 24.0, 1e-9);
    // DurationFormat 5 sets the unit the duration is shown in to hours; the stored length stays in
    // days.
    EXPECT_EQ(tasks[0]->GetDurationStdTime(), eVJStdTimeHour);
    EXPECT_DOUBLE_EQ(tasks[0]->GetComplete(), 0.4);
    // The cost does come from a baseline, but from number 0; the 999 of number 1 is passed over.
    EXPECT_DOUBLE_EQ(tasks[0]->GetBaseCost(), 250.0);
    EXPECT_TRUE(tasks[0]->IsHaveDeadline());
    EXPECT_DOUBLE_EQ(tasks[0]->GetDeadlineDate(), kDay0 + 30.0);
    EXPECT_TRUE(tasks[1]->IsMilstone());
    EXPECT_FALSE(tasks[1]->IsHaveDeadline());
    EXPECT_EQ(tasks[2]->GetName(), L"kept");
    // 250 percent is held at the upper limit of 1.0.
    EXPECT_DOUBLE_EQ(tasks[2]->GetComplete(), 1.0);
}

// The project names its calendar before the calendars and the resources
// name theirs; a calendar may derive from one that follows it; a work
// week's days are not the calendar's own week.
TEST_F(MSProjectImportScheduleTest, CalendarsWithWeekDaysExceptionsAndBases)
{
    auto const workingTime = [](char const* from, char const* to) {
        return "<WorkingTime>" + Element("FromTime", from) + Element("ToTime", to) + "</WorkingTime>";
    };
    // The project picks calendar 2. Ann's calendar 3 comes first and names calendar 1 as its base
    // before that one has been read. Standard also carries an exception without a period and a day
    // type of 9, which lies outside the week; neither may stop the import.
    std::string const xml =
        "<Project><CalendarUID>2</CalendarUID><Calendars>"
        "<Calendar><UID>3</UID><Name>Ann</Name><IsBaseCalendar>0</IsBaseCalendar><BaseCalendarUID>1</BaseCalendarUID></Calendar>"
        "<Calendar><UID>1</UID><Name>Night</Name><IsBaseCalendar>1</IsBaseCalendar><BaseCalendarUID>-1</BaseCalendarUID>"
        "<WeekDays><WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes>" +
        workingTime("20:00:00", "00:00:00") +
        "</WorkingTimes></WeekDay></WeekDays></Calendar>"
        "<Calendar><UID>2</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>"
        "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
        "<WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes>" +
        workingTime("08:00:00", "12:00:00") + workingTime("13:00:00", "17:00:00") +
        "</WorkingTimes></WeekDay>"
        "<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking><TimePeriod><FromDate>2008-01-07T00:00:00</FromDate>"
        "<ToDate>2008-01-09T23:59:00</ToDate></TimePeriod></WeekDay>"
        "<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking></WeekDay>"
        "<WeekDay><DayType>9</DayType><DayWorking>1</DayWorking></WeekDay>"
        "</WeekDays><WorkWeeks><WorkWeek><WeekDays><WeekDay><DayType>1</DayType><DayWorking>1</DayWorking></WeekDay>"
        "</WeekDays></WorkWeek></WorkWeeks></Calendar></Calendars>"
        "<Resources><Resource><UID>1</UID><Name>Ann</Name><CalendarUID>3</CalendarUID></Resource></Resources></Project>";
    ProjectKernel kernel;
    CMSProjectXmlReader reader;
    ASSERT_TRUE(reader.ImportBytes(xml, kernel.Kernel())) << platform::text::WideToUtf8(reader.GetErrors());

    // The calendar that the project names is read into the kernel's workspace calendar.
    IKJCalendarMS* standard = kernel.Workspace();
    EXPECT_EQ(standard->GetName(), L"Standard");
    EXPECT_FALSE(standard->GetWeekDayIsNull(0));
    // The file counts days from 1 for Sunday, the kernel from 0. Sunday is given as off, and the
    // work week that makes it a working day must not change that.
    EXPECT_FALSE(standard->GetWeekDayWorking(0));
    ASSERT_EQ(standard->GetWeekDayWorkTimesCount(1), 2);
    // Times of day are fractions of a day, so 13:00 is 13/24. The intervals keep the file's order,
    // the afternoon being the second.
    EXPECT_NEAR(standard->GetWeekDayWorkTime(1, 1).m_dStart, 13.0 / 24.0, 1e-9);
    EXPECT_NEAR(standard->GetWeekDayWorkTime(1, 1).m_dFinish, 17.0 / 24.0, 1e-9);
    // A calendar without a base has no day to inherit: a day the file
    // does not give is off.
    EXPECT_FALSE(standard->GetWeekDayWorking(2));
    // 7, 8 and 9 January 2008; the exception without a period makes none.
    EXPECT_EQ(ExceptedDays(standard), (std::vector<double>{39454.0, 39455.0, 39456.0}));
    EXPECT_FALSE(standard->GetExceptedDayWorking(39455.0));

    auto* resources = static_cast<IKJResourceManager*>(kernel.Objects()->GetManager<CKJResourceManager>());
    IKJResource* ann = *resources->CreateIterator();
    ASSERT_NE(ann->GetCalendar(), nullptr);
    EXPECT_EQ(ann->GetCalendar()->GetName(), L"Ann");
    // Reaches Night although it stands after Ann's calendar in the file.
    IKJCalendarMS* night = ann->GetCalendar()->GetBaseCalendar();
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->GetName(), L"Night");
    ASSERT_EQ(night->GetWeekDayWorkTimesCount(1), 1);
    // A shift ending at 00:00 ends with the day, so its finish is 1.0; read as 0.0 it would come
    // before its start at 20:00.
    EXPECT_DOUBLE_EQ(night->GetWeekDayWorkTime(1, 0).m_dFinish, 1.0);
}

// An exception over every day the kernel holds would enter three million
// days, one by one: an import takes a hundred years of them in all and
// says how many it left out.
TEST_F(MSProjectImportScheduleTest, ExceptionsEnterAHundredYearsOfDaysAtMost)
{
    auto const calendar = [](char const* uid, char const* from, char const* to) {
        return std::string("<Calendar><UID>") + uid + "</UID><WeekDays><WeekDay><DayType>0</DayType><DayWorking>0</DayWorking>"
               "<TimePeriod><FromDate>" + from + "</FromDate><ToDate>" + to + "</ToDate></TimePeriod></WeekDay></WeekDays></Calendar>";
    };
    // The first calendar alone uses up the allowance. The second, with its three days, comes after
    // it, because the limit holds for the whole import and not per calendar.
    std::string const xml = "<Project><CalendarUID>1</CalendarUID><Calendars>" +
                            calendar("1", "1900-01-01T00:00:00", "9999-12-31T23:59:00") +
                            calendar("2", "2008-01-07T00:00:00", "2008-01-09T23:59:00") + "</Calendars></Project>";
    ProjectKernel kernel;
    CVJImportExport_MSPXML exchange;
    std::filesystem::path const file = m_folder.Path() / "long.xml";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the import opens it.
    std::ofstream(file, std::ios::binary) << xml;
    // Leaving days out is reported in the error text, but the import still succeeds.
    ASSERT_TRUE(exchange.Import(file.wstring(), kernel.Kernel()));
    std::vector<double> const days = ExceptedDays(kernel.Workspace());
    ASSERT_EQ(days.size(), static_cast<std::size_t>(CMSProjectXmlCalendars::kExceptedDaysMost));
    // The days are taken from the start of the period, so it is the far end that is cut off.
    EXPECT_DOUBLE_EQ(days.front(), 2.0);  // 1 January 1900
    EXPECT_NE(exchange.GetErrors().find(L"left out"), std::wstring::npos);
}

TEST_F(MSProjectImportScheduleTest, ResourcesTakeRatesPerTheirUnitAndTheirOwnValues)
{
    // The file's rate is per hour whatever its format, which only chooses the unit. Format 3 asks
    // for a rate per day, so 10 is multiplied by the working hours of a day: 80 if there are
    // eight.
    struct Case {
        char const* what;
        std::string body;
        EVJStdTime unit;
        double cost;  // times the kernel's hours per day when perDay
        bool perDay;
    } const cases[] = {
        {"a rate per day", Element("StandardRate", "10") + Element("StandardRateFormat", "3"), eVJStdTimeDay, 10.0, true},
        {"no format is per hour", Element("StandardRate", "5"), eVJStdTimeHour, 5.0, false},
        {"a rate table is not the resource's rate",
         Element("StandardRate", "7") + "<Rates><Rate><StandardRate>0</StandardRate></Rate></Rates>", eVJStdTimeHour, 7.0,
         false},
    };
    std::string resources;
    int uid = 1;
    for (Case const& c : cases)
        resources += "<Resource>" + Element("UID", std::to_string(uid++)) + Element("Name", c.what) + c.body + "</Resource>";
    // The resource marked IsNull makes nothing, so Bo follows directly after the cases and is the
    // last one.
    resources += "<Resource><UID>9</UID><IsNull>1</IsNull><Name>null</Name></Resource>"
                 "<Resource><UID>10</UID><Name>Bo</Name><EmailAddress>bo@example.org</EmailAddress><Group>Crew</Group></Resource>";
    ProjectKernel kernel;
    CMSProjectXmlReader reader;
    ASSERT_TRUE(reader.ImportBytes("<Project><Resources>" + resources + "</Resources></Project>", kernel.Kernel()));
    // Read from the kernel, so the expected cost follows its working day and not a fixed eight
    // hours.
    double const hoursPerDay = msp_xml::SWorkingSizes::Of(kernel.Kernel()).hoursPerDay;
    std::vector<IKJResource*> made;
    auto* manager = static_cast<IKJResourceManager*>(kernel.Objects()->GetManager<CKJResourceManager>());
    for (auto it = manager->CreateIterator(); !it.IsEnd(); ++it)
        made.push_back(*it);
    ASSERT_EQ(made.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(made[i]->GetStdCostTimeUnit(), cases[i].unit) << cases[i].what;
        EXPECT_NEAR(made[i]->GetStdCost(), cases[i].cost * (cases[i].perDay ? hoursPerDay : 1.0), 1e-9) << cases[i].what;
    }
    EXPECT_EQ(made.back()->GetEMail(), L"bo@example.org");
    EXPECT_EQ(made.back()->GetGroup(), L"Crew");
}

// The page takes the project's title, company, author and dates; the cost
// format is handed on only for a page that is the kernel's only one.
TEST_F(MSProjectImportScheduleTest, ProjectPropertiesAndTheCurrencyOfTheOnlyPage)
{
    std::string const xml = "<Project>" + Element("Title", "Harvest") + Element("Company", "Orchard Ltd") +
                            Element("Author", "Ana") + Element("StartDate", Day(2)) + Element("FinishDate", Day(40)) +
                            Element("CurrencyDigits", "3") + Element("CurrencySymbol", "EUR") +
                            Element("CurrencySymbolPosition", "3") + "</Project>";
    CMSProjectXmlReader first;
    // The kernel has no page before this import, so the new page is the only one and the currency
    // is handed on.
    CKJProject* page = Import(xml, first);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetProjectName(), L"Harvest");
    EXPECT_EQ(page->GetProjectCompany(), L"Orchard Ltd");
    EXPECT_EQ(page->GetProjectAutor(), L"Ana");
    EXPECT_DOUBLE_EQ(page->GetStartDate(), kDay0 + 2.0);
    EXPECT_EQ(first.GetCurrency().digits, 3);
    EXPECT_EQ(first.GetCurrency().symbol, L"EUR");
    EXPECT_EQ(first.GetCurrency().symbolPosition, 3);

    CMSProjectXmlReader second;
    // The same file again, now beside the first page. Import must return another page, and the
    // currency stays empty although the file gives one.
    ASSERT_NE(Import(xml, second), page);
    EXPECT_TRUE(second.GetCurrency().IsEmpty());

    // Numbers outside the known positions, 7 and -1, are read as 0, while text that is no number
    // leaves the value unset.
    struct Case {
        char const* position;
        std::optional<int> read;
    } const positions[] = {{"1", 1}, {"2", 2}, {"7", 0}, {"-1", 0}, {"x", std::nullopt}};
    for (Case const& c : positions) {
        // A new kernel for each case, since the currency is handed on only when the imported page
        // stands alone.
        ProjectKernel alone;
        CMSProjectXmlReader reader;
        ASSERT_TRUE(reader.ImportBytes("<Project>" + Element("CurrencySymbolPosition", c.position) + "</Project>",
                                       alone.Kernel()));
        EXPECT_EQ(reader.GetCurrency().symbolPosition, c.read) << c.position;
        // A value that the file does not give stays unset and is not filled with a default.
        EXPECT_FALSE(reader.GetCurrency().digits) << c.position;
    }
}

// Our own export read into another kernel: the workspace calendar with its
// week and excepted days, a resource's calendar on it, a task's dates.
TEST_F(MSProjectImportScheduleTest, ExportsReadBackWithCalendarsAndDates)
{
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"A");
    IKJResource* worker = NewResource(eVJResTypeWorker, L"Ann");
    auto* calendars = static_cast<IKJCalendarManagerMS*>(m_kernel.Objects()->GetManager<CKJCalendarManagerMS>());
    m_kernel.Edit([&] {
        IKJCalendarMS* workspace = calendars->GetWorkspaceCalendar();
        workspace->SetName(L"Office");
        // Cleared first, so that the one interval added next is all that day 5, a Friday, has.
        workspace->ClearWeekDayWorkTimes(5);
        workspace->AddWeekDayWorkTime(5, 9.0 / 24.0, 13.0 / 24.0);
        // 25 January 2024, a Thursday: first entered as an excepted day, then marked as not
        // working.
        workspace->SetExceptedDay(kDay0 + 24.0, true);
        workspace->SetExceptedDayWorking(kDay0 + 24.0, false);
        IKJCalendarMS* own = calendars->NewCalendar();
        own->SetName(L"Ann's");
        // Day 6 is Saturday, so the resource's calendar works on a day of its own choosing and can
        // be told from the workspace week.
        own->SetWeekDayWorking(6, true);
        own->AddWeekDayWorkTime(6, 8.0 / 24.0, 12.0 / 24.0);
        worker->SetCalendar(own);
        // A third of a day is 8 hours, starting on 4 January 2024.
        a->SetBaseStartDuration(kDay0 + 3.0, 1.0 / 3.0, eVJStdTimeDay);
        a->SetComplete(0.5);
    });
    Assign(worker, a, 100.0);
    std::string const xml = Export(page);

    // A kernel of its own, so whatever is found in it came from the file.
    ProjectKernel copy;
    CMSProjectXmlReader reader;
    ASSERT_TRUE(reader.ImportBytes(xml, copy.Kernel())) << platform::text::WideToUtf8(reader.GetErrors());
    IKJCalendarMS* office = copy.Workspace();
    EXPECT_EQ(office->GetName(), L"Office");
    ASSERT_EQ(office->GetWeekDayWorkTimesCount(5), 1);
    EXPECT_NEAR(office->GetWeekDayWorkTime(5, 0).m_dFinish, 13.0 / 24.0, 1e-9);
    EXPECT_EQ(ExceptedDays(office), (std::vector<double>{kDay0 + 24.0}));
    auto* resources = static_cast<IKJResourceManager*>(copy.Objects()->GetManager<CKJResourceManager>());
    // Ann is the one resource made in this test, so the first is hers.
    IKJCalendarMS* own = (*resources->CreateIterator())->GetCalendar();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->GetWeekDayWorking(6));
    // The test gives this calendar no base by hand; in the copy it has to rest on that kernel's
    // workspace calendar.
    EXPECT_EQ(own->GetBaseCalendar(), static_cast<IKJCalendarMS*>(office));
    CKJProject* imported = *copy.Objects()->GetManager<CKJProjectManager>()->CreateIteratorIn();
    CKJTask* importedA = Root(imported)->GetSubTreeItemIn(0)->AsTaskIn();
    EXPECT_DOUBLE_EQ(importedA->GetBaseStartDate(), kDay0 + 3.0);
    EXPECT_NEAR(importedA->GetBaseDuration(), 1.0 / 3.0, 1e-6);
    EXPECT_DOUBLE_EQ(importedA->GetComplete(), 0.5);
}

}  // namespace
