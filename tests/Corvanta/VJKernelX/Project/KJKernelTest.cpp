/*
 * Tests the project kernel as a whole: which managers it registers, the defaults in its property
 * store, and how that store reacts to changes, undo, saving and loading. Properties are addressed
 * by number and hold typed variants, so many checks look at the stored type as well as the value.
 * The helpers build raw byte records, which lets the tests feed the loaders short, old or
 * inconsistent data that a save would not produce. The last tests cover streams of version 9 and
 * below, with their old property record and class numbers.
 */
#include "KernelFixture.h"
#include "KJClassID.h"
#include "KJEventManager.h"
#include "KJKernelClassIDDecoder.h"
#include "KJOldKernelProp.h"
#include "KJProjectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using namespace kernel_test;

namespace {

// The documented registration order of the project kernel's managers.
constexpr vj_ClassID kDocumentedOrder[] = {
    KJClassID::EventManager,      KJClassID::LinkManager,       KJClassID::DependencyManager,
    KJClassID::TaskManager,       KJClassID::ProjectManager,    KJClassID::ResourceManager,
    KJClassID::AssignmentManager, KJClassID::CalendarManagerMS, KJClassID::KernelProperty,
    KJClassID::OldKernelProp,
};

TEST(KJKernel, RegistersItsManagersInTheDocumentedOrder)
{
    auto const managers = KJKernelManagers();
    // The sizes must agree before the loop, which indexes the documented order with the manager
    // list's positions.
    ASSERT_EQ(managers.size(), std::size(kDocumentedOrder));
    for (std::size_t i = 0; i < managers.size(); ++i)
        EXPECT_EQ(managers[i].m_nClassID, kDocumentedOrder[i]) << managers[i].m_szClassName;

    // Each manager is created when it is registered, so object IDs follow
    // the registration order; each answers for its own class only.
    ProjectKernel kernel;
    // Starts below zero so that a first object with ID 0 still counts as greater.
    QKLong nPreviousID = -1;
    for (SKJKernelManagerEntry const& entry : managers) {
        auto* pManager = kernel.Objects()->GetManagerT(entry.m_nClassID);
        // An entry without a creator is listed but gets no manager, so the lookup must give null.
        // It is skipped without touching the previous ID, and the comparison carries on with the
        // next real manager.
        if (entry.m_pfnCreate == nullptr) {
            EXPECT_EQ(pManager, nullptr) << entry.m_szClassName;
            continue;
        }
        auto* pObject = dynamic_cast<CQKObjectT<vj_ClassID>*>(pManager);
        ASSERT_NE(pObject, nullptr) << entry.m_szClassName;
        EXPECT_EQ(pObject->GetClassID(), entry.m_nClassID);
        EXPECT_TRUE(pObject->IsKindOf(entry.m_nClassID));
        EXPECT_GT(pObject->GetID(), nPreviousID) << entry.m_szClassName;
        nPreviousID = pObject->GetID();
    }
    // The workspace calendar came into being with its manager, before the store.
    EXPECT_LT(kernel.Workspace()->GetID(), kernel.Store()->GetID());
}

TEST(KJKernel, StartsWithItsPropertiesAndNothingToUndo)
{
    ProjectKernel kernel;
    CQKKernelProperty* pStore = kernel.Store();
    ASSERT_NE(pStore, nullptr);
    // Looking the store up by its interface has to lead to the same object that the fixture holds.
    EXPECT_EQ(kernel.Objects()->GetManager<IQKKernelProperty>(), pStore);
    EXPECT_EQ(pStore->GetProperty(278)->GetType(), CQKVariant::vtDouble);
    EXPECT_EQ(pStore->GetProperty(278)->AsDouble(), 100.0);
    EXPECT_FALSE(pStore->GetProperty(257)->AsBoolean());
    EXPECT_EQ(pStore->GetProperty(258)->AsInteger(), 8);
    EXPECT_EQ(pStore->GetProperty(259)->AsInteger(), 40);
    EXPECT_EQ(pStore->GetProperty(260)->AsInteger(), 20);
    EXPECT_EQ(std::wstring(pStore->GetProperty(272)->AsText()), L"Task");
    EXPECT_EQ(std::wstring(pStore->GetProperty(274)->AsText()), L"Project");
    EXPECT_EQ(std::wstring(pStore->GetProperty(276)->AsText()), L"Resource");
    // A key that was never set gives null and not an empty variant, so callers have to test the
    // pointer before reading a value.
    EXPECT_EQ(pStore->GetProperty(300), nullptr);
    // Filling in the defaults must leave no undo step, or a user could undo the kernel's own
    // set-up.
    EXPECT_FALSE(kernel.Undo().CanUndo());
    EXPECT_EQ(kernel.Objects()->GetWriteVersion(), 11);
}

TEST(KJKernelProperty, SetPostsCodeOneAndUndoes)
{
    ProjectKernel kernel;
    // No edit is opened around this call, yet it still produces one event and one step that can be
    // undone.
    kernel.Store()->SetPropertyValue(272, std::wstring(L"Step"));
    ASSERT_EQ(kernel.Events().Entries().size(), 1u);
    EXPECT_EQ(kernel.Events().Entries()[0].code, 1);
    EXPECT_EQ(kernel.Events().Entries()[0].property, 272);
    EXPECT_EQ(std::wstring(kernel.Store()->GetProperty(272)->AsText()), L"Step");

    ASSERT_TRUE(kernel.Undo().OnUndo());
    EXPECT_EQ(std::wstring(kernel.Store()->GetProperty(272)->AsText()), L"Task");
    ASSERT_TRUE(kernel.Undo().OnRedo());
    EXPECT_EQ(std::wstring(kernel.Store()->GetProperty(272)->AsText()), L"Step");

    // A key that never held a value is always a change.
    kernel.Events().Clear();
    // The value 0 is chosen on purpose: a store that treated a missing key as zero would see no
    // difference and stay silent.
    kernel.Store()->SetPropertyValue(400, 0);
    EXPECT_EQ(kernel.Events().Codes(), std::vector<QKLong>{1});
}

TEST(KJKernelProperty, SameValueOfTheSameTypeChangesNothing)
{
    ProjectKernel kernel;
    // Taken after construction, so the comparison below counts just the steps added by the four
    // calls.
    std::size_t const nUndo = kernel.Undo().GetUndoCount();
    kernel.Store()->SetPropertyValue(272, std::wstring(L"Task"));
    kernel.Store()->SetPropertyValue(258, 8);
    kernel.Store()->SetPropertyValue(278, 100.0);
    kernel.Store()->SetPropertyValue(257, false);
    EXPECT_TRUE(kernel.Events().Entries().empty());
    EXPECT_EQ(kernel.Undo().GetUndoCount(), nUndo);
}

// A value equal as a number, whatever type it comes in, changes nothing and
// queues no recalculation; one that only a truncating reading would call
// equal, or a text over a number, replaces the stored value.
TEST(KJKernelProperty, EqualNumbersOfAnotherTypeChangeNothing)
{
    struct Case {
        char const* what;
        int key;
        std::function<void(CQKKernelProperty*, int)> set;
        bool changes;
        // The type expected in the store after the call. It shows whether the old variant was kept
        // or replaced, which the value alone cannot tell for 8 and 8.0.
        CQKVariant::EQKVariantType storedType;
    };
    // The cases share one store and depend on their order. 8.0 equals the stored 8, which stays an
    // integer. 8.5 would be cut to 8 by an integer reading but must replace it. The fourth case
    // then meets that 8.5 and has to put the integer 8 back.
    std::vector<Case> const aCases = {
        {"8.0 over the integer 8", 258, [](auto* p, int k) { p->SetPropertyValue(k, 8.0); }, false,
         CQKVariant::vtInt},
        {"the integer 0 over false", 257, [](auto* p, int k) { p->SetPropertyValue(k, 0); }, false,
         CQKVariant::vtBool},
        {"8.5 over the integer 8", 258, [](auto* p, int k) { p->SetPropertyValue(k, 8.5); }, true,
         CQKVariant::vtDouble},
        {"8 over 8.5", 258, [](auto* p, int k) { p->SetPropertyValue(k, 8); }, true, CQKVariant::vtInt},
        {"a text over a date", 278, [](auto* p, int k) { p->SetPropertyValue(k, std::wstring(L"100")); }, true,
         CQKVariant::vtText},
    };
    ProjectKernel kernel;
    // A project exists before the cases run, so an empty event list is not merely the result of an
    // empty kernel.
    kernel.Edit([&] { kernel.Objects()->GetManager<CKJProjectManager>()->NewProjectIn(); });
    for (Case const& c : aCases) {
        SCOPED_TRACE(c.what);
        kernel.Events().Clear();
        std::size_t const nUndo = kernel.Undo().GetUndoCount();
        kernel.Edit([&] { c.set(kernel.Store(), c.key); });
        // Nothing at all is announced, so no task is recalculated either.
        EXPECT_EQ(kernel.Events().Codes().empty(), !c.changes);
        EXPECT_EQ(kernel.Undo().GetUndoCount() > nUndo, c.changes);
        EXPECT_EQ(kernel.Store()->GetProperty(c.key)->GetType(), c.storedType);
    }
}

TEST(KJKernelProperty, WorkTimeSizesArePositiveNumbers)
{
    ProjectKernel kernel;
    // Fractions are allowed, and the double takes the place of the integer default.
    kernel.Store()->SetPropertyValue(258, 7.5);
    EXPECT_EQ(kernel.Store()->GetProperty(258)->AsDouble(), 7.5);

    struct {
        int key;
        CQKVariant value;
    } refused[] = {{258, {}}, {259, {}}, {260, {}}, {258, {}}, {259, {}}};
    refused[0].value.SetValue(0);
    refused[1].value.SetValue(-40.0);
    // NaN makes every ordered comparison false, so a check that merely refused values of zero or
    // less would let it through.
    refused[2].value.SetValue(std::nan(""));
    refused[3].value.SetValue(L"8");
    refused[4].value.SetValue(true);
    for (auto const& r : refused)
        EXPECT_FALSE(CQKKernelProperty::IsAcceptable(r.key, r.value)) << r.key;

    kernel.Events().Clear();
    // Refusal is silent: no event is posted and the value in force stays. For 258 that is the 7.5
    // set above and not the default of 8.
    kernel.Store()->SetPropertyValue(258, 0);
    kernel.Store()->SetPropertyValue(259, -1.0);
    kernel.Store()->SetPropertyValue(260, std::wstring(L"twenty"));
    EXPECT_TRUE(kernel.Events().Entries().empty());
    EXPECT_EQ(kernel.Store()->GetProperty(258)->AsDouble(), 7.5);
    EXPECT_EQ(kernel.Store()->GetProperty(259)->AsInteger(), 40);
    EXPECT_EQ(kernel.Store()->GetProperty(260)->AsInteger(), 20);
}

// The store's record alone: count, then key and variant per entry.
Bytes StoreRecord(std::initializer_list<std::pair<int, CQKVariant>> entries)
{
    // Without a buffer to start from, the archive writes to memory of its own.
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    archive << static_cast<QKLong>(entries.size());
    for (auto const& [key, value] : entries) {
        archive << static_cast<QKLong>(key);
        // The list's entries are const, so a copy is what gets serialized.
        CQKVariant copy(value);
        copy.Serialize(archive);
    }
    auto const* data = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
    // The bytes are copied out while the archive, and with it the buffer, is still alive.
    return Bytes(data, data + archive.GetLength());
}

TEST(KJKernelProperty, StoreRoundTripsAndKeepsWhatAStreamDoesNotHold)
{
    ProjectKernel source;
    // The accented letter shows that text survives the trip beyond plain ASCII.
    source.Store()->SetPropertyValue(272, std::wstring(L"Étape"));
    source.Store()->SetPropertyValue(258, 7.5);
    source.Store()->SetPropertyValue(290, true);

    ProjectKernel target;
    ASSERT_TRUE(target.Load(source.Save()));
    EXPECT_EQ(std::wstring(target.Store()->GetProperty(272)->AsText()), L"Étape");
    EXPECT_EQ(target.Store()->GetProperty(258)->AsDouble(), 7.5);
    EXPECT_TRUE(target.Store()->GetProperty(290)->AsBoolean());
    EXPECT_EQ(target.Store()->GetProperty(278)->AsDouble(), 100.0);

    // Directly on the record: nothing read keeps every value; one key
    // changes only that key; a size that is not positive is not taken.
    CQKVariant name, zero;
    name.SetValue(L"Job");
    zero.SetValue(0);
    // Each case starts from what the one before left behind. The second sets the name to Job, and
    // the third still expects Job because its record holds nothing but the refused zero for 258.
    struct {
        Bytes bytes;
        std::wstring name;
        double hours;
    } const cases[] = {
        {StoreRecord({}), L"Étape", 7.5},
        {StoreRecord({{272, name}}), L"Job", 7.5},
        {StoreRecord({{258, zero}}), L"Job", 7.5},
    };
    for (auto const& c : cases) {
        Bytes bytes = c.bytes;
        CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
        target.Edit([&] { target.Store()->Serialize(&archive); });
        // A refused size is skipped and is no read error, so the rest of a record stays readable.
        EXPECT_FALSE(archive.HasError());
        EXPECT_EQ(std::wstring(target.Store()->GetProperty(272)->AsText()), c.name);
        EXPECT_EQ(target.Store()->GetProperty(258)->AsDouble(), c.hours);
        EXPECT_EQ(target.Store()->GetProperty(278)->AsDouble(), 100.0);
    }

    // A count that the bytes cannot hold fails the read.
    Bytes lying = StreamWriter().Int(1000).Int(272).bytes;
    CQKArch archive(lying.data(), static_cast<QKULong>(lying.size()), CQKArch::smLoad);
    target.Edit([&] { target.Store()->Serialize(&archive); });
    EXPECT_TRUE(archive.HasError());
}

// A kernel stream of the given version holding one old property record.
Bytes OldKernelStream(int nVersion, bool bFlag, double dWeek, double dMonth, double dDay)
{
    // The sizes are written in the order week, month, day, while their property keys run day 258,
    // week 259, month 260. Mixing up the two orders would still load, but with the values
    // exchanged.
    return StreamWriter()
        .Int(nVersion)
        .Int(1)
        .Int(KJClassID::OldKernelProp)
        .Int(0)
        .Bool(bFlag)
        .Double(dWeek)
        .Double(dMonth)
        .Double(dDay)
        .bytes;
}

TEST(KJOldKernelProp, ReadsTheOldRecordOfVersionNineAndBelow)
{
    ProjectKernel kernel;
    ASSERT_TRUE(kernel.Load(OldKernelStream(9, true, 37.5, 21.0, 7.5)));
    CQKKernelProperty* pStore = kernel.Store();
    EXPECT_TRUE(pStore->GetProperty(257)->AsBoolean());
    // The old record brings doubles, so the type changes from the integer default along with the
    // value.
    EXPECT_EQ(pStore->GetProperty(259)->GetType(), CQKVariant::vtDouble);
    EXPECT_EQ(pStore->GetProperty(259)->AsDouble(), 37.5);
    EXPECT_EQ(pStore->GetProperty(260)->AsDouble(), 21.0);
    EXPECT_EQ(pStore->GetProperty(258)->AsDouble(), 7.5);
    // 7.5 hours are 0.3125 of a calendar day and make exactly one working day of 7.5 hours. With
    // the default of 8 hours the result would be 0.9375, so this shows that the calendar uses the
    // loaded size.
    EXPECT_DOUBLE_EQ(kernel.Calendars()->TimePeriod2TimePeriodByMod(7.5 / 24, eVJStdTimeDay), 1.0);

    // A zero size in an old record keeps the current one.
    ProjectKernel zero;
    ASSERT_TRUE(zero.Load(OldKernelStream(5, false, 0.0, 20.0, 8.0)));
    EXPECT_EQ(zero.Store()->GetProperty(259)->AsInteger(), 40);

    // Version 10 data has no such record: nothing is read.
    ProjectKernel current;
    Bytes stream = OldKernelStream(10, true, 37.5, 21.0, 7.5);
    // Cuts off the record's body, one byte for the flag and three doubles of eight bytes, leaving
    // a stream that ends where version 10 expects it to.
    stream.resize(stream.size() - 25);
    ASSERT_TRUE(current.Load(stream));
    EXPECT_FALSE(current.Store()->GetProperty(257)->AsBoolean());
    // The type tells the untouched integer default from a value read out of an old record.
    EXPECT_EQ(current.Store()->GetProperty(259)->GetType(), CQKVariant::vtInt);

    // The reader itself is never written.
    Bytes saved = current.Save();
    // The number 0x1025 with its low byte first; the decoder test below pairs it with old class
    // 22.
    const unsigned char readerClass[] = {0x25, 0x10, 0x00, 0x00};
    EXPECT_EQ(std::search(saved.begin(), saved.end(), std::begin(readerClass), std::end(readerClass)),
              saved.end());
}

TEST(KJKernelClassIDDecoder, MapsOldClassNumbers)
{
    CKJKernelClassIDDecoder decoder;
    // Old numbers without a successor give -1, as do negative ones and a new number such as 0x1016
    // turning up in version 9 data. Zero stays zero.
    struct {
        int old;
        int now;
    } const table[] = {{0, 0},       {1, -1},      {2, 0x1010},  {3, -1},      {4, 0x1012},  {5, 0x1013},
                       {6, 0x1005},  {7, 0x1006},  {8, 0x1003},  {9, 0x1014},  {10, 0x1011}, {11, 0x1004},
                       {12, 0x1001}, {13, 0x1002}, {14, 0x1015}, {15, 0x1018}, {16, -1},     {17, 0x1007},
                       {18, 0x1008}, {19, 0x1009}, {20, 0x1016}, {21, 0x1017}, {22, 0x1025}, {23, 0x1021},
                       {24, -1},     {-5, -1},     {0x1016, -1}};
    for (auto const& row : table)
        EXPECT_EQ(decoder.DecodeClassID(static_cast<vj_ClassID>(row.old), 9), row.now) << row.old;
    // The version decides, not the number: 20 becomes 0x1016 in version 9 data but passes
    // unchanged in version 10.
    EXPECT_EQ(decoder.DecodeClassID(static_cast<vj_ClassID>(20), 10), 20);
    // From version 10 on, 2 is the kernel property store, not a resource.
    EXPECT_EQ(decoder.DecodeClassID(static_cast<vj_ClassID>(2), 10), 2);
    EXPECT_EQ(decoder.DecodeClassID(KJClassID::CalendarMS, 11), KJClassID::CalendarMS);
}

}  // namespace
