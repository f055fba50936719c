/*
 * Checks that the counter read through CQKStateUndoObject::StateGeneration() rises on changes to
 * undoable objects, stays put on plain reads of committed ones, and is not seen to fall. A small
 * object type with one int provides the state, and a scene builds such objects in two managers and
 * outside both. Each parameterized case receives a fresh scene and applies one kind of change,
 * while the test compares the counter before and after. Cases with several steps also sample the
 * counter in the middle, so that the last step has to move it by itself. A final test runs
 * managers on two threads while a third watches the counter.
 */
#include "CQKStateGeneration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "CQKStateUndoManager.h"
#include "FrameworkClassRecords.h"

namespace {

struct CGenerationValueProp : CQKStateUndoObjectDataT<CGenerationValueProp> {
    int value = 0;
    auto Fields() const { return std::tie(value); }
};

class CGenerationValue : public CQKStateUndoObject {
public:
    explicit CGenerationValue(CQKStateUndoManager* m) : CQKStateUndoObject(m) {}
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CGenerationValueProp(); }
    // Reads through data_x(), the read-only access, so it does not count as a write. The result is
    // dereferenced unchecked: call this only on an object that is not deleted, because a deleted
    // one has no record to return.
    int Get() const { return static_cast<CGenerationValueProp const*>(data_x())->value; }
    // Asks for the writable record, and that request is what makes this a write, even if v equals
    // the value already held.
    void Set(int v) { data_t<CGenerationValueProp>()->value = v; }
};

// A manager with one committed object, and a second manager beside it whose
// changes a cache over the first must see too (a drawing's reach may read a
// topic of another kernel).
struct GenerationScene {
    // The managers destroy the objects registered with them, so value and neighbour are plain
    // pointers that the scene must not delete. After the case that destroys value itself, the
    // pointer dangles and must not be read.
    CQKStateUndoManager manager;
    CQKStateUndoManager other;
    CGenerationValue* value = nullptr;
    CGenerationValue* outside = nullptr;
    CGenerationValue* neighbour = nullptr;

    GenerationScene()
    {
        RegisterFrameworkClassRecords();
        value = Make(manager, 1);
        neighbour = Make(other, 2);
        // With no manager there is no group to open, and no one else to free the object.
        outside = new CGenerationValue(nullptr);
        outside->Set(3);
    }
    // May find null here: the case that destroys the outside object swaps the pointer out first,
    // which avoids a second delete.
    ~GenerationScene() { delete outside; }

    static CGenerationValue* Make(CQKStateUndoManager& m, int v)
    {
        // The group must be open before the constructor runs, since a manager refuses to register
        // an object outside a group.
        m.BeginGroup(nullptr);
        auto* made = new CGenerationValue(&m);
        made->Set(v);
        m.EndGroup();
        return made;
    }
    // One transaction of the first manager around `body`.
    void Edit(std::function<void()> const& body)
    {
        manager.BeginGroup(nullptr);
        body();
        manager.EndGroup();
    }
};

struct GenerationChangeCase {
    char const* name;
    std::function<void(GenerationScene&)> change;
};

class StateGenerationChangeTest : public ::testing::TestWithParam<GenerationChangeCase> {};

