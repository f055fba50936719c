#include "CQKStateUndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "CQKMacroCommand.h"
#include "CQKStateUndoCommand.h"
#include "CQKStateUndoNotification.h"

namespace {

struct CItemProp : CQKStateUndoObjectDataT<CItemProp> {
    int value = 0;
    auto Fields() const { return std::tie(value); }
};

class CItem : public CQKStateUndoObject {
public:
    explicit CItem(CQKStateUndoManager* m, int* alive = nullptr) : CQKStateUndoObject(m), m_alive(alive)
    {
        if (m_alive)
            ++*m_alive;
    }
    ~CItem() override
    {
        if (m_alive)
            --*m_alive;
    }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CItemProp(); }

    int Get() const
    {
        auto const* d = data_t<CItemProp>();
        return d ? d->value : -1;
    }
    void Set(int v)
    {
        if (auto* d = data_t<CItemProp>())
            d->value = v;
    }
    void OnUndoRedo(EQKUndoObjectEventType type) override { lastHook = type; }

    int* m_alive;
    int lastHook = 0;
};

// What the manager announced: (id, [(type, object)...]).
class Announcements : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override
    {
        auto* undo = QKRttiCast<CQKStateUndoNotification>(n);
        if (undo == nullptr)
            return 0;
        ids.push_back(undo->GetID());
        auto* events = undo->GetObjectEventArray();
        this->events.push_back(events ? *events : CQKStateUndoObjectEvents{});
        return 0;
    }
    std::vector<QKLong> ids;
    std::vector<CQKStateUndoObjectEvents> events;
};

class StateUndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFrameworkClassRecords();
        manager.AddListener(&heard);
    }

    // One transaction; returns what `body` created.
    template <class Body>
    void Transaction(Body&& body)
    {
        manager.BeginGroup(nullptr);
        body();
        manager.EndGroup();
    }
    CItem* Create(int value)
    {
        auto* item = new CItem(&manager, &alive);
        item->Set(value);
        return item;
    }

    int alive = 0;
    Announcements heard;
    CQKStateUndoManager manager;
};

TEST_F(StateUndoTest, CreationIsOneStepThatUndoDeletesAndRedoRestores)
{
    CItem* item = nullptr;
    Transaction([&] {
        item = Create(1);
        item->Set(5);
    });
    ASSERT_EQ(1u, manager.GetUndoCount());
    EXPECT_EQ(5, item->Get());

    heard.ids.clear();
    heard.events.clear();
    ASSERT_TRUE(manager.Undo());
    EXPECT_TRUE(item->IsDelete());
    EXPECT_EQ(nullptr, item->data_x());
    EXPECT_EQ(kQKUndoObjectDeleted, item->lastHook);
    ASSERT_TRUE(manager.Redo());
    EXPECT_FALSE(item->IsDelete());
    EXPECT_EQ(5, item->Get());
    ASSERT_EQ((std::vector<QKLong>{kQKStateUndoDone, kQKStateRedoDone}), heard.ids);
    EXPECT_EQ((CQKStateUndoObjectEvents{{kQKUndoObjectDeleted, item}}), heard.events[0]);
    EXPECT_EQ((CQKStateUndoObjectEvents{{kQKUndoObjectRestored, item}}), heard.events[1]);
}

// A new object keeps one record for reference and working; its first write
// takes a copy, so the record the creation step names keeps the created state
// through every later undo and redo.
TEST_F(StateUndoTest, ANewObjectSharesOneRecordUntilItsFirstWrite)
{
    CItem* item = nullptr;
    Transaction([&] { item = Create(1); });
    EXPECT_EQ(1u, item->GetRecordCount());
    Transaction([&] { item->Set(item->Get()); });  // rewritten unchanged
    EXPECT_EQ(1u, manager.GetUndoCount());
    Transaction([&] { item->Set(2); });
    manager.Undo();
    EXPECT_EQ(1, item->Get());
    manager.Undo();
    EXPECT_TRUE(item->IsDelete());
    manager.Redo();
    EXPECT_EQ(1, item->Get());
    // A write after redoing the creation, with the change step dropped.
    Transaction([&] { item->Set(3); });
    EXPECT_FALSE(manager.CanRedo());
    manager.Undo();
    EXPECT_EQ(1, item->Get());
    manager.Undo();
    manager.Redo();
    EXPECT_EQ(1, item->Get());
    manager.Redo();
    EXPECT_EQ(3, item->Get());
    // Cancelling a write to the shared record leaves the created state.
    manager.Undo();
    manager.BeginGroup(nullptr);
    item->Set(7);
    manager.CancelGroup();
    EXPECT_EQ(1, item->Get());
    manager.Undo();
    manager.Redo();
    EXPECT_EQ(1, item->Get());
}

