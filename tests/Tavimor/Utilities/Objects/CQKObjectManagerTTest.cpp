#include "CQKObjectManager_RTTITyped.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "ArchiveBytes.h"
#include "StandInKernel.h"

using namespace standin;
using namespace archive_bytes;

namespace {

Bytes Save(Kernel& kernel)
{
    return StoreBytes([&kernel](CQKArch* archive) { EXPECT_TRUE(kernel.objects.Serialize(archive)); });
}

std::vector<int> IDsOf(Kernel const& kernel)
{
    std::vector<int> ids;
    kernel.objects.ForEachObject([&ids](CQKObjectT<vj_ClassID>* object) { ids.push_back(object->GetID()); });
    return ids;
}

// A source system whose objects have IDs with gaps, so that a read into a
// fresh system renumbers them: managers 0 and 1, tasks at 3, 5 and 6, a
// link at 7 (IDs 2 and 4 were used by objects destroyed since).
struct Source {
    Kernel kernel;
    Task* root = nullptr;
    Task* childA = nullptr;
    Task* childB = nullptr;
    Link* link = nullptr;

    Source()
    {
        delete kernel.NewTask(-1);  // ID 2
        root = kernel.NewTask(100);  // 3
        delete kernel.NewTask(-1);  // 4
        childA = kernel.NewTask(101);  // 5
        childB = kernel.NewTask(102);  // 6
        link = kernel.NewLink(childA, childB);  // 7
        childA->parent = root;
        childB->parent = root;
        root->children = {childA, childB};
        root->owner = kernel.Tasks();
        TaskManager* tasks = kernel.Tasks();
        tasks->favourites = {childB, root};
        tasks->taskToLink[childA] = link;
        tasks->taskToLinks.emplace(childA, link);
        tasks->taskToLinks.emplace(childA, link);
        tasks->byKey[7] = childB;
    }
};

} // namespace

TEST(CQKObjectManagerT, HandsOutIDsInCreationOrderManagersIncluded)
{
    Kernel kernel;
    Task* first = kernel.NewTask(1);
    Task* second = kernel.NewTask(2);
    EXPECT_EQ(kernel.objects.GetObjectByID(0), kernel.Tasks());
    EXPECT_EQ(first->GetID(), 2);
    EXPECT_EQ(second->GetID(), 3);
    EXPECT_EQ(first->initCount, 1);
    EXPECT_EQ(kernel.objects.GetObjectCount(), 4u);

    // Destroying an object directly takes it out of the registry; its ID is
    // never handed out again.
    delete first;
    EXPECT_EQ(kernel.objects.GetObjectByID(2), nullptr);
    EXPECT_EQ(kernel.NewTask(3)->GetID(), 4);
    EXPECT_EQ((IDsOf(kernel)), (std::vector<int>{0, 1, 3, 4}));
}

// Asked to, new objects take back IDs their earlier selves had, one each in
// the order given, while the ID is free; a read takes none of them.
TEST(CQKObjectManagerT, IDsGivenBackAreTakenInTheirOrderWhileFreeAndNeverByARead)
{
    Kernel kernel;
    delete kernel.NewTask(1);  // 2
    Task* kept = kernel.NewTask(2);  // 3
    delete kernel.NewTask(3);  // 4
    std::vector<int> const given{4, 3, 9, 2};
    kernel.objects.ReuseIDs(given);
    EXPECT_EQ(kernel.NewTask(4)->GetID(), 4);
    EXPECT_EQ(kernel.NewTask(5)->GetID(), 5) << "3 is taken";
    EXPECT_EQ(kernel.NewTask(6)->GetID(), 6) << "9 was never handed out";
    EXPECT_EQ(kernel.NewTask(7)->GetID(), 2);
    EXPECT_EQ(kernel.NewTask(8)->GetID(), 7) << "the list is used up";
    EXPECT_EQ(kept->GetID(), 3);

    Kernel target;
    delete target.NewTask(1);  // 2
    std::vector<int> const freed{2};
    target.objects.ReuseIDs(freed);
    Source source;
    OwnedLoadArchive archive(Save(source.kernel));
    ASSERT_TRUE(target.objects.Serialize(archive.get()));
    EXPECT_EQ((IDsOf(target)), (std::vector<int>{0, 1, 3, 4, 5, 6})) << "the read's objects take fresh IDs";
    target.objects.ClearReusedIDs();
    EXPECT_EQ(target.NewTask(2)->GetID(), 7);
}

TEST(CQKObjectManagerT, DeletesEveryObjectInAscendingIDOrder)
{
    Journal journal;
    Context context(journal);
    auto objects = std::make_unique<CQKObjectManager_RTTITyped>();
    objects->SetContextT(&context);
    EXPECT_EQ(context.GetObjectManager(), objects.get());
    objects->RegisterManagerT(kTaskManager, &TaskManager::Create);
    objects->CreateObjectByClassID(kTask);
    objects->CreateObjectByClassID(kLink);
    journal.entries.clear();
    objects.reset();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"destroy 0", "destroy 1", "destroy 2"}));
    EXPECT_EQ(context.GetObjectManager(), nullptr);
}

