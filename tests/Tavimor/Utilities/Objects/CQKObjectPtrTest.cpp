#include "CQKObjectPtrT.h"

#include <gtest/gtest.h>

#include "ArchiveBytes.h"
#include "StandInKernel.h"

using namespace standin;
using namespace archive_bytes;

namespace {

QKLong WrittenID(Kernel& kernel, CQKObjectPtr<vj_ClassID> const& reference)
{
    Bytes const bytes = StoreBytes([&](CQKArch* archive) { kernel.objects._WriteObjectPtr(archive, reference); });
    return IntAt(bytes, 0);
}

Bytes Ints(std::initializer_list<QKLong> values)
{
    Bytes bytes;
    for (QKLong value : values)
        AppendInt(bytes, value);
    return bytes;
}

} // namespace

// Records of a big map hold references by the hundred thousand, each
// version of a record its own copies: a reference is its object and ID.
static_assert(sizeof(TaskRef) == 2 * sizeof(void*));

TEST(CQKObjectPtrT, ConstructionComparisonAndDereference)
{
    Kernel kernel;
    Task* a = kernel.NewTask(1);
    Task* b = kernel.NewTask(2);
    TaskRef empty;
    TaskRef refA(a);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetID(), -1);
    EXPECT_EQ(TaskRef(nullptr).GetID(), -1);
    EXPECT_EQ(refA.Get(), a);
    EXPECT_EQ(refA->value, 1);
    EXPECT_EQ(refA.GetID(), a->GetID());
    EXPECT_TRUE(empty < refA);
    EXPECT_TRUE(refA < TaskRef(b));
    // Comparison is by ID only.
    TaskRef unbound;
    kernel.objects._ReadObjectPtr(OwnedLoadArchive(Ints({a->GetID()})).get(), unbound, true);
    EXPECT_EQ(unbound.GetObject(), nullptr);
    EXPECT_TRUE(unbound == refA);
}

TEST(CQKObjectPtrT, WritesTheIDOnlyForALiveObjectOfThisSystem)
{
    Kernel kernel;
    Kernel other;
    Task* task = kernel.NewTask(1);
    Task* gone = kernel.NewTask(2);
    Task* foreign = other.NewTask(3);
    TaskRef toGone(gone);
    delete gone;

    EXPECT_EQ(WrittenID(kernel, TaskRef(task)), task->GetID());
    EXPECT_EQ(WrittenID(kernel, TaskRef()), -1);
    EXPECT_EQ(WrittenID(kernel, toGone), -1);
    EXPECT_EQ(foreign->GetID(), task->GetID());
    EXPECT_EQ(WrittenID(kernel, TaskRef(foreign)), -1);
    // A manager that writes no record is still a target: managers keep their IDs.
    EXPECT_EQ(WrittenID(kernel, CQKObjectPtrT<LinkManager, vj_ClassID>(
                                    dynamic_cast<LinkManager*>(kernel.objects.GetManagerT(kLinkManager)))),
              1);
}

TEST(CQKObjectPtrT, OutsideAReadNothingIsRebound)
{
    Kernel kernel;
    Task* task = kernel.NewTask(1);
    TaskRef reference(task);
    std::vector<TaskRef> vector;
    std::set<TaskRef> set;
    OwnedLoadArchive archive(Ints({task->GetID(), 2, task->GetID(), 9, 2, 9, 5}));
    kernel.objects._ReadObjectPtr(archive.get(), reference, true);
    kernel.objects._ReadObjVectorT(archive.get(), vector, false);
    kernel.objects._ReadObjSetT(archive.get(), set);
    EXPECT_EQ(reference.GetObject(), nullptr);
    EXPECT_EQ(reference.GetID(), task->GetID());
    ASSERT_EQ(vector.size(), 2u);
    EXPECT_EQ(vector[1].GetID(), 9);
    EXPECT_EQ(vector[1].GetObject(), nullptr);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set.begin()->GetID(), 5);
}

