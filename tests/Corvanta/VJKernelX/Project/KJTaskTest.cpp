/*
 * Checks how tasks are stored and how they behave in a project tree. The archive tests build a
 * record byte by byte, load it into a kernel and compare the fields read with the numbers written,
 * for several layout versions and for damaged or shortened input. A small hyperlink list with a
 * visibly different stored form shows where link text is converted on load and save. The remaining
 * tests work on a fixture with real pages and tasks, change them inside edits, and check
 * placement, defaults, events, iterators, master links and undo.
 */
#include "IVJMultiHyperLink.h"
#include "ProjectTreeFixture.h"

#include <memory>

namespace kernel_test {
namespace {

// Stores "saved:" before the link text, as a document's stored form differs
// from the display form.
class PrefixHyperlinks : public IVJMultiHyperLink {
public:
    // The list holds one link at most, so the count follows from whether the text is empty and
    // needs no field of its own.
    int Count() override { return m_sLink.empty() ? 0 : 1; }
    CKQHyperLink* GetByIdx(int) override { return nullptr; }
    void SetByIdx(int, CKQHyperLink const&) override {}
    void Add(CKQHyperLink const&) override {}
    void Delete(int nIndex) override
    {
        // Index 0 is the only link there can be, so a delete at another index leaves the text
        // alone.
        if (nIndex == 0)
            m_sLink.clear();
    }
    bool LoadString(std::wstring sText) override
    {
        // The text is taken over as it stands: this is the display form, and the prefix plays no
        // part here.
        m_sLink = std::move(sText);
        return true;
    }
    std::wstring MakeString() const override { return m_sLink; }
    // Drops the first six characters, the length of "saved:", without comparing them. The min
    // keeps substr from throwing on shorter text: "saved:link" gives "link", and "sav" gives an
    // empty string.
    void LoadFromSave(std::wstring const& sText) override { m_sLink = sText.substr(std::min<std::size_t>(6, sText.size())); }
    // Empty text stays empty, so a task without a link does not store a bare prefix.
    std::wstring MakeForSave() const override { return m_sLink.empty() ? m_sLink : L"saved:" + m_sLink; }

private:
    std::wstring m_sLink;
};

// Searches every object of the kernel by dynamic_cast and gives null when no task exists. With
// several tasks the last one visited wins, which is enough for the streams here because they hold
// a single task.
CKJTask* FindTask(ProjectKernel& kernel)
{
    CKJTask* pFound = nullptr;
    kernel.Objects()->ForEachObject([&pFound](CQKObjectT<vj_ClassID>* pObject) {
        if (auto* pTask = dynamic_cast<CKJTask*>(pObject))
            pFound = pTask;
    });
    return pFound;
}

// Writes a text as its length in bytes, not characters, followed by two bytes per character with
// the low byte first. "Read" becomes the length 8 and then eight bytes. The byte offsets worked
// out in the tests below rely on this layout.
void AppendText(StreamWriter& writer, std::wstring const& sText)
{
    writer.Int(static_cast<std::int32_t>(sText.size() * 2));
    for (wchar_t c : sText) {
        writer.bytes.push_back(static_cast<unsigned char>(c & 0xff));
        writer.bytes.push_back(static_cast<unsigned char>((c >> 8) & 0xff));
    }
}

// One task record in the layout of a kernel version.
Bytes OneTaskStream(int nVersion)
{
    StreamWriter writer;
    // Four integers of four bytes each, 16 bytes in all, come before the record's own fields. The
    // test of the write order skips exactly these.
    writer.Int(nVersion).Int(1).Int(KJClassID::Task).Int(70);
    writer.Int(-1).Bool(true).Bool(false);
    // Each number differs from its neighbours, so a field read from the wrong place shows a wrong
    // value. The base cost comes first as 1, the base start is 4, the finish 9 and the start 10.
    for (int n = 1; n <= 10; ++n)
        writer.Double(n);
    // Layouts from version 10 on carry six more numbers and a flag for the critical path: 11 is
    // read as the early start and 16 as the last slack.
    if (nVersion > 9) {
        for (int n = 11; n <= 16; ++n)
            writer.Double(n);
        writer.Bool(true);
    }
    AppendText(writer, L"Read");
    AppendText(writer, L"Note");
    // The two recalculation bases and then the duration unit. The 2 is read back as trtFinish and
    // the last 1 as eVJStdTimeHour, neither of which is the value a damaged field falls back to.
    writer.Int(2).Int(1).Int(1);
    // From version 11 on the record ends with the link in its stored form and the ID of the task
    // it leads to.
    if (nVersion > 10) {
        AppendText(writer, L"saved:link");
        writer.Int(42);
    }
    return writer.bytes;
}

TEST(TaskArchive, VersionGatesAtNineAndTen)
{
    struct Case {
        int nVersion;
        bool bCriticalPath;
        bool bHyperlink;
    };
    // Versions 9, 10 and 11 stand on both sides of each gate: 9 has neither block, 10 has the
    // critical path alone, and 11 has both.
    for (Case const c : {Case{9, false, false}, Case{10, true, false}, Case{11, true, true}}) {
        SCOPED_TRACE(c.nVersion);
        ProjectKernel kernel;
        PrefixHyperlinks links;
        // The list has to be in place before the load. A kernel that loads without one keeps the
        // stored text, prefix included, as the plain kernel in HyperlinkTravelsInItsStoredForm
        // shows.
        kernel.Objects()->GetManager<CKJTaskManager>()->SetHyperlinkSaveLoadParser(&links);
        ASSERT_TRUE(kernel.Load(OneTaskStream(c.nVersion)));
        CKJTask* pTask = FindTask(kernel);
        ASSERT_NE(pTask, nullptr);
        EXPECT_TRUE(pTask->IsHaveDeadline());
        EXPECT_EQ(pTask->GetBaseCost(), 1.0);
        EXPECT_EQ(pTask->GetStartDate(), 10.0);
        EXPECT_EQ(pTask->GetName(), L"Read");
        EXPECT_EQ(pTask->GetPrevBase1(), trtFinish);
        EXPECT_EQ(pTask->GetDurationStdTime(), eVJStdTimeHour);
        // A field its version does not store keeps its initial value: 0 for the early start, -1
        // for the slack and -1 for the linked task's ID.
        EXPECT_EQ(pTask->GetEarlyStart(), c.bCriticalPath ? 11.0 : 0.0);
        EXPECT_EQ(pTask->GetLSLFSlack(), c.bCriticalPath ? 16.0 : -1.0);
        EXPECT_EQ(pTask->GetIsCriticalPath(), c.bCriticalPath);
        EXPECT_EQ(pTask->GetHyperlink(), c.bHyperlink ? L"link" : L"");
        EXPECT_EQ(pTask->GetHyperlinkToTaskID(), c.bHyperlink ? 42 : -1);
    }
}

TEST(TaskArchive, DamagedBasesReadAsTheDefaults)
{
    Bytes bytes = OneTaskStream(11);
    ProjectKernel kernel;
    // The two bases and the unit follow the note; make them nonsense.
    std::size_t const nBases = bytes.size() - (4 + 20) - 4 - 12;
    // Fills all three integers, 12 bytes, so each reads as 0x7f7f7f7f, which is no value of either
    // enumeration. The offset counts back from the end: 4 for the ID, 24 for the link text and 12
    // for these fields make 40 bytes.
    for (std::size_t n = 0; n < 12; ++n)
        bytes[nBases + n] = 0x7f;
    // Nonsense in these fields does not fail the load; each of them falls back on its own.
    ASSERT_TRUE(kernel.Load(bytes));
    CKJTask* pTask = FindTask(kernel);
    ASSERT_NE(pTask, nullptr);
    EXPECT_EQ(pTask->GetPrevBase1(), trtStart);
    EXPECT_EQ(pTask->GetPrevBase2(), trtDuration);
    EXPECT_EQ(pTask->GetDurationStdTime(), eVJStdTimeDay);
    // With start and duration as the bases, the finish is the value left to be worked out.
    EXPECT_EQ(GetTaskRecalcValue(pTask), trtFinish);
}

// A task made for a record is not given the defaults of new tasks: the
// record sets every one of those fields, even cut short (a number missing
// reads as 0), so a kernel with defaults reads what one without reads. A
// task made after the read takes the defaults.
TEST(TaskArchive, ARecordNotTheNewTaskDefaultsGivesTheReadTaskItsNameAndDates)
{
    Bytes const stream = OneTaskStream(11);
    // Header, class and ID, the tree item's reference, then flags and dates.
    std::size_t const nDates = 8 + 8 + 4 + 2 * 8;
    // Counts back from the end over the linked ID, the link text, the three integers, the note and
    // the name, each text with its length in front. The result is the offset of the name's length
    // field.
    std::size_t const nName = stream.size() - 4 - (4 + 20) - 12 - (4 + 8) - (4 + 8);
    struct Case {
        char const* name;
        std::size_t nBytes;
    };
    // The cut at nName + 6 leaves the four length bytes and one character of the name, though the
    // length still promises eight bytes. The last case lacks a single byte of the final integer.
    for (Case const c : {Case{"whole record", stream.size()}, Case{"cut in the dates", nDates + 4},
                         Case{"cut before the name", nName}, Case{"cut in the name", nName + 6},
                         Case{"cut in the last field", stream.size() - 1}}) {
        SCOPED_TRACE(c.name);
        Bytes const bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(c.nBytes));
        ProjectKernel plain;
        // A cut stream may load or fail. The test does not fix which; it asks that the kernel with
        // defaults gives the same answer as the plain one.
        bool const bLoads = plain.Load(bytes);
        ProjectKernel kernel;
        // Both defaults are set before the load and differ from every value in the stream, so a
        // default that leaked into the read task would show as "Default" or 500.
        kernel.Store()->SetPropertyValue(KernelPropertyID::NewTaskName, std::wstring(L"Default"));
        kernel.Store()->SetPropertyValue(KernelPropertyID::NewProjectDate, 500.0);
        ASSERT_EQ(kernel.Load(bytes), bLoads);
        CKJTask* pRead = FindTask(kernel);
        CKJTask* pPlain = FindTask(plain);
        // Whether a task exists at all after a cut must also agree; the fields can be compared
        // only when both kernels have one.
        ASSERT_EQ(pRead != nullptr, pPlain != nullptr);
        if (pRead != nullptr) {
            EXPECT_EQ(pRead->GetName(), pPlain->GetName());
            EXPECT_EQ(pRead->GetBaseFinishDate(), pPlain->GetBaseFinishDate());
            EXPECT_EQ(pRead->GetBaseStartDate(), pPlain->GetBaseStartDate());
            EXPECT_EQ(pRead->GetFinishDate(), pPlain->GetFinishDate());
            EXPECT_EQ(pRead->GetStartDate(), pPlain->GetStartDate());
        }
        // Agreement alone would also hold if both kernels read nothing, so the whole record is
        // checked against the values written into it.
        if (c.nBytes == stream.size()) {
            ASSERT_NE(pRead, nullptr);
            EXPECT_EQ(pRead->GetName(), L"Read");
            EXPECT_EQ(pRead->GetBaseStartDate(), 4.0);
            EXPECT_EQ(pRead->GetFinishDate(), 9.0);
        }
        if (!bLoads)
            continue;
        // The same kernel then makes a task of its own, which proves that the defaults were in
        // force while the record was read.
        auto* pMade = dynamic_cast<CKJTask*>(kernel.Objects()->CreateObjectByClassID(KJClassID::Task));
        ASSERT_NE(pMade, nullptr);
        EXPECT_EQ(pMade->GetName(), L"Default");
        EXPECT_EQ(pMade->GetBaseStartDate(), 500.0);
        EXPECT_EQ(pMade->GetFinishDate(), 500.0);
    }
}

TEST(TaskArchive, WritesTheFieldsInTheOrderItReads)
{
    Bytes const stream = OneTaskStream(11);
    ProjectKernel kernel;
    PrefixHyperlinks links;
    kernel.Objects()->GetManager<CKJTaskManager>()->SetHyperlinkSaveLoadParser(&links);
    ASSERT_TRUE(kernel.Load(stream));
    ASSERT_EQ(FindTask(kernel)->GetHyperlink(), L"link");
    Bytes const saved = kernel.Save();
    // The record after the stream header and the task's class and ID.
    Bytes const record(stream.begin() + 16, stream.end());
    // The record is searched for as one unbroken run of bytes. A field written in another order,
    // width or form would break the run, while what the kernel writes around the record is left
    // open.
    EXPECT_NE(std::search(saved.begin(), saved.end(), record.begin(), record.end()), saved.end());
    EXPECT_EQ(FindTask(kernel)->GetHyperlink(), L"link") << "writing leaves the display form";
}

class TaskInTree : public ProjectTree {};

TEST_F(TaskInTree, HyperlinkTravelsInItsStoredForm)
{
    PrefixHyperlinks links;
    // The list is set on the fixture's own kernel here, so saving goes through MakeForSave.
    Tasks()->SetHyperlinkSaveLoadParser(&links);
    CKJTask* pTask = NewTask(RootTask(NewPage()), L"A");
    // The link text has carriage returns and a line feed inside it, which must come back unchanged
    // along with the task ID 7.
    m_kernel.Edit([&] { pTask->SetHyperlink(L"http://example.org\r1\r0\r\n", 7); });
    Bytes const bytes = m_kernel.Save();
    std::wstring const sStored = L"saved:http";
    // Compares one byte with one character. In UTF-16 a zero byte follows each of these letters,
    // so the run "saved:http" cannot match and the search ends without a find.
    auto const itFound = std::search(bytes.begin(), bytes.end(), sStored.begin(), sStored.end(),
                                     [](unsigned char b, wchar_t c) { return b == static_cast<unsigned char>(c); });
    EXPECT_EQ(itFound, bytes.end()) << "the text is stored as UTF-16, never as bytes";

    ProjectKernel copy;
    PrefixHyperlinks copyLinks;
    copy.Objects()->GetManager<CKJTaskManager>()->SetHyperlinkSaveLoadParser(&copyLinks);
    ASSERT_TRUE(copy.Load(bytes));
    auto* pTasks = copy.Objects()->GetManager<CKJTaskManager>();
    // The page's root task is made before A, so A is the last entry of the list.
    CKJTask* pCopy = pTasks->GetTaskAt(pTasks->GetTaskCount() - 1);
    EXPECT_EQ(pCopy->GetHyperlink(), L"http://example.org\r1\r0\r\n");
    EXPECT_EQ(pCopy->GetHyperlinkToTaskID(), 7);

    // Without a list the text is stored as it stands.
    ProjectKernel plain;
    ASSERT_TRUE(plain.Load(bytes));
    auto* pPlainTasks = plain.Objects()->GetManager<CKJTaskManager>();
    EXPECT_EQ(pPlainTasks->GetTaskAt(pPlainTasks->GetTaskCount() - 1)->GetHyperlink(),
              L"saved:http://example.org\r1\r0\r\n");
    // The list is local to this test while the fixture's kernel lives on, so the manager must let
    // go of the pointer before it dangles.
    Tasks()->SetHyperlinkSaveLoadParser(nullptr);
}

TEST_F(TaskInTree, NewTaskTakesItsPlaceAndDefaults)
{
    CKJProject* pPage = NewPage();
    CKJTask* pRoot = RootTask(pPage);
    EXPECT_EQ(pRoot->GetName(), L"Project");
    EXPECT_TRUE(pRoot->IsRoot());
    EXPECT_EQ(pRoot->AsProjectIn(), pPage);
    CKJTask* pA = NewTask(pRoot, L"A");
    CKJTask* pB = NewTask(pRoot, L"B");
    // A position past the end, here 99, and -1 both append, which is why C and D land behind B in
    // the order they were made.
    CKJTask* pC = NewTask(pRoot, L"C", 99);
    CKJTask* pD = NewTask(pRoot, L"D", -1);
    EXPECT_EQ(Shape(Root(pPage)), L"A,B,C,D");
    EXPECT_NEAR(pA->GetBaseDuration(), 1.0 / 3.0, 1e-9);
    // The page's start moved to the first working moment, finish on the calendar.
    EXPECT_DOUBLE_EQ(pA->GetStartDate(), m_kernel.Workspace()->GetNextForwardRestTime(pPage->GetStartDate()));
    EXPECT_NEAR(pA->GetDuration(), 1.0 / 3.0, 1e-9);
    EXPECT_EQ(SKJTaskSchedule().m_dESEFSlack, -1.0) << "no slack worked out yet";
    // A new schedule starts at -1, so 0 can only come from a calculation. Four equally long tasks
    // side by side each determine the finish, so none has slack and A is critical.
    EXPECT_EQ(pA->GetESEFSlack(), 0.0) << "the critical path ran at the end of the flush: four parallel equals";
    EXPECT_TRUE(pA->GetIsCriticalPath());
    (void)pB;
    (void)pC;
    (void)pD;

    // A is made a milestone first so that the next step can show what a child does to it: it
    // becomes a phase, loses the milestone mark and sends event 0x10421 once.
    m_kernel.Edit([&] { pA->SetMilestone(true); });
    EXPECT_TRUE(pA->IsMilstone());
    m_kernel.Events().Clear();
    CKJTask* pA1 = NewTask(pA, L"A1");
    EXPECT_TRUE(pA->IsPhase());
    EXPECT_FALSE(pA->IsMilstone());
    EXPECT_EQ(TreeCodes({0x10421}).size(), 1U);
    EXPECT_EQ(pA->GetSubTaskIn(0), pA1);
}

// A schedule run reads every task; those reads must not make every task
// part of the undo step to be compared at its end.
TEST_F(TaskInTree, ReadingATaskLeavesItOutOfTheUndoStep)
{
    CKJTask* pRoot = RootTask(NewPage());
    CKJTask* pA = NewTask(pRoot, L"A");
    CKJTask* pA1 = NewTask(pA, L"A1");
    // The edits that built the tree are closed, so the count starts at zero and whatever is
    // touched later comes from the reads in the loop.
    ASSERT_EQ(m_kernel.Undo().GetTouchedCount(), 0U);
    for (CKJTask* pTask : {pRoot, pA, pA1}) {
        (void)pTask->GetName();
        (void)pTask->GetStartDate();
        (void)pTask->GetEarlyStart();
        (void)pTask->GetLateFinish();
        (void)pTask->GetIsCriticalPath();
        (void)pTask->GetTaskType();
        (void)pTask->GetSubTaskCount();
        (void)pTask->GetTreeItemMasterIn()->GetLevel();
        // A phase's calculation finds its subtasks through their items.
        (void)pTask->GetTreeItemMasterIn()->AsTaskIn();
        (void)pTask->GetTreeItemMasterIn()->IsProject();
        EXPECT_FALSE(pTask->IsTouched());
        EXPECT_FALSE(pTask->GetTreeItemMasterIn()->IsTouched());
    }
    EXPECT_EQ(m_kernel.Undo().GetTouchedCount(), 0U);
    std::size_t const nSteps = m_kernel.Undo().GetUndoCount();
    // A real change still makes exactly one undo step, and undoing it restores the old name, so
    // leaving reads out does not lose writes.
    m_kernel.Edit([&] { pA1->SetName(L"B1"); });
    EXPECT_EQ(m_kernel.Undo().GetUndoCount(), nSteps + 1);
    EXPECT_TRUE(m_kernel.Undo().Undo());
    EXPECT_EQ(pA1->GetName(), L"A1");
}

TEST_F(TaskInTree, RecalcValueFollowsTheLastTwoBases)
{
    CKJTask* pTask = NewTask(RootTask(NewPage()), L"A");
    struct Case {
        EKJTaskRecalcBase b1, b2, expected;
    };
    // The result is the one of start, finish and duration that neither base names. When both bases
    // are the start, two values remain and the finish is chosen.
    for (Case const c : {Case{trtStart, trtFinish, trtDuration}, Case{trtStart, trtStart, trtFinish},
                         Case{trtFinish, trtStart, trtDuration}, Case{trtFinish, trtDuration, trtStart},
                         Case{trtDuration, trtFinish, trtStart}, Case{trtDuration, trtStart, trtFinish}}) {
        m_kernel.Edit([&] {
            // The bases are written straight into the task's data inside an edit, which allows
            // pairs to be set up directly instead of through a sequence of changes.
            pTask->Data()->m_ePrevBase1 = c.b1;
            pTask->Data()->m_ePrevBase2 = c.b2;
        });
        EXPECT_EQ(GetTaskRecalcValue(pTask), c.expected);
    }
}

TEST_F(TaskInTree, ProjectsKeepPageOrderAndTheirEvents)
{
    CKJProject* pA = NewPage();
    CKJProject* pB = NewPage();
    CKJProject* pC = NewPage();
    EXPECT_EQ(Projects()->GetProjectsCount(), 3);
    std::vector<IKJProject*> aReverse;
    for (auto it = Projects()->CreateRIterator(); !it.IsEnd(); ++it)
        aReverse.push_back(*it);
    EXPECT_EQ(aReverse, (std::vector<IKJProject*>{pC, pB, pA}));

    m_kernel.Edit([&] { Projects()->Swap(pA, pC); });
    EXPECT_EQ(Projects()->GetProjectByIndex(0), pC);
    // Undoing the swap must restore the page order, since the later steps count on A being the
    // first page.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(Projects()->GetProjectByIndex(0), pA);

    m_kernel.Events().Clear();
    // A shift of 0.0000005 is taken as no change and sends nothing, while 0.00001 sends one event,
    // so the comparison of dates has a tolerance between the two.
    pA->SetStartDate(pA->GetStartDate() + 0.0000005);
    EXPECT_TRUE(m_kernel.Events().Codes().empty());
    pA->SetStartDate(pA->GetStartDate() + 0.00001);
    EXPECT_EQ(m_kernel.Events().Codes(), (std::vector<QKLong>{0x10604}));

    m_kernel.Events().Clear();
    pA->SetProjectName(L"Plan");
    EXPECT_EQ(pA->GetProjectName(), L"Plan");
    // The codes are compared as a sequence: renaming a page sends both events, once each and in
    // this order.
    EXPECT_EQ(m_kernel.Events().Codes(), (std::vector<QKLong>{0x10409, 0x10606}));

    m_kernel.Events().Clear();
    m_kernel.Edit([&] { Projects()->DeleteProject(0); });
    EXPECT_EQ(Projects()->GetProjectsCount(), 2);
    EXPECT_EQ(Projects()->GetProjectByIndex(0), pB);
    // The deleted page is no longer in the list, and its index comes back as 2, the number of
    // pages left. Asking for the page at that index gives null.
    EXPECT_EQ(Projects()->GetIndex(pA), 2);
    EXPECT_EQ(TreeCodes({0x10602}).size(), 1U);
    EXPECT_EQ(Projects()->GetProjectByIndex(2), nullptr);
}

}  // namespace
}  // namespace kernel_test