TEST(CQKObjectManagerT, ManagersAreFetchedByClassAndByInterface)
{
    Kernel kernel(false);
    EXPECT_EQ(kernel.objects.GetManager<ITaskManager>(), nullptr);
    EXPECT_TRUE(kernel.objects.RegisterManagerT(kTaskManager, &TaskManager::Create));
    EXPECT_FALSE(kernel.objects.RegisterManagerT(kTaskManager, &TaskManager::Create));
    EXPECT_FALSE(kernel.objects.RegisterManagerT(kTask, &Task::Create));  // the manager offered this factory
    EXPECT_EQ(kernel.journal.Count("init task manager"), 1);

    ITaskManager* tasks = kernel.objects.GetManager<ITaskManager>();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks, dynamic_cast<ITaskManager*>(kernel.Tasks()));
    kernel.NewTask(1);
    EXPECT_EQ(tasks->TaskCount(), 1);
    // A manager that is not of the asked type answers null.
    EXPECT_EQ(kernel.objects.GetManager<LinkManager>(kTaskManager), nullptr);

    // The fallback walk finds a manager by the families it answers for.
    EXPECT_EQ(kernel.objects.GetManagerT(kTaskFamily), nullptr);
    EXPECT_TRUE(kernel.objects.RegisterManagerT(kLinkManager, &LinkManager::Create));
    EXPECT_EQ(kernel.objects.GetManagerT(kTaskFamily), kernel.objects.GetManagerT(kLinkManager));
}

TEST(CQKObjectManagerT, AFactoryThatBuildsNoManagerIsRefused)
{
    Kernel kernel(false);
    EXPECT_FALSE(kernel.objects.RegisterManagerT(kTask, &Task::Create));
    EXPECT_EQ(kernel.objects.GetObjectCount(), 0u);
    EXPECT_EQ(kernel.objects.CreateObjectByClassID(kTask), nullptr);
    EXPECT_EQ(kernel.objects.GetManagerT(kTask), nullptr);
}

TEST(CQKObjectManagerT, SavedStreamStartsWithVersionCountAndRecordsInIDOrder)
{
    Kernel kernel;
    kernel.NewTask(42);
    Bytes const bytes = Save(kernel);
    EXPECT_EQ(IntAt(bytes, 0), 11);  // write version
    EXPECT_EQ(IntAt(bytes, 4), 2);   // task manager and task; the link manager does not serialise
    EXPECT_EQ(IntAt(bytes, 8), kTaskManager);
    EXPECT_EQ(IntAt(bytes, 12), 0);  // its object ID
    // The task manager's four empty containers, then the task's record.
    EXPECT_EQ(IntAt(bytes, 32), kTask);
    EXPECT_EQ(IntAt(bytes, 36), 2);
    EXPECT_EQ(IntAt(bytes, 40), 42);
    EXPECT_EQ(Bytes(bytes.begin() + 32, bytes.begin() + 36), (Bytes{0x05, 0x10, 0x00, 0x00}));
}

TEST(CQKObjectManagerT, LoadIntoAFreshSystemRenumbersAndRebinds)
{
    Source source;
    Bytes const bytes = Save(source.kernel);

    Kernel target;
    target.journal.entries.clear();
    OwnedLoadArchive archive(bytes);
    ASSERT_TRUE(target.objects.Serialize(archive.get()));
    EXPECT_FALSE(archive->HasError());
    EXPECT_EQ(target.objects.GetReadVersion(), 11);
    EXPECT_FALSE(target.objects.IsLoading());

    // New IDs follow the managers, in the order of the old IDs.
    EXPECT_EQ((IDsOf(target)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    Task* root = target.Get<Task>(2);
    Task* childA = target.Get<Task>(3);
    Task* childB = target.Get<Task>(4);
    Link* link = target.Get<Link>(5);
    ASSERT_TRUE(root && childA && childB && link);
    EXPECT_EQ(root->value, 100);
    EXPECT_EQ(childB->value, 102);

    EXPECT_EQ(childA->parent.Get(), root);
    EXPECT_EQ(childA->parent.GetID(), 2);
    EXPECT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0].Get(), childA);
    EXPECT_EQ(root->children[1].Get(), childB);
    EXPECT_EQ(root->owner.Get(), target.Tasks());  // references to managers stay bound
    EXPECT_TRUE(root->parent.IsEmpty());
    EXPECT_EQ(link->from.Get(), childA);
    EXPECT_EQ(link->to.Get(), childB);

    TaskManager* tasks = target.Tasks();
    ASSERT_EQ(tasks->favourites.size(), 2u);
    EXPECT_EQ(tasks->favourites.begin()->Get(), root);
    EXPECT_EQ(tasks->favourites.rbegin()->Get(), childB);
    ASSERT_EQ(tasks->taskToLink.size(), 1u);
    EXPECT_EQ(tasks->taskToLink.begin()->first.Get(), childA);
    EXPECT_EQ(tasks->taskToLink.begin()->second.Get(), link);
    EXPECT_EQ(tasks->taskToLinks.count(TaskRef(childA)), 2u);
    ASSERT_EQ(tasks->byKey.count(7), 1u);
    EXPECT_EQ(tasks->byKey[7].Get(), childB);

    // IDs kept beside the stream translate until AfterSerialize.
    EXPECT_EQ(target.objects.GetObjectByID(source.childB->GetID(), true), childB);
    EXPECT_EQ(target.objects.CorectConflictID(source.link->GetID()), 5);
    target.objects.AfterSerialize(archive.get());
    EXPECT_EQ(target.objects.GetObjectByID(source.link->GetID(), true), nullptr);

    // One bracket, the managers' hooks once each, AfterLoading after the rebinding.
    EXPECT_EQ(target.journal.entries,
              (std::vector<std::string>{"begin", "link manager before loading", "before loading", "after loading 2", "end"}));
}

