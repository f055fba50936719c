#include "../VJKernelX/Project/ProjectTreeFixture.h"
#include "CMSProjectXmlArch.h"
#include "CMSProjectXmlReader.h"
#include "CVJImportExport_MSPXML.h"
#include "Utf16Text.h"
#include "FileBytes.h"
#include "KJAssignmentManager.h"
#include "KJLinkManager.h"
#include "KJResource.h"
#include "KJResourceManager.h"
#include "RedirectedUserFolders.h"
#include "TempFolder.h"
#include "XmlAttributeValues.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using kernel_test::ProjectTree;

// The text of every element of the name, in file order.
std::vector<std::string> Values(std::string const& xml, std::string const& name)
{
    std::vector<std::string> values;
    std::regex const element("<" + name + ">([^<]*)</" + name + ">");
    for (std::sregex_iterator it(xml.begin(), xml.end(), element), end; it != end; ++it)
        values.push_back((*it)[1]);
    return values;
}

std::vector<std::string> Elements(std::string const& xml, std::string const& name);

// The UID of each assignment, in file order.
std::vector<std::string> AssignmentUIDs(std::string const& xml)
{
    std::vector<std::string> uids;
    for (std::string const& assignment : Elements(xml, "Assignment"))
        uids.push_back(Values(assignment, "UID").front());
    return uids;
}

