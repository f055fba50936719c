/*
 * Checks the life of resources in the kernel: creation, setters, the calendars tied to them,
 * deletion with undo and redo, and the ways through an archive, by load, copy and paste. The
 * fixture tests act on one kernel and then compare the posted event codes and the object state, so
 * they clear the recorded events just before the step they measure. The archive tests build byte
 * streams, by hand or from a real copy, and feed them to a second kernel. Costs that are not
 * finite are tried through the setters and through both kinds of stream.
 */
#include "ResourceFixture.h"
#include "KernelTestValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace kernel_test;

namespace {

// Codes of one kind share everything above the low byte: shifted right by 8 they give 0x101 for
// resources and 0x105 for calendars. The deletion test uses the same shift to recognise a kind
// without listing its codes.
constexpr QKLong kResAdd = 0x10101, kResDel = 0x10102, kResUpdate = 0x10103, kResStdCost = 0x10104,
                 kResType = 0x10105, kResAccrual = 0x10106;
constexpr QKLong kCalAdd = 0x10501, kCalDel = 0x10502, kCalUpdate = 0x10503;

class Resources : public ::testing::Test {
protected:
    ResourceKernel m_kernel;
    CKJResourceManager* Manager() { return m_kernel.Resources(); }
    std::vector<QKLong> Codes() { return m_kernel.Events().Codes(); }
    std::vector<IKJResource*> List(bool bReverse = false)
    {
        std::vector<IKJResource*> resources;
        for (auto it = bReverse ? Manager()->CreateRIterator() : Manager()->CreateIterator(); !it.IsEnd(); ++it)
            resources.push_back(*it);
        return resources;
    }
    // Tests take this count before they act and compare against it, so they do not depend on how
    // many calendars a new kernel holds.
    int CalendarCount() { return m_kernel.Calendars()->GetCalendarCount(); }
};

TEST_F(Resources, NewResourceIsNamedByTheKernelAndGetsACalendarOnlyWhenAsked)
{
    auto* pMaterial = static_cast<CKJResource*>(Manager()->NewResource(eVJResTypeMaterial, false));
    ASSERT_NE(pMaterial, nullptr);
    // Without a calendar, creation posts the add event and nothing else.
    EXPECT_EQ(Codes(), std::vector<QKLong>{kResAdd});
    EXPECT_EQ(pMaterial->GetName(), L"Resource");
    EXPECT_EQ(pMaterial->GetType(), eVJResTypeMaterial);
    EXPECT_EQ(pMaterial->GetNote(), L"");
    EXPECT_EQ(pMaterial->GetGroup(), L"");
    EXPECT_EQ(pMaterial->GetEMail(), L"");
    EXPECT_EQ(pMaterial->GetStdCost(), 0.0);
    EXPECT_EQ(pMaterial->GetStdCostTimeUnit(), eVJStdTimeDay);
    EXPECT_EQ(pMaterial->GetCostAccrual(), eKJResCostAccrualDefault);
    EXPECT_EQ(pMaterial->GetCalendar(), nullptr);
    EXPECT_TRUE(pMaterial->IsKindOf(KJClassID::Resource));
    EXPECT_FALSE(pMaterial->IsKindOf(KJClassID::ResAssignObject));

    m_kernel.Events().Clear();
    m_kernel.Store()->SetPropertyValue(KernelPropertyID::NewResourceName, std::wstring(L"Ana"));
    // Drops whatever setting the property posted, so that the first code checked below belongs to
    // the new worker.
    m_kernel.Events().Clear();
    CKJResource* pWorker = m_kernel.NewWorker(true);
    ASSERT_NE(pWorker->GetCalendarIn(), nullptr);
    // The new calendar takes the resource's name and is based on the workspace calendar.
    EXPECT_EQ(pWorker->GetCalendarIn()->GetName(), L"Ana");
    EXPECT_EQ(pWorker->GetCalendarIn()->GetBaseCalendar(), m_kernel.Workspace());
    // The calendar's own events come between the resource's.
    std::vector<QKLong> const codes = Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), kResAdd);
    EXPECT_EQ(codes.back(), kResUpdate);
    EXPECT_EQ(List(), (std::vector<IKJResource*>{pMaterial, pWorker}));
    EXPECT_EQ(pMaterial->GetIndex(), 0);
    EXPECT_EQ(pWorker->GetIndex(), 1);
}