TEST_F(StateUndoTest, ChangeUndoesAndRedoes)
{
    CItem* item = nullptr;
    Transaction([&] { item = Create(1); });
    Transaction([&] { item->Set(2); });
    EXPECT_EQ(2u, manager.GetUndoCount());
    manager.Undo();
    EXPECT_EQ(1, item->Get());
    EXPECT_EQ(kQKUndoObjectChanged, item->lastHook);
    manager.Redo();
    EXPECT_EQ(2, item->Get());
}

TEST_F(StateUndoTest, TouchWithoutChangeLeavesNoStep)
{
    CItem* item = nullptr;
    Transaction([&] { item = Create(1); });
    Transaction([&] {
        item->Set(7);
        item->Set(1);
    });
    EXPECT_EQ(1u, manager.GetUndoCount());
}

TEST_F(StateUndoTest, UndoOfDeletionRestoresTheStateBeforeTheTransaction)
{
    CItem* item = nullptr;
    Transaction([&] { item = Create(3); });
    Transaction([&] {
        item->Set(4);
        item->Delete();
    });
    EXPECT_TRUE(item->IsDelete());
    manager.Undo();
    EXPECT_FALSE(item->IsDelete());
    EXPECT_EQ(3, item->Get());
    EXPECT_EQ(kQKUndoObjectRestored, item->lastHook);
    manager.Redo();
    EXPECT_TRUE(item->IsDelete());
}

TEST_F(StateUndoTest, CancelRestoresChangedAndDeletedAndDestroysCreated)
{
    CItem* changed = nullptr;
    CItem* deleted = nullptr;
    Transaction([&] {
        changed = Create(1);
        deleted = Create(2);
    });
    manager.BeginGroup(nullptr);
    changed->Set(10);
    deleted->Delete();
    Create(3);
    new CItem(&manager, &alive);  // never accessed: no record yet
    EXPECT_EQ(4, alive);
    heard.ids.clear();
    heard.events.clear();
    manager.CancelGroup();
    EXPECT_EQ(2, alive);
    // Managers learn which of their objects went back, as after an undo;
    // the destroyed ones are not named.
    ASSERT_EQ((std::vector<QKLong>{kQKStateCancelDone}), heard.ids);
    EXPECT_EQ((CQKStateUndoObjectEvents{{kQKUndoObjectChanged, changed}, {kQKUndoObjectRestored, deleted}}),
              heard.events[0]);
    EXPECT_EQ(1, changed->Get());
    EXPECT_FALSE(deleted->IsDelete());
    EXPECT_EQ(2, deleted->Get());
    EXPECT_EQ(1u, manager.GetUndoCount());
    EXPECT_EQ(2u, manager.GetRegisteredCount());

    // The next transaction records nothing left over from the cancelled one.
    Transaction([&] { changed->Set(11); });
    manager.Undo();
    EXPECT_EQ(1, changed->Get());
    EXPECT_EQ(2u, manager.GetUndoCount() + manager.GetRedoCount());
}

TEST_F(StateUndoTest, InnerCancelMakesTheOutermostEndACancel)
{
    CItem* item = nullptr;
    Transaction([&] { item = Create(1); });
    manager.BeginGroup(nullptr);
    item->Set(2);
    manager.BeginGroup(nullptr);
    manager.CancelGroup();
    EXPECT_EQ(2, item->Get());
    manager.EndGroup();
    EXPECT_EQ(1, item->Get());
    EXPECT_EQ(1u, manager.GetUndoCount());
}

TEST_F(StateUndoTest, CreatedAndDeletedInOneTransactionLeavesNothingToUndo)
{
    CItem* kept = nullptr;
    CItem* gone = nullptr;
    Transaction([&] { kept = Create(1); });
    Transaction([&] {
        kept->Set(2);
        gone = Create(5);
        gone->Delete();
    });
    manager.Undo();
    EXPECT_TRUE(gone->IsDelete());  // undo must not make it appear
    manager.Redo();
    EXPECT_TRUE(gone->IsDelete());
    EXPECT_EQ(0u, gone->GetRecordCount());
}