TEST(CQKObjectManagerT, LoadIntoAPopulatedSystemAppendsAndReadsSingletonsInPlace)
{
    Source source;
    source.kernel.Tasks()->favourites.clear();
    source.kernel.Tasks()->byKey.clear();
    Bytes const bytes = Save(source.kernel);

    Kernel target;
    Task* existing = target.NewTask(7);
    TaskManager* manager = target.Tasks();
    OwnedLoadArchive archive(bytes);
    ASSERT_TRUE(target.objects.Serialize(archive.get()));
    EXPECT_EQ(target.Tasks(), manager);
    EXPECT_EQ(target.Get<Task>(2), existing);
    EXPECT_EQ((IDsOf(target)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(target.Get<Task>(3)->value, 100);
    EXPECT_EQ(manager->taskToLink.begin()->second.Get(), target.Get<Link>(6));
}

TEST(CQKObjectManagerT, EmptyStreamStillRunsTheBracketAndHooks)
{
    Kernel source(false);
    Bytes const bytes = Save(source);
    EXPECT_EQ(bytes.size(), 8u);

    Kernel target;
    target.journal.entries.clear();
    OwnedLoadArchive archive(bytes);
    EXPECT_TRUE(target.objects.Serialize(archive.get()));
    EXPECT_EQ(target.journal.entries,
              (std::vector<std::string>{"begin", "link manager before loading", "before loading", "after loading 0", "end"}));
}

TEST(CQKObjectManagerT, LogicallyDeletedObjectsAreNotSavedAndNotReferenced)
{
    Source source;
    source.childA->Delete();  // old ID 5
    Bytes const bytes = Save(source.kernel);

    Kernel target;
    target.NewTask(1);  // 2
    target.NewTask(2);  // 3
    OwnedLoadArchive archive(bytes);
    ASSERT_TRUE(target.objects.Serialize(archive.get()));
    // Root, childB and the link follow; childA's record is gone.
    EXPECT_EQ((IDsOf(target)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    Task* root = target.Get<Task>(4);
    Task* childB = target.Get<Task>(5);
    Link* link = target.Get<Link>(6);
    ASSERT_TRUE(root && childB && link);
    EXPECT_EQ(root->value, 100);
    // References to the unsaved object are written as none: otherwise its
    // old ID 5 would meet childB, which has that ID in the new system.
    EXPECT_TRUE(link->from.IsEmpty());
    EXPECT_EQ(link->to.Get(), childB);
    EXPECT_TRUE(root->children[0].IsEmpty());
    EXPECT_EQ(root->children[1].Get(), childB);
}

TEST(CQKObjectManagerT, CopyAndStrictPasteHandBackTheIDTable)
{
    Source source;
    Task* outsider = source.kernel.NewTask(200);  // 8
    source.childB->parent = outsider;
    Bytes const bytes = StoreBytes([&](CQKArch* archive) {
        // childA twice: copied twice. The task manager adds the link from childA.
        source.kernel.objects.Copy(archive, {source.childA->GetID(), source.childB->GetID(), source.childA->GetID(), 99});
    });
    EXPECT_EQ(IntAt(bytes, 4), 4);

    OwnedLoadArchive archive(bytes);
    QKPastedIDs pairs;
    Kernel& kernel = source.kernel;
    ASSERT_TRUE(kernel.objects.Paste(archive.get(), {{0, 42}}, pairs));
    // Old-to-new: the first pair for an old ID wins.
    EXPECT_EQ(pairs, (QKPastedIDs{{5, 9}, {6, 10}, {7, 12}}));
    TaskManager* tasks = kernel.Tasks();
    EXPECT_EQ(tasks->pastedIDs, (std::vector<int>{9, 10, 11, 12}));
    EXPECT_EQ(tasks->pasteParameters, (std::map<int, int>{{0, 42}}));

    Task* pastedA = kernel.Get<Task>(9);
    Task* pastedB = kernel.Get<Task>(10);
    Link* pastedLink = kernel.Get<Link>(12);
    ASSERT_TRUE(pastedA && pastedB && pastedLink && kernel.Get<Task>(11));
    // Strict: only references to pasted objects survive.
    EXPECT_TRUE(pastedA->parent.IsEmpty());
    EXPECT_TRUE(pastedB->parent.IsEmpty());
    EXPECT_EQ(pastedLink->from.Get(), pastedA);
    EXPECT_EQ(pastedLink->to.Get(), pastedB);
    // After the paste the pairs are gone: IDs are taken as they are.
    EXPECT_EQ(kernel.objects.GetObjectByID(5, true), source.childA);
}

TEST(CQKObjectManagerT, ACopyLeavesOutObjectsThatDoNotSerialise)
{
    Source source;
    source.childA->Delete();
    Bytes const bytes = StoreBytes([&](CQKArch* archive) {
        source.kernel.objects.Copy(archive, {source.childA->GetID(), source.childB->GetID()});
    });
    EXPECT_EQ(IntAt(bytes, 4), 2);  // childB and the link added for childA
}

// The copy list answers for every number listed, whether it names an object
// of this system, an ID not handed out yet, or no ID at all, also as the
// list grows after a question and after it was cut back.
TEST(CQKObjectManagerT, ACopyListKnowsTheIDsListedInIt)
{
    Kernel kernel;
    for (int n = 0; n < 200; ++n)
        kernel.NewTask(n);
    int const next = kernel.objects.GetNextID();
    std::vector<int> ids{3, 64, 150, next + 5, -7};
    CQKPreCopyObjectList<vj_ClassID> list(&ids, &kernel.objects);
    struct Case {
        int id;
        bool held;
    };
    Case const listed[] = {{3, true}, {64, true}, {150, true}, {next + 5, true}, {-7, true},
                           {2, false}, {63, false}, {65, false}, {next - 1, false}, {next + 6, false}, {-1, false}};
    for (Case const& c : listed)
        EXPECT_EQ(list.Holds(c.id), c.held) << c.id;

    EXPECT_TRUE(list.AddObject(kernel.Get<Task>(next - 1)));
    ids.push_back(next + 100);
    EXPECT_TRUE(list.Holds(next - 1));
    EXPECT_TRUE(list.Holds(next + 100));

    ids.resize(2);
    EXPECT_TRUE(list.Holds(64));
    EXPECT_FALSE(list.Holds(150));
    EXPECT_FALSE(list.Holds(next + 5));
    EXPECT_FALSE(list.Holds(-7));
}

TEST(CQKObjectManagerT, ADecoderMapsOldClassIDs)
{
    struct Decoder : CQKClassIDDecoderT<vj_ClassID> {
        vj_ClassID DecodeClassID(vj_ClassID classID, int version) override
        {
            seenVersion = version;
            if (classID == vj_ClassID(5))
                return kTask;
            return classID == vj_ClassID(6) ? kTaskManager : vj_NoClass;
        }
        int seenVersion = 0;
    } decoder;

    Kernel source;
    source.objects.SetWriteVersion(9);
    source.NewTask(5);
    Bytes bytes = Save(source);
    auto setInt = [&bytes](std::size_t offset, QKLong value) {
        Bytes raw;
        AppendInt(raw, value);
        std::copy(raw.begin(), raw.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    setInt(8, 6);   // the manager's record, in the old numbering
    setInt(32, 5);  // the task's

    Kernel target;
    target.objects.SetClassIDDecoder(&decoder);
    {
        OwnedLoadArchive archive(bytes);
        ASSERT_TRUE(target.objects.Serialize(archive.get()));
        EXPECT_EQ(decoder.seenVersion, 9);
        ASSERT_NE(target.Get<Task>(2), nullptr);
        EXPECT_EQ(target.Get<Task>(2)->value, 5);
    }
    setInt(32, 3);  // a retired class: the decoder answers -1
    OwnedLoadArchive archive(bytes);
    EXPECT_FALSE(target.objects.Serialize(archive.get()));
    EXPECT_EQ(target.objects.GetLastReadError(), EQKObjectReadError::UnknownClass);
}

// --- Damaged streams --------------------------------------------------------

namespace {

// A stream of a task manager, two tasks and a link, built by hand.
Bytes HandMadeStream(QKLong linkFrom, QKLong linkTo, vj_ClassID secondClass = kTask)
{
    Bytes bytes;
    AppendInt(bytes, 11);
    AppendInt(bytes, 4);
    for (QKLong value : {QKLong(kTaskManager), 0, 0, 0, 0, 0})  // manager with empty containers
        AppendInt(bytes, value);
    for (QKLong value : {QKLong(kTask), 10, 1, -1, 0, -1})  // task 10: value 1, no parent, no children, no owner
        AppendInt(bytes, value);
    for (QKLong value : {QKLong(secondClass), 11, 2, 10, 0, 0})  // task 11: parent 10, owner = manager 0
        AppendInt(bytes, value);
    for (QKLong value : {QKLong(kLink), 12, linkFrom, linkTo})
        AppendInt(bytes, value);
    return bytes;
}

struct FailedLoad {
    Kernel kernel;
    bool result = true;
    EQKArchError archiveError = EQKArchError::None;

    explicit FailedLoad(Bytes bytes)
    {
        kernel.NewTask(7);  // an object from before the read stays
        kernel.journal.entries.clear();
        OwnedLoadArchive archive(std::move(bytes));
        result = kernel.objects.Serialize(archive.get());
        archiveError = archive->GetError();
    }
};

} // namespace

TEST(CQKObjectManagerT, HandMadeStreamLoads)
{
    Kernel kernel;
    OwnedLoadArchive archive(HandMadeStream(10, 11));
    ASSERT_TRUE(kernel.objects.Serialize(archive.get()));
    Task* second = kernel.Get<Task>(3);
    Link* link = kernel.Get<Link>(4);
    ASSERT_TRUE(second && link);
    EXPECT_EQ(second->parent.Get(), kernel.Get<Task>(2));
    EXPECT_EQ(second->owner.Get(), kernel.Tasks());
    EXPECT_EQ(link->to.Get(), second);
}

TEST(CQKObjectManagerT, AnUnknownClassFailsTheLoadAndDiscardsWhatItRead)
{
    FailedLoad load(HandMadeStream(10, 11, kUnknown));
    EXPECT_FALSE(load.result);
    EXPECT_EQ(load.kernel.objects.GetLastReadError(), EQKObjectReadError::UnknownClass);
    EXPECT_EQ(load.archiveError, EQKArchError::UnknownClass);
    // Only what existed before the read is left; the bracket was cancelled.
    EXPECT_EQ((IDsOf(load.kernel)), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(load.kernel.objects.IsLoading());
    EXPECT_FALSE(load.kernel.objects.IsCollecting());
    EXPECT_EQ(load.kernel.journal.Count("destroy 3"), 1);
    EXPECT_EQ(load.kernel.journal.Count("cancel"), 1);
    EXPECT_EQ(load.kernel.journal.Count("end"), 0);
    // The cancel puts the managers back; no after-loading hook runs over a
    // read that failed.
    EXPECT_EQ(load.kernel.journal.Count("after loading 0"), 0);

    // The object manager reads the next stream normally.
    OwnedLoadArchive again(HandMadeStream(10, 11));
    EXPECT_TRUE(load.kernel.objects.Serialize(again.get()));
    EXPECT_EQ(load.kernel.objects.GetObjectCount(), 6u);
}

// Streams that name one object twice.
struct RepeatedRecordCase {
    char const* name;
    Bytes stream;
};

Bytes StreamOf(std::vector<std::vector<QKLong>> const& records)
{
    Bytes bytes;
    AppendInt(bytes, 11);
    AppendInt(bytes, static_cast<QKLong>(records.size()));
    for (auto const& record : records)
        for (QKLong value : record)
            AppendInt(bytes, value);
    return bytes;
}

TEST(CQKObjectManagerT, AStreamThatNamesAnObjectTwiceFails)
{
    // The manager's favourites name task 10: a second manager record would
    // clear the set whose references the first one registered.
    std::vector<QKLong> const manager{QKLong(kTaskManager), 0, 1, 10, 0, 0, 0};
    std::vector<QKLong> const task10{QKLong(kTask), 10, 1, -1, 0, -1};
    std::vector<QKLong> const otherTask10{QKLong(kTask), 10, 2, -1, 0, -1};
    RepeatedRecordCase const cases[] = {
        {"a second record of the singleton manager", StreamOf({manager, task10, manager})},
        {"the manager twice in a row", StreamOf({manager, manager})},
        {"two records with one stream ID", StreamOf({task10, otherTask10})},
    };
    for (RepeatedRecordCase const& c : cases) {
        FailedLoad load(c.stream);
        EXPECT_FALSE(load.result) << c.name;
        EXPECT_EQ(load.kernel.objects.GetLastReadError(), EQKObjectReadError::RepeatedRecord) << c.name;
        EXPECT_EQ((IDsOf(load.kernel)), (std::vector<int>{0, 1, 2})) << c.name;
        EXPECT_TRUE(load.kernel.Tasks()->favourites.empty()) << c.name;
    }
}

TEST(CQKObjectManagerT, AFailedPasteInsideABracketKeepsWhatItDiscardedUntilTheBracketCloses)
{
    Kernel kernel;
    kernel.context.BeginUpdate();
    OwnedLoadArchive archive(HandMadeStream(10, 11, kUnknown));
    QKPastedIDs pairs;
    EXPECT_FALSE(kernel.objects.Paste(archive.get(), {}, pairs));
    // Out of the registry at once, no hook ran, and nothing was freed while
    // the outer bracket (whose cancel puts the records back) is open.
    EXPECT_EQ((IDsOf(kernel)), (std::vector<int>{0, 1}));
    EXPECT_EQ(kernel.journal.Count("after loading 0"), 0);
    EXPECT_EQ(kernel.journal.Count("destroy 2"), 0);
    kernel.context.EndUpdate();

    // The next read frees them first.
    OwnedLoadArchive again(HandMadeStream(10, 11));
    EXPECT_TRUE(kernel.objects.Serialize(again.get()));
    EXPECT_EQ(kernel.journal.Count("destroy 2"), 1);
}

TEST(CQKObjectManagerT, AReferenceToAnObjectOfAnotherKindStaysEmpty)
{
    Kernel kernel;
    // The link's ends name the manager (0) and the link itself (12).
    OwnedLoadArchive archive(HandMadeStream(0, 12));
    ASSERT_TRUE(kernel.objects.Serialize(archive.get()));
    Link* link = kernel.Get<Link>(4);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->from.IsEmpty());
    EXPECT_EQ(link->from.GetID(), -1);
    EXPECT_TRUE(link->to.IsEmpty());
}

TEST(CQKObjectManagerT, CountsBeyondTheRemainingBytesFailTheLoad)
{
    struct Case {
        char const* name;
        std::size_t offset;  // where the count sits in the hand-made stream
        QKLong count;
    };
    Case const cases[] = {
        {"record count", 4, 0x7FFFFFFF},
        {"record count just too large", 4, 14},
        {"vector count in a record", 48, 0x40000000},
        {"set count in the manager", 16, 1000},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = HandMadeStream(10, 11);
        Bytes count;
        AppendInt(count, c.count);
        std::copy(count.begin(), count.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
        FailedLoad load(bytes);
        EXPECT_FALSE(load.result);
        EXPECT_EQ(load.kernel.objects.GetLastReadError(), EQKObjectReadError::CountExceedsData);
        EXPECT_EQ(load.archiveError, EQKArchError::CountTooLarge);
        EXPECT_EQ((IDsOf(load.kernel)), (std::vector<int>{0, 1, 2}));
    }
}

TEST(CQKObjectManagerT, ATruncatedStreamFailsTheLoad)
{
    Bytes const whole = HandMadeStream(10, 11);
    for (std::size_t size : {std::size_t(0), std::size_t(6), std::size_t(40), std::size_t(70)}) {
        SCOPED_TRACE(size);
        FailedLoad load(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
        EXPECT_FALSE(load.result);
        EXPECT_NE(load.kernel.objects.GetLastReadError(), EQKObjectReadError::None);
        EXPECT_EQ((IDsOf(load.kernel)), (std::vector<int>{0, 1, 2}));
    }
}

TEST(CQKObjectManagerT, AnExceptionInsideARecordLeavesNoHalfReadState)
{
    struct Throwing : KernelObject {
        explicit Throwing(CQKContextT<vj_ClassID>* context) : KernelObject(context) {}
        static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context) { return new Throwing(context); }
        vj_ClassID GetClassID() const override { return kUnknown; }
        bool IsKindOf(vj_ClassID) const override { return false; }
        void Serialize(CQKArch* archive) override
        {
            if (!archive->IsStoring())
                throw std::runtime_error("damaged");
        }
    };
    struct ThrowingManager : TaskManager {
        using TaskManager::TaskManager;
        static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context) { return new ThrowingManager(context); }
        void GetObjectCreatePtrList(FactoryMap& factories) override
        {
            TaskManager::GetObjectCreatePtrList(factories);
            factories[kUnknown] = &Throwing::Create;
        }
    };

    Kernel kernel(false);
    kernel.objects.RegisterManagerT(kTaskManager, &ThrowingManager::Create);
    kernel.journal.entries.clear();
    OwnedLoadArchive archive(HandMadeStream(10, 11, kUnknown));
    EXPECT_THROW(kernel.objects.Serialize(archive.get()), std::runtime_error);
    EXPECT_EQ(kernel.objects.GetLastReadError(), EQKObjectReadError::Aborted);
    EXPECT_FALSE(kernel.objects.IsLoading());
    EXPECT_EQ(kernel.objects.GetObjectCount(), 1u);
    EXPECT_EQ(kernel.journal.Count("cancel"), 1);
}

TEST(CQKObjectManagerT, AReadInsideAReadIsRefused)
{
    struct Reentrant : TaskManager {
        using TaskManager::TaskManager;
        static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context) { return new Reentrant(context); }
        void BeforeLoading() override
        {
            OwnedLoadArchive inner(HandMadeStream(10, 11));
            innerResult = GetObjectManager()->Serialize(inner.get());
        }
        bool innerResult = true;
    };
    Kernel kernel(false);
    kernel.objects.RegisterManagerT(kTaskManager, &Reentrant::Create);
    OwnedLoadArchive archive(HandMadeStream(10, 11));
    EXPECT_TRUE(kernel.objects.Serialize(archive.get()));
    EXPECT_FALSE(dynamic_cast<Reentrant*>(kernel.Tasks())->innerResult);
    EXPECT_EQ(kernel.objects.GetObjectCount(), 4u);
}

// A system that keeps stream IDs gives the objects of a load the IDs they
// had in the stream, gaps included, so that writing it again gives the
// stream back; an unwritten object of its own moves out of the way, a
// written one keeps its ID, and an ID far beyond the stream's size is not
// taken.
TEST(CQKObjectManagerT, KeepingStreamIDsGivesTheStreamBackAndBoundsTheRegistry)
{
    Source source;
    Bytes const bytes = Save(source.kernel);

    Kernel same;
    same.objects.SetKeepStreamIDs(true);
    {
        OwnedLoadArchive archive(bytes);
        ASSERT_TRUE(same.objects.Serialize(archive.get()));
    }
    EXPECT_EQ((IDsOf(same)), (std::vector<int>{0, 1, 3, 5, 6, 7}));
    EXPECT_EQ(same.Get<Task>(5)->parent.Get(), same.Get<Task>(3));
    EXPECT_EQ(same.Get<Link>(7)->to.Get(), same.Get<Task>(6));
    EXPECT_EQ(same.Tasks()->byKey[7].Get(), same.Get<Task>(6));
    EXPECT_EQ(Save(same), bytes);
    // A task made after the load gets an ID no object had.
    EXPECT_EQ(same.NewTask(9)->GetID(), 8);

    // IDs 3 and 5 are held: 3 by an object the target no longer writes,
    // 5 by one it does.
    Kernel held;
    held.NewTask(-1);               // 2
    Task* unwritten = held.NewTask(-1);  // 3
    held.NewTask(-1);               // 4
    Task* written = held.NewTask(-1);    // 5
    unwritten->Delete();
    held.objects.SetKeepStreamIDs(true);
    {
        OwnedLoadArchive archive(bytes);
        ASSERT_TRUE(held.objects.Serialize(archive.get()));
    }
    EXPECT_EQ(held.Get<Task>(3)->value, 100);
    EXPECT_EQ(held.Get<Task>(5), written);
    EXPECT_EQ(held.Get<Task>(6)->value, 102);
    EXPECT_NE(unwritten->GetID(), 3);
    EXPECT_EQ(held.objects.GetObjectByID(static_cast<int>(unwritten->GetID())), unwritten);
    Task* childA = dynamic_cast<Task*>(held.objects.GetObjectByID(5, true));
    ASSERT_NE(childA, nullptr);
    EXPECT_EQ(childA->value, 101);
    EXPECT_EQ(childA->parent.Get(), held.Get<Task>(3));
    EXPECT_EQ(held.Get<Link>(7)->from.Get(), childA);

    // A damaged stream naming an ID near the top of the range: that object
    // keeps the ID it was made with.
    Kernel bounded;
    bounded.objects.SetKeepStreamIDs(true);
    Bytes far = HandMadeStream(10, 11);
    // The first task's stream ID, after the version, the count, the
    // manager's six words and the task's class.
    std::size_t const at = 4 * 9;
    far[at] = 0xF0;
    far[at + 1] = 0xFF;
    far[at + 2] = 0xFF;
    far[at + 3] = 0x7F;
    OwnedLoadArchive farArchive(far);
    ASSERT_TRUE(bounded.objects.Serialize(farArchive.get()));
    EXPECT_EQ((IDsOf(bounded)), (std::vector<int>{0, 1, 2, 11, 12}));
}

namespace {

// A task of a hand-made stream: its stream ID and the stream IDs its
// parent and children references hold.
struct TaskRecord {
    QKLong streamID;
    QKLong parent;
    std::vector<QKLong> children;
};

// A stream of the task manager (ID 0) and tasks, each task's value its
// place in the stream.
Bytes TaskStream(std::vector<TaskRecord> const& tasks)
{
    Bytes bytes;
    AppendInt(bytes, 11);
    AppendInt(bytes, static_cast<QKLong>(tasks.size()) + 1);
    for (QKLong value : {QKLong(kTaskManager), 0, 0, 0, 0, 0})
        AppendInt(bytes, value);
    for (std::size_t n = 0; n < tasks.size(); ++n) {
        for (QKLong value : {QKLong(kTask), tasks[n].streamID, QKLong(n), tasks[n].parent,
                             static_cast<QKLong>(tasks[n].children.size())})
            AppendInt(bytes, value);
        for (QKLong child : tasks[n].children)
            AppendInt(bytes, child);
        AppendInt(bytes, -1);  // owner
    }
    return bytes;
}

// Tasks whose parent is the task before them.
Bytes TaskChain(std::vector<QKLong> const& streamIDs)
{
    std::vector<TaskRecord> tasks;
    for (std::size_t n = 0; n < streamIDs.size(); ++n)
        tasks.push_back({streamIDs[n], n == 0 ? -1 : streamIDs[n - 1], {}});
    return TaskStream(tasks);
}

// Stream IDs from first on: the task at place n gets first + n, and each
// task's parent is the one before it.
std::vector<QKLong> Ascending(QKLong first, std::size_t count)
{
    std::vector<QKLong> ids;
    for (std::size_t n = 0; n < count; ++n)
        ids.push_back(first + static_cast<QKLong>(n));
    return ids;
}

std::vector<int> Concatenated(std::vector<int> ids, std::vector<QKLong> const& more)
{
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

struct KeptIDsCase {
    char const* name;
    int before;              // tasks made before the read, from ID 2 on
    bool beforeWritten;      // whether the load leaves them written
    std::vector<QKLong> streamIDs;
    std::vector<int> taskIDs;    // the ID each task of the stream ends with; empty: the read fails
    std::vector<int> beforeIDs;  // the IDs the tasks from before end with
    int nextID;
};

} // namespace

// Objects of a load that keeps stream IDs take them as they are read where
// they can; wherever they end, and whatever the objects from before the
// read, the IDs, the references and the next ID are those the rules of the
// read's end give.
TEST(CQKObjectManagerT, KeepingStreamIDsEndsWithTheSameIDsHoweverTheyAreTaken)
{
    int const huge = 0x7FFFFFF0;
    std::vector<KeptIDsCase> const cases{
        {"no objects from before, IDs ahead of the new ones", 0, false, {3, 5, 6}, {3, 5, 6}, {}, 7},
        {"no objects from before, IDs the new ones", 0, false, {2, 3, 4}, {2, 3, 4}, {}, 5},
        {"unwritten objects below, then IDs behind the new ones", 3, false, {2, 3, 4, 5, 6, 7},
         {2, 3, 4, 5, 6, 7}, {11, 12, 13}, 14},
        {"written objects among the IDs", 2, true, {3, 4, 5, 6}, {8, 4, 5, 6}, {2, 3}, 9},
        {"gaps, behind and ahead", 4, false, {2, 7, 9}, {2, 7, 9}, {10, 3, 4, 5}, 11},
        {"an ID beyond the count between", 1, false, {2, huge, 3}, {2, 4, 3}, {6}, 7},
        {"an ID repeated after one read at its own", 2, false, {4, 2, 4}, {}, {2, 3}, 7},
        {"an ID repeated after one placed as read", 2, false, {4, 2, 5, 5}, {}, {2, 3}, 8},
        // The first task waits for an ID ahead; each task after it takes the
        // ID the waiting one held, which moves on to the new task's.
        {"one waiting ahead while many take IDs behind it", 0, false,
         Concatenated({400}, Ascending(2, 300)), Concatenated({400}, Ascending(2, 300)), {}, 401},
        {"the same, failing at its end", 0, false, Concatenated(Concatenated({400}, Ascending(2, 300)), {150}), {}, {},
         304},
    };
    for (KeptIDsCase const& c : cases) {
        SCOPED_TRACE(c.name);
        Kernel kernel;
        std::vector<Task*> before;
        for (int n = 0; n < c.before; ++n) {
            before.push_back(kernel.NewTask(-1));
            if (!c.beforeWritten)
                before.back()->Delete();
        }
        kernel.objects.SetKeepStreamIDs(true);
        kernel.journal.entries.clear();
        OwnedLoadArchive archive(TaskChain(c.streamIDs));
        bool const read = kernel.objects.Serialize(archive.get());
        kernel.objects.AfterSerialize(archive.get());

        ASSERT_EQ(read, !c.taskIDs.empty());
        std::vector<int> beforeIDs;
        for (Task* task : before)
            beforeIDs.push_back(static_cast<int>(task->GetID()));
        EXPECT_EQ(beforeIDs, c.beforeIDs);
        EXPECT_EQ(kernel.objects.GetNextID(), c.nextID);
        if (!read) {
            // Discarded newest first, by the IDs they were made with.
            std::vector<std::string> expected;
            for (int id = c.nextID - 1; id >= 2 + c.before; --id)
                expected.push_back("destroy " + std::to_string(id));
            std::vector<std::string> destroyed;
            for (std::string const& entry : kernel.journal.entries)
                if (entry.rfind("destroy ", 0) == 0)
                    destroyed.push_back(entry);
            EXPECT_EQ(destroyed, expected);
            EXPECT_EQ(kernel.objects.GetLastReadError(), EQKObjectReadError::RepeatedRecord);
            EXPECT_EQ(kernel.objects.GetObjectCount(), 2u + before.size());
            continue;
        }
        for (std::size_t n = 0; n < c.taskIDs.size(); ++n) {
            Task* task = kernel.Get<Task>(c.taskIDs[n]);
            ASSERT_NE(task, nullptr) << n;
            EXPECT_EQ(task->value, static_cast<QKLong>(n));
            EXPECT_EQ(task->parent.Get(), n == 0 ? nullptr : kernel.Get<Task>(c.taskIDs[n - 1])) << n;
            EXPECT_EQ(task->parent.GetID(), n == 0 ? -1 : c.taskIDs[n - 1]) << n;
        }
        EXPECT_EQ(kernel.objects.GetObjectCount(), 2u + before.size() + c.taskIDs.size());
    }
}

namespace {

// The stream IDs a reference of task n holds in a rebinding case, among
// 100000 (no object's) and 0 (the manager's, not a task).
struct RebindCase {
    char const* name;
    std::size_t count;
    QKLong (*parent)(std::size_t n, std::size_t count);
    std::vector<QKLong> (*children)(std::size_t n, std::size_t count);
};

QKLong StreamIDAt(std::size_t n) { return 10 + 3 * static_cast<QKLong>(n); }

} // namespace

// Every reference read is rebound to the object read under its stream ID,
// or emptied when the stream has no such task, in loads and pastes of few
// and of many records, the references to their targets in any order.
TEST(CQKObjectManagerT, EachReferenceIsReboundToTheTaskOfItsStreamID)
{
    auto const before = [](std::size_t n, std::size_t) { return n == 0 ? QKLong(-1) : StreamIDAt(n - 1); };
    auto const after = [](std::size_t n, std::size_t count) { return n + 1 == count ? QKLong(100000) : StreamIDAt(n + 1); };
    auto const first = [](std::size_t, std::size_t) { return StreamIDAt(0); };
    auto const nowhere = [](std::size_t n, std::size_t) {
        QKLong const ids[] = {-1, 100000, 0};
        return ids[n % 3];
    };
    auto const none = [](std::size_t, std::size_t) { return std::vector<QKLong>{}; };
    auto const spread = [](std::size_t n, std::size_t count) {
        // Far back, far ahead, itself, and none every third task.
        if (n % 3 == 2)
            return std::vector<QKLong>{};
        return std::vector<QKLong>{StreamIDAt(n / 2), StreamIDAt((n + count / 2) % count), StreamIDAt(n), 100000};
    };
    std::vector<RebindCase> const cases{
        {"one task", 1, before, spread},
        {"a few, each to the one before", 5, before, none},
        {"a few, each to the one after", 9, after, spread},
        {"many, each to the one before", 150, before, spread},
        {"many, each to the one after", 150, after, none},
        {"many, all to the first", 120, first, spread},
        {"many to nothing, no object or the manager", 100, nowhere, spread},
    };
    for (RebindCase const& c : cases) {
        std::vector<TaskRecord> tasks;
        std::map<QKLong, std::size_t> placeOf;
        for (std::size_t n = 0; n < c.count; ++n) {
            tasks.push_back({StreamIDAt(n), c.parent(n, c.count), c.children(n, c.count)});
            placeOf[StreamIDAt(n)] = n;
        }
        Bytes const bytes = TaskStream(tasks);
        for (bool const paste : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (paste ? ", pasted" : ", loaded"));
            Kernel kernel;
            OwnedLoadArchive archive(bytes);
            QKPastedIDs pairs;
            ASSERT_TRUE(paste ? kernel.objects.Paste(archive.get(), {}, pairs) : kernel.objects.Serialize(archive.get()));
            std::vector<Task*> read(c.count, nullptr);
            kernel.objects.ForEachObject([&read](CQKObjectT<vj_ClassID>* object) {
                if (auto* task = dynamic_cast<Task*>(object))
                    read.at(static_cast<std::size_t>(task->value)) = task;
            });
            ASSERT_EQ(std::count(read.begin(), read.end(), nullptr), 0);
            auto const expected = [&](QKLong streamID) -> Task* {
                auto const found = placeOf.find(streamID);
                return found == placeOf.end() ? nullptr : read[found->second];
            };
            for (std::size_t n = 0; n < c.count; ++n) {
                EXPECT_EQ(read[n]->parent.Get(), expected(tasks[n].parent)) << n;
                EXPECT_EQ(read[n]->parent.GetID(), read[n]->parent.IsEmpty() ? -1 : read[n]->parent->GetID()) << n;
                ASSERT_EQ(read[n]->children.size(), tasks[n].children.size()) << n;
                for (std::size_t k = 0; k < tasks[n].children.size(); ++k)
                    EXPECT_EQ(read[n]->children[k].Get(), expected(tasks[n].children[k])) << n << " " << k;
                EXPECT_TRUE(read[n]->owner.IsEmpty()) << n;
            }
        }
    }
}