// The elements of the name, each as its whole text.
std::vector<std::string> Elements(std::string const& xml, std::string const& name)
{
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
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class MSProjectExportTest : public ProjectTree {
protected:
    CKJResourceManager* Resources() { return m_kernel.Objects()->GetManager<CKJResourceManager>(); }
    CKJAssignmentManager* Assignments() { return m_kernel.Objects()->GetManager<CKJAssignmentManager>(); }
    CKJLinkManager* Links() { return m_kernel.Objects()->GetManager<CKJLinkManager>(); }

    IKJResource* NewResource(EVJResType type, std::wstring const& name)
    {
        IKJResource* resource = nullptr;
        m_kernel.Edit([&] {
            resource = static_cast<IKJResourceManager*>(Resources())->NewResource(type, type == eVJResTypeWorker);
            resource->SetName(name);
        });
        return resource;
    }
    IKJAssignment* Assign(IKJResource* resource, IKJTask* task, double use)
    {
        IKJAssignment* assignment = nullptr;
        m_kernel.Edit([&] { assignment = static_cast<IKJAssignmentManager*>(Assignments())->NewAssignment(resource, task, use); });
        return assignment;
    }

    std::string Export(IKJProject* page = nullptr)
    {
        std::filesystem::path const file = m_folder.Path() / "plan.xml";
        EXPECT_TRUE(m_exchange.Export(file.wstring(), m_kernel.Kernel(), page, {}));
        return ReadFile(file);
    }

    TempFolder m_folder;
    RedirectedUserFolders m_userFolders{m_folder.Path()};
    CVJImportExport_MSPXML m_exchange;
};

TEST_F(MSProjectExportTest, OnePageLeavesItsRootOutAndNumbersItsTasksFromOne)
{
    CKJProject* page = NewPage();
    NewTask(RootTask(page), L"A");
    CKJTask* b = NewTask(RootTask(page), L"B");
    NewTask(b, L"B1");
    NewTask(b, L"B2\nsecond line");
    std::string const xml = Export();
    EXPECT_EQ(xml.substr(0, 99), "<?xml version='1.0' encoding='utf-8'?>\n"
                                 "<Project xmlns='http://schemas.microsoft.com/project'><Name>");
    EXPECT_EQ(Values(xml, "OutlineNumber"), (std::vector<std::string>{"1", "2", "2.1", "2.2"}));
    EXPECT_EQ(Values(xml, "OutlineLevel"), (std::vector<std::string>{"1", "1", "2", "2"}));
    std::vector<std::string> const names = Values(xml, "Name");
    EXPECT_NE(std::find(names.begin(), names.end(), "B2 second line"), names.end());
    EXPECT_NE(xml.find("\t\t<Task>\n\t\t\t<UID>1</UID>\n\t\t\t<ID>1</ID>\n"), std::string::npos);
}

TEST_F(MSProjectExportTest, SeveralPagesWriteEachRootAtLevelZero)
{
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
    EXPECT_EQ(Values(alone, "OutlineNumber"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(MSProjectExportTest, DeepTreesKeepTheirWholeOutlineNumber)
{
    CKJProject* page = NewPage();
    CKJTask* parent = RootTask(page);
    for (int level = 0; level < 80; ++level)
        parent = NewTask(parent, L"T");
    std::string const xml = Export();
    std::string expected = "1";
    for (int level = 1; level < 80; ++level)
        expected += ".1";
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

    std::vector<std::string> const tasks = Elements(xml, "Task");
    ASSERT_EQ(tasks.size(), 3U);
    EXPECT_EQ(Values(tasks[0], "Type"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Values(tasks[0], "ConstraintType"), (std::vector<std::string>{"0"}));
    EXPECT_TRUE(Values(tasks[0], "ConstraintDate").empty());
    EXPECT_EQ(Values(tasks[1], "ConstraintType"), (std::vector<std::string>{"4"}));
    EXPECT_EQ(Values(tasks[2], "Finish"), Values(tasks[2], "Start"));
    EXPECT_EQ(Values(tasks[2], "Duration"), (std::vector<std::string>{"PT0H0M0S"}));
    EXPECT_EQ(Values(tasks[2], "Milestone"), (std::vector<std::string>{"1"}));

    // The milestone (task 3) gets no assignment; the others one each.
    EXPECT_EQ(Values(xml, "TaskUID"), (std::vector<std::string>{"1", "2"}));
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
    std::string const xml = Export();
    std::vector<std::string> const uids = AssignmentUIDs(xml);
    ASSERT_EQ(uids.size(), 3U);
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), 3U);
    // Leftover tasks in the order they were written.
    EXPECT_EQ(Values(xml, "TaskUID"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Export(), xml);
}

TEST_F(MSProjectExportTest, ATaskWrittenAtTwoPlacesRepeatsItsLinksAndAssignmentsWithTheirOwnUIDs)
{
    CKJProject* inner = NewPage();
    CKJProject* outer = NewPage();
    CKJTask* a = NewTask(RootTask(inner), L"A");
    CKJTask* b = NewTask(RootTask(inner), L"B");
    CKJTask* holder = NewTask(RootTask(outer), L"Holder");
    m_kernel.Edit([&] { ASSERT_NE(Tasks()->InsertProject(holder, 0, inner), nullptr); });
    m_kernel.Edit([&] { Links()->NewLink(a, b, eVJLinkFinishToStart, 1.5, eVJStdTimeDay, false); });
    IKJResource* worker = NewResource(eVJResTypeWorker, L"Ann");
    Assign(worker, a, 100.0);

    std::filesystem::path const file = m_folder.Path() / "plan.xml";
    CMSProjectXmlArch writer;
    writer.SetSubProjects(true);
    ASSERT_TRUE(writer.ExportFile(m_kernel.Kernel(), nullptr, {}, file.wstring()));
    std::string const xml = ReadFile(file);

    std::vector<std::string> const names = Values(Elements(xml, "Tasks").front(), "Name");
    EXPECT_EQ(std::count(names.begin(), names.end(), "A"), 2);
    // B at each of its places lists A at each of its places.
    std::vector<std::string> const predecessors = Values(xml, "PredecessorUID");
    EXPECT_EQ(predecessors.size(), 4U);
    EXPECT_EQ(Values(xml, "LinkLag"), (std::vector<std::string>(4, "21600")));
    std::vector<std::string> const resources = Values(xml, "ResourceUID");
    EXPECT_EQ(std::count(resources.begin(), resources.end(), std::to_string(worker->GetID())), 2);
    std::vector<std::string> const uids = AssignmentUIDs(xml);
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
}

TEST_F(MSProjectExportTest, MaterialAssignmentsWorkOneHour)
{
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"A");
    IKJResource* cement = NewResource(eVJResTypeMaterial, L"Cement");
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
    m_kernel.Edit([&] { a->SetBaseStartDuration(45292.0, 10.0, eVJStdTimeDay); });
    IKJResource* worker = NewResource(eVJResTypeWorker, L"Ann");
    Assign(worker, a, 100.0);
    m_kernel.Edit([&] { a->SetComplete(0.4); });
    std::string const xml = Export();
    std::string const assignment = Elements(xml, "Assignment").front();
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
    std::string const previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    std::string const german = Export();
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(german, plain);
    EXPECT_EQ(Values(plain, "Units"), (std::vector<std::string>{"0.400000"}));
}

// Another program's reader (the stylesheet that makes a planner file of
// Microsoft Project XML) finds the same tasks, links, resources and
// assignments.
TEST_F(MSProjectExportTest, AnOutsideStylesheetReadsTheSameProject)
{
    char const* const stylesheet = "/usr/share/planner/stylesheets/msp2planner.xsl";
    if (!std::filesystem::exists("/usr/bin/xsltproc") || !std::filesystem::exists(stylesheet))
        GTEST_SKIP() << "xsltproc or its stylesheet is not installed (scripts/install-deps.sh)";
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"Dig & <plant>");
    CKJTask* b = NewTask(RootTask(page), L"Water");
    NewTask(b, L"Again");
    m_kernel.Edit([&] { Links()->NewLink(a, b, eVJLinkStartToStart, 0.5, eVJStdTimeDay, false); });
    Assign(NewResource(eVJResTypeWorker, L"Ann"), a, 50.0);
    Assign(NewResource(eVJResTypeWorker, L"Bo"), b, 100.0);
    Export();

    std::filesystem::path const planner = m_folder.Path() / "plan.planner";
    ASSERT_TRUE(RunProgram({"/usr/bin/xsltproc", "-o", planner.string(), stylesheet, (m_folder.Path() / "plan.xml").string()}));
    std::string const out = ReadFile(planner);
    EXPECT_EQ(AttributeValues(out, "task", "name"),
              (std::vector<std::string>{"Dig &amp; &lt;plant&gt;", "Water", "Again"})) << out;
    EXPECT_EQ(AttributeValues(out, "predecessor", "predecessor-id"), (std::vector<std::string>{"1"})) << out;
    EXPECT_EQ(AttributeValues(out, "predecessor", "type"), (std::vector<std::string>{"SS"})) << out;
    EXPECT_EQ(AttributeValues(out, "resource", "name"), (std::vector<std::string>{"Ann", "Bo"})) << out;
    EXPECT_EQ(AttributeValues(out, "allocation", "task-id"), (std::vector<std::string>{"1", "2"})) << out;
    EXPECT_EQ(AttributeValues(out, "allocation", "units"), (std::vector<std::string>{"50", "100"})) << out;
}

TEST_F(MSProjectExportTest, NoPagesMakesNoFile)
{
    std::filesystem::path const file = m_folder.Path() / "plan.xml";
    EXPECT_FALSE(m_exchange.Export(file.wstring(), m_kernel.Kernel(), nullptr, {}));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(m_exchange.Export(file.wstring(), nullptr, nullptr, {}));
}

TEST_F(MSProjectExportTest, AFileThatCannotBeWrittenFailsTheExport)
{
    NewTask(RootTask(NewPage()), L"A");
    EXPECT_FALSE(m_exchange.Export(L"/dev/full", m_kernel.Kernel(), nullptr, {}));
    EXPECT_FALSE(m_exchange.Export((m_folder.Path() / "none" / "p.xml").wstring(), m_kernel.Kernel(), nullptr, {}));
}

}  // namespace

namespace {

// What an import makes of Microsoft Project XML, read back from the kernel.
class MSProjectImportTest : public MSProjectExportTest {
protected:
    CKJProject* Import(std::string const& xml, CMSProjectXmlReader& reader)
    {
        EXPECT_TRUE(reader.ImportBytes(xml, m_kernel.Kernel())) << platform::text::WideToUtf8(reader.GetErrors());
        CKJProject* last = nullptr;
        for (auto it = Projects()->CreateIteratorIn(); !it.IsEnd(); ++it)
            last = *it;
        return last;
    }
    static std::string Tasks(std::string const& body) { return "<Project xmlns='x'><Tasks>" + body + "</Tasks></Project>"; }
};

TEST_F(MSProjectImportTest, ExportsReadBackWithTreeNotesAndLinks)
{
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"A");
    CKJTask* b = NewTask(RootTask(page), L"B");
    NewTask(b, L"B1");
    CKJTask* b2 = NewTask(b, L"B2");
    m_kernel.Edit([&] {
        a->SetNote(L"first line\nsecond <line> & more");
        Links()->NewLink(a, b2, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false);
    });
    std::filesystem::path const file = m_folder.Path() / "plan.xml";
    ASSERT_TRUE(m_exchange.Export(file.wstring(), m_kernel.Kernel(), page, {}));
    ASSERT_TRUE(m_exchange.Import(file.wstring(), m_kernel.Kernel())) << platform::text::WideToUtf8(m_exchange.GetErrors());
    CKJProject* imported = nullptr;
    for (auto it = Projects()->CreateIteratorIn(); !it.IsEnd(); ++it)
        imported = *it;
    ASSERT_NE(imported, page);
    EXPECT_EQ(Shape(Root(imported)), L"A,B(B1,B2)");
    CKJTask* importedA = Root(imported)->GetSubTreeItemIn(0)->AsTaskIn();
    EXPECT_EQ(importedA->GetNote(), L"first line\nsecond <line> & more");
    CKJTask* importedB2 = Root(imported)->GetSubTreeItemIn(1)->GetSubTreeItemIn(1)->AsTaskIn();
    EXPECT_NE(Links()->FindLink(importedA, importedB2), nullptr);
}

TEST_F(MSProjectImportTest, MicrosoftProjectsFormWithSummaryViewsAndLevels)
{
    CMSProjectXmlReader reader;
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
    EXPECT_EQ(reader.GetImportedTaskCount(), 4);
    EXPECT_EQ(Root(page)->GetSubTreeItemIn(0)->AsTaskIn()->GetNote(), L"plain note");
    EXPECT_TRUE(reader.GetRefusedLinks().empty());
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
    EXPECT_EQ(Shape(Root(page)), L"a(b,),d(e)");
}

TEST_F(MSProjectImportTest, RefusedLinksAreReportedAndTheImportGoesOn)
{
    CMSProjectXmlReader reader;
    CKJProject* page = Import(Tasks("<Task><UID>1</UID><Name>p</Name><OutlineLevel>1</OutlineLevel>"
                                    "<PredecessorLink><PredecessorUID>1</PredecessorUID></PredecessorLink>"
                                    "<PredecessorLink><PredecessorUID>2</PredecessorUID></PredecessorLink></Task>"
                                    "<Task><UID>2</UID><Name>c</Name><OutlineLevel>2</OutlineLevel>"
                                    "<PredecessorLink><PredecessorUID>9</PredecessorUID></PredecessorLink></Task>"),
                              reader);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shape(Root(page)), L"p(c)");
    // Itself, its own subtask, and a task that is not there.
    EXPECT_EQ(reader.GetRefusedLinks().size(), 3u);
}