TEST_F(StateUndoTest, NewChangeAfterUndoDropsTheRedoHistoryAndItsRecords)
{
    CItem* old = nullptr;
    CItem* undone = nullptr;
    Transaction([&] { old = Create(1); });
    Transaction([&] {
        old->Set(2);
        undone = Create(9);
    });
    manager.Undo();
    EXPECT_TRUE(undone->IsDelete());
    Transaction([&] { old->Set(3); });
    EXPECT_FALSE(manager.CanRedo());
    EXPECT_EQ(0u, undone->GetRecordCount());
    // The current record and the one before the last step.
    EXPECT_EQ(2u, old->GetRecordCount());
    manager.Undo();
    EXPECT_EQ(1, old->Get());
}

TEST_F(StateUndoTest, HistoryIsBoundedByTheUndoDepth)
{
    manager.SetDepth(5);
    CItem* item = nullptr;
    Transaction([&] { item = Create(0); });
    for (int i = 1; i <= 100; ++i)
        Transaction([&] { item->Set(i); });
    // The current record plus the one before each of the five steps kept.
    EXPECT_EQ(6u, item->GetRecordCount());
    for (int i = 0; i < 5; ++i)
        manager.Undo();
    EXPECT_EQ(95, item->Get());
    manager.ClearAll();
    EXPECT_EQ(1u, item->GetRecordCount());

    manager.Disable();
    for (int i = 0; i < 10; ++i)
        Transaction([&] { item->Set(i); });
    EXPECT_EQ(1u, item->GetRecordCount());
}

TEST_F(StateUndoTest, AnnouncesUpdateBeginsOncePerOutermostGroup)
{
    manager.BeginGroup(nullptr);
    manager.BeginGroup(nullptr);
    manager.EndGroup();
    manager.EndGroup();
    ASSERT_EQ((std::vector<QKLong>{kQKStateUpdateBegins}), heard.ids);
    EXPECT_TRUE(heard.events[0].empty());
    CQKStateUndoNotification begins(kQKStateUpdateBegins, nullptr);
    EXPECT_EQ(nullptr, begins.GetObjectEventArray());
    // An undo that switches nothing announces nothing.
    manager.Undo();
    EXPECT_EQ(1u, heard.ids.size());
}

TEST_F(StateUndoTest, SwitchedObjectsAreAnnouncedInRegistrationOrder)
{
    std::vector<CItem*> items;
    Transaction([&] {
        for (int i = 0; i < 5; ++i)
            items.push_back(Create(i));
    });
    Transaction([&] {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            (*it)->Set(10);
    });
    manager.Undo();
    CQKStateUndoObjectEvents const& events = heard.events.back();
    ASSERT_EQ(5u, events.size());
    // Undo runs the step's commands backwards.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(items[4 - i], events[i].second);
}

// A transaction is one command however many objects it switches (a layout
// moves thousands); redo runs its switches forwards.
TEST_F(StateUndoTest, ATransactionIsOneCommandOfSwitches)
{
    std::vector<CItem*> items;
    Transaction([&] {
        for (int i = 0; i < 5; ++i)
            items.push_back(Create(i));
    });
    Transaction([&] {
        for (CItem* item : items)
            item->Set(10);
    });
    auto* group = dynamic_cast<CQKMacroCommand*>(manager.GetCommand());
    ASSERT_NE(nullptr, group);
    ASSERT_EQ(1u, group->GetCount());
    auto* step = dynamic_cast<CQKStateUndoCommand*>(group->GetAt(0));
    ASSERT_NE(nullptr, step);
    ASSERT_EQ(5u, step->GetCount());
    EXPECT_EQ(items[3], step->GetObject(3));
    manager.Undo();
    manager.Redo();
    CQKStateUndoObjectEvents const& events = heard.events.back();
    ASSERT_EQ(5u, events.size());
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(items[i], events[i].second);
        EXPECT_EQ(10, items[i]->Get());
    }
}