TEST_F(Resources, SettersPostTheirEventOnceAndUndoAsOneStepEach)
{
    CKJResource* pRes = m_kernel.NewWorker(true);
    CKJCalendarMS* pCalendar = pRes->GetCalendarIn();
    m_kernel.Events().Clear();
    // Each row has a setter, a check that the value arrived, and the exact codes expected in
    // order. Only the name has two, because the resource's own calendar is renamed first.
    struct Step {
        char const* name;
        std::function<void()> set;
        std::function<bool()> holds;
        std::vector<QKLong> codes;
    } const steps[] = {
        {"name", [&] { pRes->SetName(L"Bea"); }, [&] { return pRes->GetName() == L"Bea"; }, {kCalUpdate, kResUpdate}},
        {"note", [&] { pRes->SetNote(L"n"); }, [&] { return pRes->GetNote() == L"n"; }, {kResUpdate}},
        {"group", [&] { pRes->SetGroup(L"g"); }, [&] { return pRes->GetGroup() == L"g"; }, {kResUpdate}},
        {"e-mail", [&] { pRes->SetEMail(L"b@x"); }, [&] { return pRes->GetEMail() == L"b@x"; }, {kResUpdate}},
        {"type", [&] { pRes->SetType(eVJResTypeMaterial); }, [&] { return pRes->GetType() == eVJResTypeMaterial; },
         {kResType}},
        {"cost", [&] { pRes->SetStdCost(12.5); }, [&] { return pRes->GetStdCost() == 12.5; }, {kResStdCost}},
        {"cost unit", [&] { pRes->SetStdCostTimeUnit(eVJStdTimeHour); },
         [&] { return pRes->GetStdCostTimeUnit() == eVJStdTimeHour; }, {kResStdCost}},
        {"accrual", [&] { pRes->SetCostAccrual(static_cast<EKJResCostAccrual>(3)); },
         [&] { return pRes->GetCostAccrual() == 3; }, {kResAccrual}},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        m_kernel.Events().Clear();
        step.set();
        EXPECT_TRUE(step.holds());
        EXPECT_EQ(Codes(), step.codes);
        m_kernel.Events().Clear();
        // Setting the value it already has must post nothing.
        step.set();
        EXPECT_TRUE(Codes().empty());
    }
    EXPECT_EQ(pCalendar->GetName(), L"Bea");
    // One undo for each row is enough to get back to the start. If the repeated calls above had
    // recorded steps of their own, these undos would stop halfway and the name would still be Bea.
    for (std::size_t i = 0; i < std::size(steps); ++i)
        ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_EQ(pRes->GetName(), L"Resource");
    EXPECT_EQ(pCalendar->GetName(), L"Resource");
    EXPECT_EQ(pRes->GetType(), eVJResTypeWorker);
    EXPECT_EQ(pRes->GetStdCost(), 0.0);
    EXPECT_EQ(pRes->GetCostAccrual(), eKJResCostAccrualDefault);
}

TEST_F(Resources, SetCalendarNamesTheCalendarAndIgnoresAnotherKernelsCalendar)
{
    CKJResource* pRes = m_kernel.NewWorker();
    // The name is set while there is no calendar, so the calendar can only get it when it is
    // attached.
    pRes->SetName(L"Cleo");
    CKJCalendarMS* pCalendar = m_kernel.Calendars()->NewCalendarIn();
    m_kernel.Events().Clear();
    pRes->SetCalendar(static_cast<IKJCalendarMS*>(pCalendar));
    EXPECT_EQ(pRes->GetCalendar(), pCalendar);
    EXPECT_EQ(pCalendar->GetName(), L"Cleo");
    // The calendar's rename is posted before the resource's own update.
    EXPECT_EQ(Codes(), (std::vector<QKLong>{kCalUpdate, kResUpdate}));

    ResourceKernel other;
    // A calendar that belongs to another kernel is refused without an error, and the old one
    // stays.
    pRes->SetCalendar(static_cast<IKJCalendarMS*>(other.Calendars()->NewCalendarIn()));
    EXPECT_EQ(pRes->GetCalendar(), pCalendar);
}