TEST_F(MSProjectImportTest, APercentLagIsAShareOfThePredecessorsDuration)
{
    CMSProjectXmlReader reader;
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
    EXPECT_NEAR(p->GetBaseDuration(), 2.0, 1e-9);
    CKJLink* half = Links()->FindLink(p, Root(page)->GetSubTreeItemIn(1)->AsTaskIn());
    CKJLink* timed = Links()->FindLink(p, Root(page)->GetSubTreeItemIn(2)->AsTaskIn());
    ASSERT_NE(half, nullptr);
    ASSERT_NE(timed, nullptr);
    EXPECT_NEAR(half->GetLag(), 1.0, 1e-9);
    EXPECT_NEAR(timed->GetLag(), 1.0 / 3.0, 1e-9);
}

TEST_F(MSProjectImportTest, ResourcesAndAssignmentsReadBackWithRatesAndUse)
{
    CKJProject* page = NewPage();
    CKJTask* a = NewTask(RootTask(page), L"A");
    IKJResource* worker = NewResource(eVJResTypeWorker, L"Worker");
    IKJResource* sand = NewResource(eVJResTypeMaterial, L"Sand");
    m_kernel.Edit([&] {
        worker->SetStdCostTimeUnit(eVJStdTimeDay);
        worker->SetStdCost(80.0);
        sand->SetStdCost(3.0);
    });
    Assign(worker, a, 50.0);
    Assign(sand, a, 7.0);
    std::string const xml = Export(page);
    CMSProjectXmlReader reader;
    CKJProject* imported = Import(xml, reader);
    ASSERT_NE(imported, page);
    CKJTask* importedA = Root(imported)->GetSubTreeItemIn(0)->AsTaskIn();
    std::vector<IKJAssignment*> found;
    for (auto it = static_cast<IKJAssignmentManager*>(Assignments())->CreateIteratorByTask(importedA); !it.IsEnd(); ++it)
        found.push_back(*it);
    ASSERT_EQ(found.size(), 2u);
    for (IKJAssignment* assignment : found) {
        IKJResource* resource = assignment->GetResource();
        ASSERT_NE(resource, nullptr);
        EXPECT_NE(resource, worker);
        EXPECT_NE(resource, sand);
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
    EXPECT_TRUE(Projects()->CreateIteratorIn().IsEnd());
}

}  // namespace