// The step keeps room for the switches it holds, not for every object its
// transaction touched: the history keeps it for good.
TEST_F(StateUndoTest, AStepHoldsRoomForItsSwitchesAlone)
{
    std::vector<CItem*> items;
    Transaction([&] {
        for (int i = 0; i < 40; ++i)
            items.push_back(Create(i));
    });
    Transaction([&] {
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i]->Set(i % 4 == 0 ? 100 : items[i]->Get());
    });
    auto* group = dynamic_cast<CQKMacroCommand*>(manager.GetCommand());
    ASSERT_NE(nullptr, group);
    auto* step = dynamic_cast<CQKStateUndoCommand*>(group->GetAt(0));
    ASSERT_NE(nullptr, step);
    ASSERT_EQ(10u, step->GetCount());
    EXPECT_EQ(10u, step->GetCapacity());
    manager.Undo();
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(static_cast<int>(i), items[i]->Get());
    manager.Redo();
    EXPECT_EQ(100, items[4]->Get());
    EXPECT_EQ(5, items[5]->Get());
}

// A few objects touched among many are sorted; a good part of the
// document (a layout, here a seventh or all of it) is read off the
// registration list: both give the same order.
TEST_F(StateUndoTest, FewOrManyTouchedObjectsCommitInRegistrationOrder)
{
    std::vector<CItem*> items;
    Transaction([&] {
        for (int i = 0; i < 700; ++i)
            items.push_back(Create(i));
    });
    for (std::size_t const nTouched : {std::size_t{3}, std::size_t{100}, items.size()}) {
        Transaction([&] {
            for (std::size_t n = nTouched; n-- > 0;)
                items[n * (items.size() / nTouched)]->Set(static_cast<int>(nTouched * 100 + n));
        });
        manager.Undo();
        CQKStateUndoObjectEvents const& events = heard.events.back();
        ASSERT_EQ(nTouched, events.size());
        for (std::size_t i = 0; i < nTouched; ++i)
            EXPECT_EQ(items[(nTouched - 1 - i) * (items.size() / nTouched)], events[i].second) << nTouched;
        manager.Redo();
    }
}

// A committed change leaves one record for the state, which the step names
// on its side; the next write copies it, so no later write reaches what
// undo and redo go back to.
TEST_F(StateUndoTest, AChangeKeepsOneRecordPerSideOfItsStep)
{
    CItem* item = nullptr;
    Transaction([&] { item = Create(1); });
    Transaction([&] { item->Set(2); });
    EXPECT_EQ(2u, item->GetRecordCount());
    Transaction([&] { item->Set(3); });
    EXPECT_EQ(3u, item->GetRecordCount());
    // Back through both steps and forward again to the last value.
    auto const walkHistory = [&](int nLast) {
        manager.Undo();
        EXPECT_EQ(2, item->Get());
        manager.Undo();
        EXPECT_EQ(1, item->Get());
        manager.Redo();
        manager.Redo();
        EXPECT_EQ(nLast, item->Get());
    };
    walkHistory(3);
    // A write after an undo, and one cancelled.
    manager.Undo();
    Transaction([&] { item->Set(4); });
    manager.BeginGroup(nullptr);
    item->Set(5);
    manager.CancelGroup();
    EXPECT_EQ(4, item->Get());
    walkHistory(4);
}

// Undoing a deletion restores the records its step names; a write after
// it, even one left out of the history, leaves the state that step goes
// back to, so redoing and undoing the deletion again shows it.
TEST_F(StateUndoTest, AWriteAfterAnUndoneDeletionKeepsWhatTheDeletionRestores)
{
    for (bool const bRecorded : {true, false}) {
        SCOPED_TRACE(bRecorded ? "recorded" : "unrecorded");
        CItem* item = nullptr;
        Transaction([&] { item = Create(1); });
        Transaction([&] { item->Set(2); });
        // Written first, the deletion's step names two records.
        Transaction([&] {
            item->Set(7);
            item->Delete();
        });
        manager.Undo();
        ASSERT_EQ(2, item->Get());
        if (!bRecorded)
            manager.Disable();
        Transaction([&] { item->Set(3); });
        manager.Enable();
        EXPECT_EQ(3, item->Get());
        if (bRecorded) {
            EXPECT_FALSE(manager.CanRedo());
            manager.Undo();
            EXPECT_EQ(2, item->Get());
            manager.Redo();
            EXPECT_EQ(3, item->Get());
            continue;
        }
        ASSERT_TRUE(manager.Redo());
        EXPECT_TRUE(item->IsDelete());
        manager.Undo();
        EXPECT_EQ(2, item->Get());
    }
}