// Containers inside a read, through a manager whose record is made by hand.
TEST(CQKObjectPtrT, ContainersRebindAndStayOrdered)
{
    struct Holder : TaskManager {
        using TaskManager::TaskManager;
        static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context) { return new Holder(context); }
        void Serialize(CQKArch* archive) override
        {
            auto* objects = GetObjectManager();
            TaskManager::Serialize(archive);
            objects->_ReadObjVectorT(archive, kept, false);
            objects->_ReadObjVectorT(archive, dropped, true);
        }
        std::vector<TaskRef> kept;
        std::vector<TaskRef> dropped;
    };
    Kernel kernel(false);
    kernel.objects.RegisterManagerT(kTaskManager, &Holder::Create);
    Task* existing = kernel.NewTask(0);  // ID 1

    Bytes stream = Ints({2, 3});
    // Two tasks with stream IDs 50 and 40 (written out of order by a damaged writer).
    Bytes const manager = Ints({kTaskManager, 0,
                                // set: 50, 40, 40 (a duplicate), -1
                                4, 50, 40, 40, -1,
                                // map: 50 -> 0 and 50 -> 40 (the second pair for key 50 is dropped)
                                2, 50, 0, 50, 40,
                                // multimap: two entries under 40
                                2, 40, 50, 40, 40,
                                // typed map: 3 -> 40, 1 -> 50 (key order on reading)
                                2, 3, 40, 1, 50,
                                // kept vector: 40, 77 (no such object), 0 (the manager: wrong
                                // kind), 1 (no record has it: the object with that ID now)
                                4, 40, 77, 0, 1,
                                // dropped vector
                                2, 40, 50});
    stream.insert(stream.end(), manager.begin(), manager.end());
    for (QKLong id : {50, 40}) {
        Bytes const task = Ints({kTask, id, id, -1, 0, -1});
        stream.insert(stream.end(), task.begin(), task.end());
    }
    OwnedLoadArchive archive(stream);
    ASSERT_TRUE(kernel.objects.Serialize(archive.get()));
    auto* holder = dynamic_cast<Holder*>(kernel.Tasks());
    Task* t50 = kernel.Get<Task>(2);
    Task* t40 = kernel.Get<Task>(3);
    ASSERT_TRUE(t50 && t40);
    EXPECT_EQ(t50->value, 50);

    // The set is sorted by the new IDs and holds each reference once.
    std::vector<QKLong> setIDs;
    for (auto const& r : holder->favourites)
        setIDs.push_back(r.GetID());
    EXPECT_EQ(setIDs, (std::vector<QKLong>{-1, 2, 3}));
    EXPECT_EQ(holder->favourites.rbegin()->Get(), t40);

    // A map keeps the first pair; the manager is no task, so that value is empty.
    ASSERT_EQ(holder->taskToLink.size(), 1u);
    EXPECT_EQ(holder->taskToLink.begin()->first.Get(), t50);
    EXPECT_TRUE(holder->taskToLink.begin()->second.IsEmpty());
    EXPECT_EQ(holder->taskToLinks.count(TaskRef(t40)), 2u);
    ASSERT_EQ(holder->byKey.size(), 2u);
    EXPECT_EQ(holder->byKey.at(1).Get(), t50);
    EXPECT_EQ(holder->byKey.at(3).Get(), t40);

    ASSERT_EQ(holder->kept.size(), 4u);
    EXPECT_EQ(holder->kept[0].Get(), t40);
    EXPECT_TRUE(holder->kept[1].IsEmpty());
    EXPECT_TRUE(holder->kept[2].IsEmpty());
    EXPECT_EQ(holder->kept[3].Get(), existing);
    // Skipped: the stream's IDs, no objects.
    ASSERT_EQ(holder->dropped.size(), 2u);
    EXPECT_EQ(holder->dropped[0].GetID(), 40);
    EXPECT_EQ(holder->dropped[0].GetObject(), nullptr);
}

TEST(CQKObjectPtrT, ContainerFormsOnTheArchive)
{
    Kernel kernel;
    Task* a = kernel.NewTask(1);  // 2
    Task* b = kernel.NewTask(2);  // 3
    std::multimap<TaskRef, TaskRef> multimap{{TaskRef(b), TaskRef(a)}, {TaskRef(a), TaskRef()}};
    std::map<int, TaskRef> typed{{5, TaskRef(b)}, {-2, TaskRef(a)}};
    Bytes const bytes = StoreBytes([&](CQKArch* archive) {
        kernel.objects._WriteObjVectorT(archive, std::vector<TaskRef>{TaskRef(b), TaskRef()});
        kernel.objects._WriteObjObjMapT(archive, multimap);
        kernel.objects._WriteTypeObjMapT(archive, typed);
    });
    EXPECT_EQ(bytes, Ints({2, 3, -1, 2, 2, -1, 3, 2, 2, -2, 2, 5, 3}));
}