TEST_F(Resources, DeletingAResourceTakesItsCalendarAndAssignmentsAndUndoBringsThemBack)
{
    // The first resource puts pRes at index 1, so the undo test can tell a return to its old place
    // from a return to the front of the list.
    CKJResource* pFirst = m_kernel.NewWorker(true);
    CKJResource* pRes = m_kernel.NewWorker(true);
    CKJCalendarMS* pCalendar = pRes->GetCalendarIn();
    CKJAssignment* pAssignment = m_kernel.Assign(pRes, 100.0, {{10.0, 10.5, 0.5}});
    int const nCalendars = CalendarCount();
    m_kernel.Events().Clear();

    Manager()->DeleteResource(static_cast<IKJResource*>(pRes));
    // Deleted objects are marked and stay readable, and undo revives the same objects, so the old
    // pointers are used throughout this test.
    EXPECT_TRUE(pRes->IsDelete());
    EXPECT_EQ(pRes->GetIndex(), -1);
    EXPECT_TRUE(pCalendar->IsDelete());
    EXPECT_EQ(CalendarCount(), nCalendars - 1);
    EXPECT_TRUE(pAssignment->IsDelete());
    EXPECT_EQ(m_kernel.Assignments()->GetAssignmentCount(), 0);
    std::vector<QKLong> const codes = Codes();
    ASSERT_GE(codes.size(), 3U);
    // The calendar goes first, then the resource, then its assignment.
    EXPECT_EQ(std::vector<QKLong>(codes.begin(), codes.begin() + 3),
              (std::vector<QKLong>{kCalDel, kResDel, kAssignDel}));
    EXPECT_TRUE(std::all_of(codes.begin() + 3, codes.end(), [](QKLong nCode) { return (nCode >> 8) == 0x104; }))
        << "then only the recalculation of the task that lost its assignment";
    EXPECT_EQ(List(), std::vector<IKJResource*>{pFirst});
    // A resource no longer listed is not deleted twice.
    m_kernel.Events().Clear();
    // Besides posting nothing, this call must not add an undo step, or the undo below would not
    // reach the real deletion.
    Manager()->DeleteResource(pRes);
    EXPECT_TRUE(Codes().empty());

    // A single undo restores the resource, its calendar and its assignment together.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_FALSE(pRes->IsDelete());
    EXPECT_FALSE(pCalendar->IsDelete());
    EXPECT_FALSE(pAssignment->IsDelete());
    EXPECT_EQ(pRes->GetCalendarIn(), pCalendar);
    // It returns to its old place behind the first resource.
    EXPECT_EQ(pRes->GetIndex(), 1);
    EXPECT_EQ(CalendarCount(), nCalendars);
    EXPECT_EQ(m_kernel.Assignments()->GetAssignmentCount(), 1);
    ASSERT_TRUE(m_kernel.Undo().OnRedo());
    EXPECT_TRUE(pRes->IsDelete());
    EXPECT_TRUE(pCalendar->IsDelete());
}

TEST_F(Resources, DeletingACalendarStillInUseRepointsItsResourcesInTheSameUndoStep)
{
    CKJResource* pRes = m_kernel.NewWorker(true);
    CKJResource* pSharing = m_kernel.NewWorker();
    CKJCalendarMS* pCalendar = pRes->GetCalendarIn();
    // The calendar has three users: the worker it was made for, a second worker sharing it, and a
    // calendar based on it. None of them may keep pointing at it once it is deleted.
    CKJCalendarMS* pDerived = m_kernel.Calendars()->NewCalendarIn();
    pDerived->SetBaseCalendar(pCalendar);
    pSharing->SetCalendar(pCalendar);
    // Attaching a calendar normally gives it the resource's name, so the name is kept here to show
    // that falling back to the workspace calendar does not rename it.
    std::wstring const sWorkspaceName = m_kernel.Workspace()->GetName();
    m_kernel.Events().Clear();

    m_kernel.Calendars()->DeleteCalendar(pCalendar);
    EXPECT_EQ(pRes->GetCalendarIn(), m_kernel.Workspace());
    EXPECT_EQ(pSharing->GetCalendarIn(), m_kernel.Workspace());
    EXPECT_EQ(pDerived->GetBaseCalendar(), m_kernel.Workspace());
    // The workspace calendar keeps its own name.
    EXPECT_EQ(m_kernel.Workspace()->GetName(), sWorkspaceName);

    // One undo must revive the calendar and also point all three users back at it.
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    EXPECT_FALSE(pCalendar->IsDelete());
    EXPECT_EQ(pRes->GetCalendarIn(), pCalendar);
    EXPECT_EQ(pSharing->GetCalendarIn(), pCalendar);
    EXPECT_EQ(pDerived->GetBaseCalendar(), pCalendar);
}