// A step keeps one version a side for a committed state and the four
// versions of a deletion's switch in its side table: each switch, of
// either kind and in any order in its step, goes back and forth to its own
// state, and each step reads its own side table.
TEST_F(StateUndoTest, EachKindOfSwitchUndoesAndRedoesItsOwnState)
{
    // Each item's value after 0, 1 and 2 steps; -1 once deleted. An odd
    // item is written before its deletion (two versions on its undo side),
    // an even one is not.
    std::vector<std::vector<int>> const states = {
        {0, 1, 2, 3, 4, 5},
        {10, -1, 12, -1, 14, 15},
        {-1, -1, 22, -1, -1, 25},
    };
    std::vector<CItem*> items;
    Transaction([&] {
        for (int value : states[0])
            items.push_back(Create(value));
    });
    for (std::size_t step = 1; step < states.size(); ++step) {
        Transaction([&] {
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (states[step - 1][i] == -1)
                    continue;
                if (states[step][i] != -1) {
                    items[i]->Set(states[step][i]);
                    continue;
                }
                if (i % 2 == 1)
                    items[i]->Set(100);
                items[i]->Delete();
            }
        });
    }
    auto* group = dynamic_cast<CQKMacroCommand*>(manager.GetCommand());
    ASSERT_NE(nullptr, group);
    auto* last = dynamic_cast<CQKStateUndoCommand*>(group->GetAt(0));
    ASSERT_NE(nullptr, last);
    std::size_t wide = 0;
    for (std::size_t n = 0; n < last->GetCount(); ++n)
        wide += last->GetUndoReference(n) != last->GetUndoWorking(n) || last->GetRedoReference(n) != last->GetRedoWorking(n);
    EXPECT_EQ(wide, last->GetWideCount());
    EXPECT_LT(last->GetWideCount(), last->GetCount());

    auto const expectState = [&](std::size_t stepsDone) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            int const value = states[stepsDone][i];
            EXPECT_EQ(value == -1, items[i]->IsDelete());
            if (value != -1)
                EXPECT_EQ(value, items[i]->Get());
        }
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        expectState(2);
        ASSERT_TRUE(manager.Undo());
        expectState(1);
        ASSERT_TRUE(manager.Undo());
        expectState(0);
        ASSERT_TRUE(manager.Redo());
        expectState(1);
        ASSERT_TRUE(manager.Redo());
    }
    expectState(2);
}

// Older objects touched among new ones still commit in registration order.
TEST_F(StateUndoTest, MixedTransactionIsRecordedInRegistrationOrder)
{
    std::vector<CItem*> items;
    Transaction([&] {
        for (int i = 0; i < 3; ++i)
            items.push_back(Create(i));
    });
    Transaction([&] {
        for (int i = 2; i >= 0; --i) {
            items.push_back(Create(10 + i));
            items[static_cast<std::size_t>(i)]->Set(20 + i);
        }
    });
    manager.Undo();
    CQKStateUndoObjectEvents const& events = heard.events.back();
    ASSERT_EQ(6u, events.size());
    // Registration order: the three older items, then the new ones as made.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(items[5 - i], events[i].second);
}

TEST_F(StateUndoTest, RegistrationOutsideAGroupIsRefused)
{
    CItem item(&manager);
    EXPECT_EQ(nullptr, item.GetUndoManager());
    EXPECT_FALSE(manager.IsRegistered(&item));
}

// With recording off nothing can bring a deleted object back: the end of
// the transaction frees it, and what lives on is untouched.
TEST_F(StateUndoTest, DisabledManagerFreesWhatATransactionDeleted)
{
    manager.Disable();
    CItem* kept = nullptr;
    Transaction([&] {
        kept = Create(1);
        for (int n = 0; n < 100; ++n)
            Create(n)->Delete();
    });
    EXPECT_EQ(1, alive);
    Transaction([&] { kept->Delete(); });
    EXPECT_EQ(0, alive);
    EXPECT_FALSE(manager.CanUndo());
    // Enabled again, it records as before.
    manager.Enable();
    Transaction([&] { Create(5); });
    EXPECT_TRUE(manager.CanUndo());
}

TEST_F(StateUndoTest, DestroyedObjectIsPassedOverByItsCommands)
{
    CItem* item = nullptr;
    Transaction([&] { item = Create(1); });
    Transaction([&] { item->Set(2); });
    delete item;
    EXPECT_EQ(0, alive);
    EXPECT_TRUE(manager.Undo());
    EXPECT_TRUE(manager.Undo());
    EXPECT_TRUE(manager.Redo());
    EXPECT_EQ(0u, manager.GetRegisteredCount());
}