// What a cache compares: every kind of change moves the process-wide value
// as seen right after it, whichever manager (or none) the object is in.
TEST_P(StateGenerationChangeTest, MovesTheProcessWideGeneration)
{
    GenerationScene scene;
    // Sampled after the scene is built, so the changes made by building it cannot satisfy the
    // check below.
    std::uint64_t const before = CQKStateUndoObject::StateGeneration();
    GetParam().change(scene);
    EXPECT_GT(CQKStateUndoObject::StateGeneration(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StateGenerationChangeTest,
    ::testing::Values(
        GenerationChangeCase{"WriteInsideATransaction", [](GenerationScene& s) { s.Edit([&] { s.value->Set(5); }); }},
        GenerationChangeCase{"WriteBeforeTheCommit",
                   [](GenerationScene& s) {
                       s.manager.BeginGroup(nullptr);
                       s.value->Set(5);
                       std::uint64_t const written = CQKStateUndoObject::StateGeneration();
                       s.manager.EndGroup();
                       // The commit itself is a change as well.
                       EXPECT_GT(CQKStateUndoObject::StateGeneration(), written);
                   }},
        GenerationChangeCase{"SecondWriteOfATouchedObject",
                   [](GenerationScene& s) {
                       s.manager.BeginGroup(nullptr);
                       s.value->Set(5);
                       // The first write has already made the object part of the transaction. A
                       // cache filled at this point holds 5, so the write of 6 must move the value
                       // again or that cache would still look current.
                       std::uint64_t const first = CQKStateUndoObject::StateGeneration();
                       s.value->Set(6);
                       EXPECT_GT(CQKStateUndoObject::StateGeneration(), first);
                       s.manager.EndGroup();
                   }},
        GenerationChangeCase{"NewObject", [](GenerationScene& s) { s.Edit([&] { new CGenerationValue(&s.manager); }); }},
        GenerationChangeCase{"NewObjectBeforeItsFirstRead",
                   [](GenerationScene& s) {
                       s.manager.BeginGroup(nullptr);
                       // Taken after the group opens, so only the construction on the next line
                       // can account for the rise.
                       std::uint64_t const open = CQKStateUndoObject::StateGeneration();
                       new CGenerationValue(&s.manager);
                       EXPECT_GT(CQKStateUndoObject::StateGeneration(), open);
                       s.manager.EndGroup();
                   }},
        GenerationChangeCase{"FirstReadOfANewObject",
                   [](GenerationScene& s) {
                       s.manager.BeginGroup(nullptr);
                       auto* made = new CGenerationValue(&s.manager);
                       // An object that was never accessed has no record yet. The read below
                       // creates it, which is why this one read moves the value although Get() is
                       // const.
                       std::uint64_t const registered = CQKStateUndoObject::StateGeneration();
                       std::ignore = made->Get();
                       EXPECT_GT(CQKStateUndoObject::StateGeneration(), registered);
                       s.manager.EndGroup();
                   }},
        GenerationChangeCase{"DeletedObject", [](GenerationScene& s) { s.Edit([&] { s.value->Delete(); }); }},
        GenerationChangeCase{"DestroyedObject", [](GenerationScene& s) { delete s.value; }},
        GenerationChangeCase{"Undo",
                   [](GenerationScene& s) {
                       s.Edit([&] { s.value->Set(5); });
                       std::uint64_t const edited = CQKStateUndoObject::StateGeneration();
                       // A failed ASSERT leaves only this lambda; the test that called it still
                       // goes on to its own comparison.
                       ASSERT_TRUE(s.manager.Undo());
                       EXPECT_GT(CQKStateUndoObject::StateGeneration(), edited);
                   }},
        GenerationChangeCase{"Redo",
                   [](GenerationScene& s) {
                       s.Edit([&] { s.value->Set(5); });
                       ASSERT_TRUE(s.manager.Undo());
                       // Sampled after the undo, so neither the edit nor the undo can stand in for
                       // the redo.
                       std::uint64_t const undone = CQKStateUndoObject::StateGeneration();
                       ASSERT_TRUE(s.manager.Redo());
                       EXPECT_GT(CQKStateUndoObject::StateGeneration(), undone);
                   }},
        GenerationChangeCase{"CancelledTransaction",
                   [](GenerationScene& s) {
                       s.manager.BeginGroup(nullptr);
                       s.value->Set(5);
                       std::uint64_t const written = CQKStateUndoObject::StateGeneration();
                       s.manager.CancelGroup();
                       EXPECT_GT(CQKStateUndoObject::StateGeneration(), written);
                   }},
        GenerationChangeCase{"WriteInAnotherManager", [](GenerationScene& s) { GenerationScene::Make(s.other, 4); }},
        GenerationChangeCase{"WriteOutsideAnyManager", [](GenerationScene& s) { s.outside->Set(7); }},
        GenerationChangeCase{"DeletionOutsideAnyManager", [](GenerationScene& s) { s.outside->Delete(); }},
        GenerationChangeCase{"DestructionOutsideAnyManager", [](GenerationScene& s) { delete std::exchange(s.outside, nullptr); }},
        GenerationChangeCase{"ObjectMovedToAnotherManager",
                   [](GenerationScene& s) {
                       s.other.BeginGroup(nullptr);
                       // The object is still registered with the first manager here. The receiving
                       // manager needs its own group open to accept it.
                       s.other.RegisterUndoObject(s.value);
                       s.other.EndGroup();
                   }},
        GenerationChangeCase{"ManagerDestroyed",
                   [](GenerationScene&) {
                       auto doomed = std::make_unique<CQKStateUndoManager>();
                       GenerationScene::Make(*doomed, 8);
                       // If the total were summed over living managers alone, the reset below
                       // would lower it instead of raising it.
                       std::uint64_t const made = CQKStateUndoObject::StateGeneration();
                       doomed.reset();
                       EXPECT_GT(CQKStateUndoObject::StateGeneration(), made);
                   }}),
    [](auto const& info) { return std::string(info.param.name); });

// A cache reads the objects it derives from; if reads moved the value, no
// cache would ever be current.
TEST(StateGenerationTest, ReadsOfCommittedObjectsLeaveItAlone)
{
    GenerationScene scene;
    // Make() and the constructor have written all three objects, so each has its record and none
    // of the reads below is a first read.
    std::uint64_t const before = CQKStateUndoObject::StateGeneration();
    EXPECT_EQ(1, scene.value->Get());
    EXPECT_EQ(2, scene.neighbour->Get());
    EXPECT_EQ(3, scene.outside->Get());
    EXPECT_EQ(before, CQKStateUndoObject::StateGeneration());
}

// Managers live on threads of their own, each used by one thread: every
// thread sees its own changes move the value, and no thread ever sees it go
// back, also while managers come and go (the sum keeps what a destroyed
// manager counted).
TEST(StateGenerationTest, ManagersOnTwoThreadsEachSeeTheirOwnChanges)
{
    // No scene is built in this test, so the registration its constructor would do happens here,
    // before any thread starts.
    RegisterFrameworkClassRecords();
    constexpr int kRounds = 200;
    std::atomic<int> unseen{0};
    std::atomic<int> backwards{0};
    auto const work = [&] {
        for (int round = 0; round < 4; ++round) {
            // A new manager per round, local to the thread: two threads with four rounds each
            // create and destroy eight managers while the watcher reads.
            CQKStateUndoManager manager;
            CGenerationValue* value = GenerationScene::Make(manager, 0);
            for (int n = 0; n < kRounds; ++n) {
                std::uint64_t const before = CQKStateUndoObject::StateGeneration();
                manager.BeginGroup(nullptr);
                // The first pass writes 0 over the 0 that Make() stored, so a write that leaves
                // the value equal must move the generation too.
                value->Set(n);
                // Compared before EndGroup(), so the write itself has to show, not the commit.
                // Changes on the other thread only raise the value and so are never counted as
                // unseen.
                if (CQKStateUndoObject::StateGeneration() <= before)
                    ++unseen;
                manager.EndGroup();
            }
        }
    };
    std::atomic<bool> done{false};
    std::thread watcher([&] {
        std::uint64_t last = CQKStateUndoObject::StateGeneration();
        while (!done) {
            // An equal reading is fine, since nothing may have changed between two passes; only a
            // smaller one counts.
            std::uint64_t const now = CQKStateUndoObject::StateGeneration();
            if (now < last)
                ++backwards;
            last = now;
        }
    });
    // Each thread runs its own copy of the lambda, but both copies refer to the same atomic unseen
    // counter.
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    // Set only after both workers have ended, so the watcher covers their whole run, and before
    // its join, which would otherwise never return. The counters are final once all three are
    // joined.
    done = true;
    watcher.join();
    EXPECT_EQ(0, unseen);
    EXPECT_EQ(0, backwards);
}

}  // namespace