// A resource names, and takes along when it goes, only a calendar of its
// own: not the workspace calendar it fell back to, nor one it shares.
TEST_F(Resources, OnlyAResourcesOwnCalendarFollowsItsNameAndGoesWithIt)
{
    CKJResource* pFellBack = m_kernel.NewWorker(true);
    CKJResource* pOwner = m_kernel.NewWorker();
    CKJResource* pSharing = m_kernel.NewWorker();
    // With its own calendar deleted, this worker falls back to the workspace calendar, which it
    // must neither rename nor take along.
    m_kernel.Calendars()->DeleteCalendar(pFellBack->GetCalendarIn());
    ASSERT_EQ(pFellBack->GetCalendarIn(), m_kernel.Workspace());
    CKJCalendarMS* pShared = m_kernel.Calendars()->NewCalendarIn();
    pOwner->SetCalendar(pShared);
    pSharing->SetCalendar(pShared);
    std::wstring const sWorkspaceName = m_kernel.Workspace()->GetName();
    // Read only after both workers are attached, as attaching the first may already have renamed
    // the calendar.
    std::wstring const sSharedName = pShared->GetName();

    pFellBack->SetName(L"Ada");
    // Two workers hold this calendar now, so the name of one must not be written to it.
    pSharing->SetName(L"Bo");
    // Moving to the workspace calendar must not rename that one either, and it leaves pSharing as
    // the only user of the shared calendar.
    pOwner->SetCalendar(m_kernel.Workspace());
    EXPECT_EQ(m_kernel.Workspace()->GetName(), sWorkspaceName);
    EXPECT_EQ(pShared->GetName(), sSharedName);

    pSharing->SetName(L"Cy");
    EXPECT_EQ(pShared->GetName(), L"Cy") << "its own again once nobody shares it";
    Manager()->DeleteResource(pFellBack);
    // Both deleted workers were on the workspace calendar, which has to survive them.
    Manager()->DeleteResource(pOwner);
    EXPECT_FALSE(m_kernel.Workspace()->IsDelete());
    // The last worker is the only user of its calendar, so this deletion takes the calendar too.
    Manager()->DeleteResource(pSharing);
    EXPECT_TRUE(pShared->IsDelete());
}

TEST_F(Resources, IteratorsWalkTheListBothWays)
{
    // With an empty list both directions start at their end.
    EXPECT_TRUE(Manager()->CreateIterator().IsEnd());
    EXPECT_TRUE(Manager()->CreateRIterator().IsEnd());
    IKJResource* a = Manager()->NewResource(eVJResTypeWorker, false);
    // A material sits between two workers to show that the walk does not filter by type.
    IKJResource* b = Manager()->NewResource(eVJResTypeMaterial, false);
    IKJResource* c = Manager()->NewResource(eVJResTypeWorker, false);
    EXPECT_EQ(List(), (std::vector<IKJResource*>{a, b, c}));
    EXPECT_EQ(List(true), (std::vector<IKJResource*>{c, b, a}));
    std::vector<CKJResource*> internal;
    for (auto it = Manager()->CreateIteratorIn(); !it.IsEnd(); ++it)
        internal.push_back(*it);
    EXPECT_EQ(internal.size(), 3u);
}

// --- Archive ---------------------------------------------------------------------------