TEST_F(StateUndoTest, ObjectDestroyedInsideATransactionIsForgotten)
{
    CItem* item = nullptr;
    Transaction([&] { item = Create(1); });
    Transaction([&] {
        item->Set(4);
        delete item;
    });
    EXPECT_EQ(0u, manager.GetTouchedCount());
    EXPECT_EQ(1u, manager.GetUndoCount());
}

// Reads must stay out of the transaction (a long computation reads far
// more than it writes); a write through the writable record must not.
TEST_F(StateUndoTest, OnlyWritesJoinTheTransaction)
{
    CItem* item = nullptr;
    Transaction([&] { item = Create(1); });
    manager.BeginGroup(nullptr);
    EXPECT_EQ(1, item->Get());
    EXPECT_FALSE(item->IsTouched());
    EXPECT_EQ(0u, manager.GetTouchedCount());
    item->Set(5);
    EXPECT_TRUE(item->IsTouched());
    EXPECT_EQ(1u, manager.GetTouchedCount());
    manager.EndGroup();
    EXPECT_EQ(2u, manager.GetUndoCount());
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(1, item->Get());
    EXPECT_TRUE(manager.Redo());
    EXPECT_EQ(5, item->Get());
}

TEST(StateUndoManagerLifetimeTest, DestroyingTheManagerDestroysItsObjects)
{
    int alive = 0;
    auto manager = std::make_unique<CQKStateUndoManager>();
    manager->BeginGroup(nullptr);
    for (int i = 0; i < 3; ++i)
        new CItem(manager.get(), &alive);
    manager->EndGroup();
    manager->Undo();
    manager->BeginGroup(nullptr);
    new CItem(manager.get(), &alive);
    manager->EndGroup();
    EXPECT_EQ(4, alive);
    manager.reset();
    EXPECT_EQ(0, alive);
}

} // namespace

// Recording off keeps no step of its own, but the records that steps made
// while it was on still name stay, so those steps undo and redo as before.
TEST_F(StateUndoTest, DisabledTransactionsKeepTheRecordsOfEarlierSteps)
{
    CItem* item = nullptr;
    Transaction([&] { item = Create(1); });
    Transaction([&] { item->Set(2); });
    std::size_t const recorded = item->GetRecordCount();
    manager.Disable();
    for (int value : {3, 4})
        Transaction([&] { item->Set(value); });
    EXPECT_EQ(4, item->Get());
    // The current record beside what the history names.
    EXPECT_EQ(recorded + 1, item->GetRecordCount());
    manager.BeginGroup(nullptr);
    item->Set(5);
    manager.CancelGroup();
    EXPECT_EQ(4, item->Get());
    manager.Enable();
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(1, item->Get());
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(2, item->Get());
}

// The registry leaves holes where objects left and closes them up later:
// objects leaving out of order, then new ones, keep the count and the
// manager still destroys exactly those left, each once.
TEST(StateUndoManagerLifetimeTest, ObjectsLeavingInAnyOrderKeepTheRegistryExact)
{
    int alive = 0;
    auto manager = std::make_unique<CQKStateUndoManager>();
    std::vector<CItem*> items;
    manager->BeginGroup(nullptr);
    for (int n = 0; n < 200; ++n)
        items.push_back(new CItem(manager.get(), &alive));
    manager->EndGroup();
    // Every third one first, then most of the rest from the back.
    for (std::size_t n = 0; n < items.size(); n += 3)
        delete std::exchange(items[n], nullptr);
    for (std::size_t n = items.size(); n-- > 20;)
        delete std::exchange(items[n], nullptr);
    int const left = alive;
    EXPECT_EQ(static_cast<std::size_t>(left), manager->GetRegisteredCount());
    manager->BeginGroup(nullptr);
    for (int n = 0; n < 5; ++n)
        new CItem(manager.get(), &alive);
    manager->EndGroup();
    EXPECT_EQ(static_cast<std::size_t>(left + 5), manager->GetRegisteredCount());
    manager.reset();
    EXPECT_EQ(0, alive);
}