namespace kernel_test {
namespace {

TEST_F(TaskInTree, TaskIteratorsWalkTheEntryOrderBothWays)
{
    // Without a page there is no task, and both directions must start at their end rather than on
    // an invalid entry.
    EXPECT_TRUE(Tasks()->CreateIterator(false).IsEnd());
    EXPECT_TRUE(Tasks()->CreateRIterator(true).IsEnd());
    CKJTask* pRoot = RootTask(NewPage());
    CKJTask* pA = NewTask(pRoot, L"A");
    CKJTask* pA1 = NewTask(pA, L"A1");
    // Both settings give the same walk, the phase A and the page's root task included, so the flag
    // does not filter these entries.
    for (bool bTaskOnly : {false, true}) {
        std::vector<IKJTask*> aForward;
        for (auto it = Tasks()->CreateIterator(bTaskOnly); !it.IsEnd(); ++it)
            aForward.push_back(*it);
        EXPECT_EQ(aForward, (std::vector<IKJTask*>{pRoot, pA, pA1}));
        std::vector<CKJTask*> aBackward;
        for (auto it = Tasks()->CreateRIteratorIn(bTaskOnly); !it.IsEnd(); ++it)
            aBackward.push_back(*it);
        EXPECT_EQ(aBackward, (std::vector<CKJTask*>{pA1, pA, pRoot}));
    }
}

TEST_F(TaskInTree, RootItemAndMasterLinks)
{
    CKJProject* pPage = NewPage();
    CKJTreeItem* pRoot = Root(pPage);
    EXPECT_TRUE(pRoot->IsRoot());
    // The root stands at level -1, which puts the items directly below it at level 0. It also
    // holds position 0, so numbering of the other items starts at 1.
    EXPECT_EQ(pRoot->GetLevel(), -1);
    EXPECT_EQ(pRoot->GetTreePos(), 0);
    EXPECT_TRUE(pRoot->IsProject());
    EXPECT_TRUE(pRoot->IsTask());
    EXPECT_EQ(pRoot->GetSubTreeItemIn(-1), nullptr);
    EXPECT_EQ(pRoot->GetSubTreeItemIn(0), nullptr);
    // The walk leaves out the root itself, so a page with nothing below its root is at its end at
    // once.
    EXPECT_TRUE(pPage->GetTreeItemManagerIn()->CreateIterator(nullptr, true).IsEnd());

    CKJTask* pA = NewTask(RootTask(pPage), L"A");
    CKJTask* pB = NewTask(RootTask(pPage), L"B");
    CKJTask* pC = NewTask(RootTask(pPage), L"C");
    CKJTreeItem* pItemA = pA->GetTreeItemMasterIn();
    CKJTreeItem* pItemB = pB->GetTreeItemMasterIn();
    CKJTreeItem* pItemC = pC->GetTreeItemMasterIn();
    m_kernel.Edit([&] {
        pItemB->SetMasterTreeItem(pItemA);
        // A slave as master means its master; asking twice lists it once.
        pItemC->SetMasterTreeItem(pItemB);
        pItemC->SetMasterTreeItem(pItemB);
    });
    // C asked for B, but B is a slave of A, so C is tied to A directly. Slaves therefore point to
    // a true master and chains do not form; A lists B and C once each, which makes 2.
    EXPECT_EQ(pItemC->GetMasterTreeItemIn(), pItemA);
    EXPECT_EQ(pItemA->GetSlaveTreeItemCount(), 2);
    EXPECT_EQ(pItemC->GetTreeItemObject(), pA);
    EXPECT_FALSE(pItemA->IsProject());
    // The cast picks the interface type for the argument. An item counts the root among its
    // parents but not itself.
    EXPECT_TRUE(pItemA->IsParent(static_cast<IKJTreeItem*>(pRoot)));
    EXPECT_FALSE(pItemA->IsParent(static_cast<IKJTreeItem*>(pItemA)));
}

}  // namespace
}  // namespace kernel_test