TEST(ResourceArchive, AllFieldsRoundTripAndLoadedResourcesWithoutCalendarGetOne)
{
    ResourceKernel source;
    CKJResource* pRes = source.NewWorker(true);
    // The last character lies outside the 16-bit range and is written as its two UTF-16 units, so
    // the name survives only if both halves are stored and read.
    pRes->SetName(L"Dora \xD83D\xDE00");
    pRes->SetNote(L"note");
    pRes->SetGroup(L"group");
    pRes->SetEMail(L"d@x");
    pRes->SetStdCost(42.25);
    pRes->SetStdCostTimeUnit(eVJStdTimeWeek);
    pRes->SetCostAccrual(static_cast<EKJResCostAccrual>(2));
    // This one is saved without a calendar, which is the case the load has to fill in.
    CKJResource* pMaterial = static_cast<CKJResource*>(source.Resources()->NewResource(eVJResTypeMaterial, false));

    ResourceKernel target;
    ASSERT_TRUE(target.Load(source.Save()));
    ASSERT_EQ(target.Resources()->GetResourceCount(), 2);
    CKJResource* pRead = target.Resources()->GetResourceAt(0);
    EXPECT_EQ(pRead->GetName(), pRes->GetName());
    EXPECT_EQ(pRead->GetNote(), L"note");
    EXPECT_EQ(pRead->GetGroup(), L"group");
    EXPECT_EQ(pRead->GetEMail(), L"d@x");
    EXPECT_EQ(pRead->GetStdCost(), 42.25);
    EXPECT_EQ(pRead->GetStdCostTimeUnit(), eVJStdTimeWeek);
    EXPECT_EQ(pRead->GetCostAccrual(), 2);
    EXPECT_EQ(pRead->GetType(), eVJResTypeWorker);
    ASSERT_NE(pRead->GetCalendarIn(), nullptr);
    EXPECT_EQ(pRead->GetCalendarIn()->GetName(), pRes->GetName());
    CKJResource* pMaterialRead = target.Resources()->GetResourceAt(1);
    EXPECT_EQ(pMaterialRead->GetType(), eVJResTypeMaterial);
    // The source had no calendar here. Loading made one and named it after the resource.
    ASSERT_NE(pMaterialRead->GetCalendarIn(), nullptr);
    EXPECT_EQ(pMaterialRead->GetCalendarIn()->GetName(), pMaterial->GetName());
}

// UTF-16 text as the archive holds it.
void Text(StreamWriter& writer, std::wstring const& text)
{
    // The length counts bytes and not characters, so L"Eva" is written as 6. Each unit follows
    // with its low byte first, E as 45 00, and there is no terminator.
    writer.Int(static_cast<std::int32_t>(text.size() * 2));
    for (wchar_t unit : text) {
        writer.bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        writer.bytes.push_back(static_cast<unsigned char>((unit >> 8) & 0xFF));
    }
}

// Builds a stream of one resource as the given version wrote it: the version, the number of
// records, then the records. Values are found by position alone, so the order of the calls is the
// format.
Bytes OneResourceStream(int nVersion)
{
    StreamWriter writer;
    writer.Int(nVersion);
    // Data before version 2 kept a list in the manager's record.
    writer.Int(nVersion < 2 ? 2 : 1);
    // The list names 41, the number the resource record below carries, and 99, which no record
    // has. A reader that still followed the list would stumble over the 99.
    if (nVersion < 2)
        writer.Int(KJClassID::ResourceManager).Int(30).Int(2).Int(41).Int(99);
    // The cost is the double. The texts after it are e-mail, name and note, in that order, then
    // the time unit.
    writer.Int(KJClassID::Resource).Int(41).Int(-1).Double(3.5).Int(1).Int(1);
    Text(writer, L"e@x");
    Text(writer, L"Eva");
    Text(writer, L"note");
    writer.Int(eVJStdTimeHour);
    // The group closes the record from version 10 on. For older versions it must be left out and
    // not written as empty text, since their reader does not expect it.
    if (nVersion > 9)
        Text(writer, L"team");
    return writer.bytes;
}

TEST(ResourceArchive, GroupIsReadFromVersionTenOnAndOldListsAreDropped)
{
    // Versions 9 and 10 sit on either side of the change that added the group, and version 1
    // brings in the old list.
    struct {
        int version;
        wchar_t const* group;
    } const cases[] = {{1, L""}, {9, L""}, {10, L"team"}, {11, L"team"}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.version);
        ResourceKernel kernel;
        ASSERT_TRUE(kernel.Load(OneResourceStream(c.version)));
        // Only the resource record yields a resource. That its fields read correctly for version 1
        // also shows that the list before it was skipped at its full length.
        ASSERT_EQ(kernel.Resources()->GetResourceCount(), 1);
        CKJResource* pRes = kernel.Resources()->GetResourceAt(0);
        EXPECT_EQ(pRes->GetName(), L"Eva");
        EXPECT_EQ(pRes->GetEMail(), L"e@x");
        EXPECT_EQ(pRes->GetStdCost(), 3.5);
        EXPECT_EQ(pRes->GetStdCostTimeUnit(), eVJStdTimeHour);
        EXPECT_EQ(pRes->GetGroup(), c.group);
    }
}