// An object the manager destroys may destroy others it owns, made after it:
// each leaves a hole that keeps its place in the order, so the searches for
// the ones leaving after it still find them, wherever they stand, and every
// object is destroyed once.
TEST(StateUndoManagerLifetimeTest, OwnersDestroyedByTheManagerTakeWhatTheyOwnAlong)
{
    struct Owner : CItem {
        Owner(CQKStateUndoManager* m, int* alive) : CItem(m, alive) {}
        ~Owner() override
        {
            for (CItem* item : owned)
                delete item;
        }
        std::vector<CItem*> owned;
    };
    constexpr int kOwners = 50;
    int alive = 0;
    auto manager = std::make_unique<CQKStateUndoManager>();
    manager->BeginGroup(nullptr);
    std::vector<Owner*> owners;
    for (int n = 0; n < kOwners; ++n) {
        owners.push_back(new Owner(manager.get(), &alive));
        // One right after its owner.
        owners.back()->owned.push_back(new CItem(manager.get(), &alive));
    }
    // The others made last, the first owner's at the far end.
    for (int n = kOwners; n-- > 0;)
        for (int k = 0; k < 3; ++k)
            owners[static_cast<std::size_t>(n)]->owned.push_back(new CItem(manager.get(), &alive));
    manager->EndGroup();
    EXPECT_EQ(static_cast<std::size_t>(alive), manager->GetRegisteredCount());
    manager.reset();
    EXPECT_EQ(0, alive);
}

// Objects leave in the orders a teardown or an edit takes: the registry must
// find each wherever its search starts, through the holes and after they are
// closed up, and the manager must destroy exactly those that stayed.
TEST(StateUndoManagerLifetimeTest, EveryOrderOfLeavingFindsEachObject)
{
    constexpr std::size_t kItems = 300;
    struct Case {
        char const* name;
        std::vector<std::size_t> order;  // indices of the items that leave, in turn
    };
    std::vector<std::size_t> made(kItems);
    std::iota(made.begin(), made.end(), 0);
    std::vector<std::size_t> reversed(made.rbegin(), made.rend());
    // Two kernels registering alternately, torn down one after the other.
    std::vector<std::size_t> kernels;
    for (std::size_t start : {0, 1})
        for (std::size_t n = start; n < kItems; n += 2)
            kernels.push_back(n);
    std::vector<std::size_t> shuffled = made;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(53));
    // Forward runs with jumps back: the last to leave is past the next one.
    std::vector<std::size_t> zigzag;
    for (std::size_t block = 0; block < kItems; block += 10)
        for (std::size_t n = block + 10; n-- > block;)
            zigzag.push_back(n);
    std::vector<std::size_t> half(made.begin() + kItems / 2, made.end());
    Case const cases[] = {
        {"in the order made", made},
        {"in reverse", reversed},
        {"two interleaved kernels", kernels},
        {"shuffled", shuffled},
        {"backward within forward blocks", zigzag},
        {"the later half only", half},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        int alive = 0;
        auto manager = std::make_unique<CQKStateUndoManager>();
        std::vector<CItem*> items;
        manager->BeginGroup(nullptr);
        for (std::size_t n = 0; n < kItems; ++n)
            items.push_back(new CItem(manager.get(), &alive));
        manager->EndGroup();
        for (std::size_t n : c.order) {
            delete std::exchange(items[n], nullptr);
            ASSERT_EQ(static_cast<std::size_t>(alive), manager->GetRegisteredCount());
        }
        for (CItem* item : items)
            EXPECT_TRUE(item == nullptr || manager->IsRegistered(item));
        manager.reset();
        EXPECT_EQ(0, alive);
    }
}

namespace {

// Objects made as a store read makes them: in a transaction with recording
// off, after which recording starts on an empty history. What happens to
// them next must undo back to the values read.
struct ReadObjectCase {
    char const* name;
    std::vector<int> writes;  // one transaction each, before the check
    bool deleteLast;          // then a transaction that deletes the object
    std::vector<int> undone;  // values after each undo, -1 for deleted
};

class StateUndoReadObjectTest : public StateUndoTest, public ::testing::WithParamInterface<ReadObjectCase> {
protected:
    CItem* Read(int value)
    {
        manager.Disable();
        CItem* item = nullptr;
        Transaction([&] { item = Create(value); });
        manager.Enable();
        manager.ClearAll();
        return item;
    }
};

TEST_P(StateUndoReadObjectTest, UndoGoesBackToTheValuesReadAndRedoForward)
{
    ReadObjectCase const& c = GetParam();
    CItem* item = Read(10);
    CItem* neighbour = Read(20);
    // Read and not written: one record, inside the object.
    EXPECT_EQ(1u, item->GetRecordCount());
    EXPECT_TRUE(item->HoldsRecordsInside());
    for (int value : c.writes)
        Transaction([&] { item->Set(value); });
    if (c.deleteLast)
        Transaction([&] { item->Delete(); });
    int const last = c.deleteLast ? -1 : (c.writes.empty() ? 10 : c.writes.back());
    EXPECT_EQ(last, item->Get());
    for (int value : c.undone) {
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(value, item->Get());
    }
    EXPECT_FALSE(manager.CanUndo());
    while (manager.CanRedo())
        ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(last, item->Get());
    // Back to the start once more: the records redo used are intact.
    while (manager.CanUndo())
        ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(10, item->Get());
    EXPECT_FALSE(item->IsDelete());
    EXPECT_EQ(20, neighbour->Get());
    EXPECT_TRUE(neighbour->HoldsRecordsInside());
}

INSTANTIATE_TEST_SUITE_P(
    Histories, StateUndoReadObjectTest,
    ::testing::Values(ReadObjectCase{"Written", {11}, false, {10}}, ReadObjectCase{"WrittenTwice", {11, 12}, false, {11, 10}},
                      ReadObjectCase{"Deleted", {}, true, {10}}, ReadObjectCase{"WrittenThenDeleted", {11}, true, {11, 10}}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(StateUndoTest, ObjectMadeAndDeletedAfterAReadLeavesTheReadAlone)
{
    manager.Disable();
    CItem* read = nullptr;
    Transaction([&] { read = Create(10); });
    manager.Enable();
    manager.ClearAll();
    Transaction([&] {
        Create(3)->Delete();
        read->Set(11);
    });
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(10, read->Get());
    EXPECT_FALSE(manager.CanUndo());
    ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(11, read->Get());
}

// Whatever order a transaction touches objects in, with new objects among
// them and one made and destroyed in it, and older ones destroyed after
// their write, its step switches them in registration order.
struct TouchOrderCase {
    char const* name;
    std::vector<int> order;      // indexes of the older objects, as written
    std::vector<int> destroyed{};  // older objects destroyed after the writes
};

class StateUndoTouchOrderTest : public StateUndoTest, public ::testing::WithParamInterface<TouchOrderCase> {};

TEST_P(StateUndoTouchOrderTest, StepSwitchesInRegistrationOrder)
{
    std::vector<CItem*> older;
    Transaction([&] {
        for (int n = 0; n < 5; ++n)
            older.push_back(Create(n));
    });
    std::vector<CQKStateUndoObject*> expected;
    Transaction([&] {
        for (int n : GetParam().order)
            older[static_cast<std::size_t>(n)]->Set(100 + n);
        delete Create(7);
        CItem* made = Create(8);
        made->Set(9);
        for (int n : GetParam().destroyed)
            delete std::exchange(older[static_cast<std::size_t>(n)], nullptr);
        for (int n : GetParam().order)
            if (older[static_cast<std::size_t>(n)] != nullptr)
                expected.push_back(older[static_cast<std::size_t>(n)]);
        std::sort(expected.begin(), expected.end(), [&](CQKStateUndoObject* a, CQKStateUndoObject* b) {
            return std::find(older.begin(), older.end(), a) < std::find(older.begin(), older.end(), b);
        });
        expected.push_back(made);
    });
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.Redo());
    CQKStateUndoObjectEvents const& events = heard.events.back();
    std::vector<CQKStateUndoObject*> switched;
    for (auto const& [type, object] : events)
        switched.push_back(object);
    EXPECT_EQ(expected, switched);
}

INSTANTIATE_TEST_SUITE_P(Orders, StateUndoTouchOrderTest,
                         ::testing::Values(TouchOrderCase{"InOrder", {0, 2, 4}}, TouchOrderCase{"Reversed", {4, 3, 1}},
                                           TouchOrderCase{"OneOutOfPlace", {0, 3, 2, 4}}, TouchOrderCase{"None", {}},
                                           TouchOrderCase{"FirstWrittenDestroyed", {4, 1, 3}, {4}},
                                           TouchOrderCase{"AllWrittenDestroyed", {2, 0}, {0, 2}},
                                           TouchOrderCase{"UnwrittenDestroyed", {3, 1}, {2}}),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