// Costs, rates and units that are not finite are refused where they enter:
// from a caller, from a file and from a paste.
std::vector<double> NonFiniteValues()
{
    // NaN is unequal to everything, itself included, and compares false in any range check, so a
    // test for too small or too large would let it through. For the same reason the tests compare
    // fields with the old value and not with the one refused.
    return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity()};
}

TEST(ResourceCosts, NonFiniteCostsRatesAndUnitsAreRefusedByTheSetters)
{
    ResourceKernel kernel;
    CKJResource* pRes = kernel.NewWorker(true);
    CKJAssignment* pAssignment = kernel.Assign(pRes, 1.0, {});
    // The task comes back as an interface pointer, and the cast is checked before the base cost is
    // set through it.
    auto* pTask = dynamic_cast<CKJTask*>(pAssignment->GetTask());
    ASSERT_NE(pTask, nullptr);
    // Known finite values go in first, so a refused setter shows as an unchanged value and not as
    // a zero that might be the default.
    kernel.Edit([&] {
        pRes->SetStdCost(42.0);
        pTask->SetBaseCost(7.0);
        pAssignment->SetUse(0.5);
    });
    for (double const d : NonFiniteValues()) {
        SCOPED_TRACE(d);
        kernel.Events().Clear();
        kernel.Edit([&] {
            pRes->SetStdCost(d);
            pTask->SetBaseCost(d);
            pAssignment->SetUse(d);
        });
        EXPECT_EQ(pRes->GetStdCost(), 42.0);
        EXPECT_EQ(pTask->GetBaseCost(), 7.0);
        EXPECT_EQ(pAssignment->GetUse(), 0.5);
        // A refused value also posts nothing, even at the end of the edit.
        EXPECT_TRUE(kernel.Events().Codes().empty());
    }
}

// The same bytes as OneResourceStream(11), with the cost left open.
Bytes ResourceStreamCosting(double dCost)
{
    StreamWriter writer;
    writer.Int(11).Int(1);
    writer.Int(KJClassID::Resource).Int(41).Int(-1).Double(dCost).Int(1).Int(1);
    Text(writer, L"e@x");
    Text(writer, L"Eva");
    Text(writer, L"note");
    writer.Int(eVJStdTimeHour);
    Text(writer, L"team");
    return writer.bytes;
}

// A worker copied from another document, with its cost put in its place.
Bytes CopiedWorkerCosting(double dCost)
{
    ResourceKernel source;
    CKJResource* pRes = source.NewWorker(true);
    // The cost's place in the copy is found by searching for the bytes of this number. The first
    // match is overwritten, so the number must not turn up in the copy by chance, which rules out
    // common values such as 0 or 1.
    double const dMarker = 1234.5;
    pRes->SetStdCost(dMarker);
    CQKArch copy(nullptr, 0, CQKArch::smStore);
    source.Objects()->Copy(&copy, {static_cast<int>(pRes->GetID())});
    auto const* data = static_cast<unsigned char const*>(copy.GetMemoryFile()->GetBuffer());
    // The bytes are taken out of the archive's memory file, as the archive ends with this
    // function.
    Bytes bytes(data, data + copy.GetLength());
    Bytes const from = StreamWriter().Double(dMarker).bytes;
    Bytes const to = StreamWriter().Double(dCost).bytes;
    auto const at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    // Both doubles have the same size, so nothing after them moves. If the marker is missing, the
    // copy keeps its cost of 1234.5, which the check on 3.5 in the load and paste test would
    // reveal.
    if (at != bytes.end())
        std::copy(to.begin(), to.end(), at);
    return bytes;
}

bool PasteInto(ResourceKernel& target, Bytes bytes)
{
    // The archive reads from the buffer of the bytes parameter, which lives until the function
    // returns.
    CQKArch paste(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    QKPastedIDs pairs;
    bool bPasted = false;
    // The paste runs inside an edit like any other change, and its result is carried out through
    // bPasted.
    target.Edit([&] { bPasted = target.Objects()->Paste(&paste, {}, pairs); });
    return bPasted;
}

TEST(ResourceCosts, AWorkerWhoseCostIsNotFiniteFailsTheLoadAndThePaste)
{
    {
        ResourceKernel loaded;
        // With a finite cost the same two routes must succeed. Otherwise the failures below could
        // come from a malformed stream and would prove nothing about the cost.
        ASSERT_TRUE(loaded.Load(ResourceStreamCosting(3.5))) << "the stream as written";
        ResourceKernel target;
        ASSERT_TRUE(PasteInto(target, CopiedWorkerCosting(3.5)));
        ASSERT_EQ(target.Resources()->GetResourceAt(0)->GetStdCost(), 3.5) << "the cost found in the copy";
    }
    for (double const d : NonFiniteValues()) {
        SCOPED_TRACE(d);
        ResourceKernel loaded;
        EXPECT_FALSE(loaded.Load(ResourceStreamCosting(d)));
        ResourceKernel target;
        EXPECT_FALSE(PasteInto(target, CopiedWorkerCosting(d)));
        // The failed paste must leave no half-read resource in the list.
        EXPECT_EQ(target.Resources()->GetResourceCount(), 0);
    }
}

TEST(ResourceArchive, PreCopyTakesTheResourcesCalendarAlong)
{
    ResourceKernel kernel;
    CKJResource* pRes = kernel.NewWorker(true);
    std::vector<int> ids{static_cast<int>(pRes->GetID())};
    // The list works on the caller's ids through the pointer, so what PreCopy adds shows up in the
    // vector itself.
    CQKPreCopyObjectList<vj_ClassID> list(&ids, kernel.Objects());
    kernel.Resources()->PreCopy(list);
    // The calendar's id is appended after the resource's. Without it a copy of the resource alone
    // would leave its calendar behind.
    EXPECT_EQ(ids, (std::vector<int>{static_cast<int>(pRes->GetID()), static_cast<int>(pRes->GetCalendarIn()->GetID())}));
}

TEST(ResourceArchive, PastedResourcesJoinTheListWithTheirCalendarsAndAreAnnounced)
{
    ResourceKernel source;
    CKJResource* pRes = source.NewWorker(true);
    pRes->SetName(L"Fay");
    CQKArch copy(nullptr, 0, CQKArch::smStore);
    source.Objects()->Copy(&copy, {static_cast<int>(pRes->GetID())});
    auto const* data = static_cast<unsigned char const*>(copy.GetMemoryFile()->GetBuffer());
    Bytes bytes(data, data + copy.GetLength());

    ResourceKernel target;
    target.Events().Clear();
    // The count from before the paste shows below that exactly one calendar came in.
    int const nCalendars = target.Calendars()->GetCalendarCount();
    CQKArch paste(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    QKPastedIDs pairs;
    target.Edit([&] { ASSERT_TRUE(target.Objects()->Paste(&paste, {}, pairs)); });
    ASSERT_EQ(target.Resources()->GetResourceCount(), 1);
    CKJResource* pPasted = target.Resources()->GetResourceAt(0);
    EXPECT_EQ(pPasted->GetName(), L"Fay");
    ASSERT_NE(pPasted->GetCalendarIn(), nullptr);
    EXPECT_EQ(pPasted->GetCalendarIn()->GetName(), L"Fay");
    EXPECT_EQ(target.Calendars()->GetCalendarCount(), nCalendars + 1);
    std::vector<QKLong> const codes = target.Events().Codes();
    // The add event is counted and not compared as a whole list, because the calendar's arrival
    // and the edit may post codes of their own.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kResAdd), 1);
}

TEST_F(Resources, ADeletedCalendarIsNotTakenAndNullClearsTheCalendar)
{
    CKJResource* pRes = m_kernel.NewWorker(true);
    CKJCalendarMS* pOwn = pRes->GetCalendarIn();
    CKJCalendarMS* pGone = m_kernel.Calendars()->NewCalendarIn();
    m_kernel.Calendars()->DeleteCalendar(pGone);
    // The pointer still refers to a calendar marked as deleted. Attaching it is ignored, and the
    // worker keeps the calendar it had.
    pRes->SetCalendar(pGone);
    EXPECT_EQ(pRes->GetCalendarIn(), pOwn);
    // Null is a valid request, unlike the deleted calendar, and detaches the current one. The cast
    // picks between the overloads for the interface and the class.
    pRes->SetCalendar(static_cast<CKJCalendarMS*>(nullptr));
    EXPECT_EQ(pRes->GetCalendar(), nullptr);
}

}  // namespace
