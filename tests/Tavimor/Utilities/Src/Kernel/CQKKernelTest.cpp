/*
 * Tests the kernel's update bracket. Changes and events made between BeginUpdate and EndUpdate are
 * collected; the outermost close delivers the events to internal and then external listeners and
 * records one undo step, while a cancel drops both. A small node class and its manager give the
 * kernel something to change, and two watchers write into one shared log so that the order of
 * delivery can be read from it. Further tests cover undo and redo notifications, saving and
 * loading, and kernel messages.
 */
#include "CQKKernel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "CQKArch.h"
#include "CQKEventListener.h"
#include "CQKKernelContext.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKSerializationKernelItem.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "IQKKernelMessageListener.h"
#include "IQKMemoryFile.h"
#include "IQKSerializationManager.h"

namespace {

constexpr vj_ClassID kNodeManagerClass = static_cast<vj_ClassID>(0x7000);
constexpr vj_ClassID kNodeClass = static_cast<vj_ClassID>(0x7001);
constexpr CQKEventEnum kNodeChanged = static_cast<CQKEventEnum>(0x700103);

class NodeEvent : public CQKKernelEventBase {
public:
    explicit NodeEvent(QKLong id) : m_id(id) {}
    CQKEventEnum GetClassID() const override { return kNodeChanged; }
    // The copy keeps m_id, so it names the same node as the original.
    CQKKernelEventBase* Duplicate() const override { return new NodeEvent(*this); }
    QKLong m_id;
};

// Holds the node's state apart from the node itself, which lets undo put an earlier value back
// while pointers to the node stay valid.
struct CNodeProp : CQKStateUndoObjectDataT<CNodeProp> {
    QKLong value = 0;
    // Gives references to the members, so a new member has to be added to the tie to be seen
    // through it.
    auto Fields() const { return std::tie(value); }
};

// A kernel object whose setter works the way every kernel object's does:
// inside a bracket, it posts its event on the internal manager.
class CNode : public CQKKernelObject {
public:
    explicit CNode(CQKKernelContext* context) : CQKKernelObject(context) {}
    vj_ClassID GetClassID() const override { return kNodeClass; }
    bool IsKindOf(vj_ClassID id) const override { return id == kNodeClass; }
    // Must create the same type that data_t is asked for in Serialize, Get and Set.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CNodeProp(); }
    // One function serves both directions, so any further member has to be stored and loaded at
    // the same place in the order.
    void Serialize(CQKArch* archive) override
    {
        CNodeProp* d = data_t<CNodeProp>();
        if (archive->IsStoring())
            *archive << d->value;
        else
            *archive >> d->value;
    }

    QKLong Get() const
    {
        auto const* d = data_t<CNodeProp>();
        // -1 marks a node without state and keeps it apart from a stored 0.
        return d ? d->value : -1;
    }
    // If no bracket is open, the one opened here is the outermost, and the event is delivered
    // before Set returns. Inside a caller's bracket the event waits for that one to close. A node
    // without state posts nothing, but the bracket is still closed, because EndUpdate stands
    // outside the condition.
    void Set(QKLong value)
    {
        CQKKernelContext* context = GetKernelContext();
        context->BeginUpdate();
        if (auto* d = data_t<CNodeProp>()) {
            d->value = value;
            GetKernel()->GetInternalEventManager()->AddEvent(new NodeEvent(GetID()));
        }
        context->EndUpdate();
    }

    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context)
    {
        // The cast is unchecked: the factory has to be called with a kernel context.
        return new CNode(static_cast<CQKKernelContext*>(context));
    }
};

struct CNodeManagerProp : CQKStateUndoObjectDataT<CNodeManagerProp> {
    // The manager has no state of its own, so there is nothing to tie.
    auto Fields() const { return std::tie(); }
};

class CNodeManager : public CQKKernelManager {
public:
    explicit CNodeManager(CQKKernelContext* context) : CQKKernelManager(context) {}
    vj_ClassID GetClassID() const override { return kNodeManagerClass; }
    bool IsKindOf(vj_ClassID id) const override { return id == kNodeManagerClass; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CNodeManagerProp(); }
    void Serialize(CQKArch*) override {}
    // Links the class id to its factory function. This is how CreateObjectByClassID can make nodes
    // once the manager is registered.
    void GetObjectCreatePtrList(FactoryMap& factories) override { factories[kNodeClass] = &CNode::Create; }

    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context)
    {
        return new CNodeManager(static_cast<CQKKernelContext*>(context));
    }
};

// Records "name:id" for every event it receives.
class Watcher : public CQKEventListener {
public:
    Watcher(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    QKLong OnEventHandler(Event* e) override
    {
        // The unchecked cast relies on NodeEvent being the only event class posted to these
        // managers.
        m_log.push_back(m_name + ":" + std::to_string(static_cast<NodeEvent*>(e)->m_id));
        // Runs after the entry is logged, so whatever the hook sets off appears later in the log.
        if (onEvent)
            onEvent();
        return 0;
    }
    std::string m_name;
    // A reference to the fixture's log, shared by both watchers; separate logs could not show
    // which of them was called first.
    std::vector<std::string>& m_log;
    std::function<void()> onEvent;
};

class UndoHeard : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override
    {
        // Other notifications fail the cast and are skipped. The array is copied, so a test can
        // read it after the notification is gone.
        if (auto* undo = QKRttiCast<CQKStateUndoNotification>(n); undo && undo->GetObjectEventArray())
            last = *undo->GetObjectEventArray();
        return 0;
    }
    CQKStateUndoObjectEvents last;
};

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterFrameworkClassRecords();
        kernel = std::make_unique<CQKKernel>(&undo);
        auto* objects = new CQKObjectManager_RTTITyped();
        auto* context = new CQKKernelContext(kernel.get());
        kernel->SetContext(context);
        kernel->InitKernel(objects);
        // Registering creates the manager object, which is a change like any other and needs a
        // bracket.
        kernel->BeginUpdate();
        objects->RegisterManagerT(kNodeManagerClass, &CNodeManager::Create);
        kernel->EndUpdate();
        // Drops the step recorded for the registration, so the tests count undo steps from 0.
        undo.ClearAll();
        // The listeners join after the setup, so the log starts empty.
        kernel->GetInternalEventManager()->AddListener(&internal);
        kernel->GetExternalEventManager()->AddListener(&external);
        undo.AddListener(&heard);
    }
    // Ends the kernel while its listeners still exist. Members are destroyed in reverse order, so
    // without this the watchers would go first.
    void TearDown() override { kernel.reset(); }

    // The outer bracket makes creation and first value a single undo step; the bracket inside Set
    // is merely nested. Each call therefore adds one step and one event.
    CNode* NewNode(QKLong value)
    {
        kernel->BeginUpdate();
        auto* node = static_cast<CNode*>(kernel->GetObjectManager()->CreateObjectByClassID(kNodeClass));
        node->Set(value);
        kernel->EndUpdate();
        return node;
    }

    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel;
    std::vector<std::string> log;
    Watcher internal{"in", log};
    Watcher external{"ex", log};
    UndoHeard heard;
};

TEST_F(KernelTest, CloseDeliversInternalThenExternalThenRecordsTheStep)
{
    CNode* node = NewNode(1);
    std::string const id = std::to_string(node->GetID());
    EXPECT_EQ((std::vector<std::string>{"in:" + id, "ex:" + id}), log);
    EXPECT_EQ(1u, undo.GetUndoCount());

    bool groupOpenDuringDelivery = false;
    // The undo group has to be open while listeners run, or changes they make could not become
    // part of the same step.
    external.onEvent = [&] { groupOpenDuringDelivery = undo.IsWithinGroup(); };
    node->Set(2);
    EXPECT_TRUE(groupOpenDuringDelivery);
    EXPECT_FALSE(undo.IsWithinGroup());
}

TEST_F(KernelTest, OnlyTheOutermostCloseDeliversAndRecords)
{
    CNode* node = NewNode(1);
    log.clear();
    kernel->BeginUpdate();
    kernel->BeginUpdate();
    node->Set(2);
    // Closes only the inner bracket, so nothing is delivered and the undo count is still the 1
    // from NewNode.
    kernel->EndUpdate();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(1u, undo.GetUndoCount());
    kernel->EndUpdate();
    EXPECT_EQ(2u, log.size());
    EXPECT_EQ(2u, undo.GetUndoCount());
}

TEST_F(KernelTest, CancelDropsTheEventsAndTheChanges)
{
    CNode* node = NewNode(1);
    QKLong const nodeID = node->GetID();
    log.clear();
    kernel->BeginUpdate();
    node->Set(5);
    auto* created = static_cast<CNode*>(kernel->GetObjectManager()->CreateObjectByClassID(kNodeClass));
    QKLong const createdID = created->GetID();
    kernel->BeginUpdate();
    kernel->CancelUpdate();  // inner cancel: the outermost close cancels
    // An ordinary close, but the cancel asked for inside turns it into a cancel of the whole outer
    // bracket: the value goes from 5 back to 1 and the new object is gone.
    kernel->EndUpdate();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(1, node->Get());
    EXPECT_EQ(nullptr, kernel->GetObjectManager()->GetObjectByID(createdID));
    EXPECT_EQ(node, kernel->GetObjectManager()->GetObjectByID(nodeID));
    EXPECT_EQ(1u, undo.GetUndoCount());
    // The events were dropped, not just held back for the next close.
    EXPECT_FALSE(kernel->GetInternalEventManager()->IsWaitingEvents());
}

TEST_F(KernelTest, ListenerChangesJoinTheClosingBracket)
{
    CNode* a = NewNode(1);
    CNode* b = NewNode(10);
    log.clear();
    internal.onEvent = [&] {
        // The check ends the chain: when the event for b arrives, b is already 11 and nothing more
        // is posted.
        if (b->Get() == 10)
            b->Set(11);  // opens no bracket of its own and starts no nested delivery
    };
    a->Set(2);
    internal.onEvent = nullptr;
    EXPECT_EQ(11, b->Get());
    // Two steps come from creating the nodes and one from a->Set(2). The listener's change to b
    // adds no step of its own.
    EXPECT_EQ(3u, undo.GetUndoCount());
    // Internal: both events (the second in a later pass); external: both.
    EXPECT_EQ(4u, log.size());
    // One undo therefore takes back both changes, and the notification lists two objects.
    undo.Undo();
    EXPECT_EQ(1, a->Get());
    EXPECT_EQ(10, b->Get());
    EXPECT_EQ(2u, heard.last.size());
    EXPECT_EQ(kQKUndoObjectChanged, heard.last[0].first);
}

TEST_F(KernelTest, UndoAndRedoAnnounceRestoredChangedAndDeleted)
{
    CNode* kept = NewNode(1);
    CNode* removed = NewNode(2);
    // A change, a deletion and a creation share one bracket, so a single undo has to reverse three
    // different kinds of change.
    kernel->BeginUpdate();
    kept->Set(3);
    removed->Delete();
    CNode* added = static_cast<CNode*>(kernel->GetObjectManager()->CreateObjectByClassID(kNodeClass));
    kernel->EndUpdate();
    // The deleted node still exists in memory, since undo may bring it back; it is only excluded
    // from saving.
    EXPECT_FALSE(removed->IsCanSerialize());

    undo.Undo();
    // Looks up what the last notification said about one object, with 0 for an object that it did
    // not list.
    auto typeOf = [&](CQKStateUndoObject* o) {
        for (auto const& [type, object] : heard.last)
            if (object == o)
                return static_cast<int>(type);
        return 0;
    };
    EXPECT_EQ(kQKUndoObjectChanged, typeOf(kept));
    EXPECT_EQ(kQKUndoObjectRestored, typeOf(removed));
    // Undoing a creation is announced as a deletion, just as undoing a deletion is announced as a
    // restoration. Redo swaps the two again.
    EXPECT_EQ(kQKUndoObjectDeleted, typeOf(added));
    EXPECT_EQ(1, kept->Get());
    EXPECT_TRUE(removed->IsCanSerialize());
    undo.Redo();
    EXPECT_EQ(kQKUndoObjectRestored, typeOf(added));
    EXPECT_EQ(kQKUndoObjectDeleted, typeOf(removed));
    EXPECT_EQ(3, kept->Get());
}

TEST_F(KernelTest, EventsAnsweredForeverStayQueuedAndAreReported)
{
    CNode* node = NewNode(1);
    std::vector<QKLong> reports;
    kernel->SetOverrunReporter([&](QKLong rounds, std::size_t) { reports.push_back(rounds); });
    QKULong externalOverruns = 0;
    kernel->GetExternalEventManager()->SetOverrunReporter([&](QKLong, std::size_t) { ++externalOverruns; });
    // The user interface answers every change with a new change.
    external.onEvent = [&] { kernel->GetInternalEventManager()->AddEvent(new NodeEvent(node->GetID())); };
    // One change is enough to start the cycle: its external delivery posts a new internal event,
    // which leads to another external delivery. The kernel gives up after kMaxFlushRounds and
    // reports once.
    node->Set(2);
    external.onEvent = nullptr;
    EXPECT_EQ(std::vector<QKLong>{CQKKernel::kMaxFlushRounds}, reports);
    EXPECT_GT(externalOverruns, 0u);
    // Giving up loses nothing: the undelivered event is still queued.
    EXPECT_TRUE(kernel->GetInternalEventManager()->IsWaitingEvents());
    // The next close delivers them.
    node->Set(3);
    EXPECT_FALSE(kernel->GetInternalEventManager()->IsWaitingEvents());
    EXPECT_FALSE(kernel->GetExternalEventManager()->IsWaitingEvents());
}

TEST_F(KernelTest, KernelItemKeepsTheUndoDepth)
{
    NewNode(4);
    // A depth chosen by the test, so that finding it again in the other undo manager shows that it
    // came from the saved data.
    undo.SetDepth(50);
    IQKSerializationManager document;
    document.SetWriteVersion(11);
    CQKSerializationKernelItem item(kernel.get());
    document.AddItem(&item);
    EXPECT_EQ(30, item.GetCode());

    CQKArch store(nullptr, 0, CQKArch::smStore);
    item.Serialize(&store);
    IQKMemoryFile* memory = store.GetMemoryFile();
    // Copied out of the store archive's memory file, which gives the load below a buffer of its
    // own.
    std::vector<unsigned char> bytes(static_cast<unsigned char const*>(memory->GetBuffer()),
                                     static_cast<unsigned char const*>(memory->GetBuffer()) + memory->GetLength());
    // Stops the test here if the data is too short, because the next lines read the first byte and
    // the last four.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(11, bytes[0]);
    // The undo depth comes last, as four little-endian bytes: 50 is 50, 0, 0, 0.
    EXPECT_EQ((std::vector<unsigned char>{50, 0, 0, 0}), std::vector<unsigned char>(bytes.end() - 4, bytes.end()));

    CQKStateUndoManager otherUndo;
    CQKKernel other(&otherUndo);
    other.SetContext(new CQKKernelContext(&other));
    other.InitKernel(new CQKObjectManager_RTTITyped());
    other.BeginUpdate();
    // The receiving kernel needs the manager before loading, since the factory for the node class
    // comes from it.
    other.GetObjectManager()->RegisterManagerT(kNodeManagerClass, &CNodeManager::Create);
    other.EndUpdate();
    CQKSerializationKernelItem otherItem(&other);
    CQKArch load(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    otherItem.Serialize(&load);
    // Follows Serialize as the second stage of a load; the depth and the object count are looked
    // at only after both.
    otherItem.AfterSerialize(&load);
    EXPECT_FALSE(load.HasError());
    EXPECT_EQ(50u, otherUndo.GetDepth());
    // The manager and the one node. The manager that was registered beforehand is not counted a
    // second time when the saved one arrives.
    EXPECT_EQ(2u, other.GetObjectManager()->GetObjectCount());
}

TEST_F(KernelTest, DeletedObjectIsLeftOutOfTheSavedSystem)
{
    CNode* node = NewNode(4);
    NewNode(5);
    kernel->BeginUpdate();
    node->Delete();
    kernel->EndUpdate();
    CQKArch store(nullptr, 0, CQKArch::smStore);
    kernel->GetObjectManager()->Serialize(&store);
    auto const* raw = static_cast<unsigned char const*>(store.GetMemoryFile()->GetBuffer());
    // Three objects were made, the manager and two nodes, so a 3 here would mean that the deleted
    // node had been saved as well.
    EXPECT_EQ(2, raw[4]);  // the manager and the live node
}

class Answer : public IQKKernelMessageListener {
public:
    explicit Answer(QKLong answer) : m_answer(answer) {}
    // The comma operator counts the call first and then returns the fixed answer.
    QKLong QKOnKernelMessage(CQKKernelMessageBase*) override { return ++asked, m_answer; }
    QKLong m_answer;
    int asked = 0;
};

TEST_F(KernelTest, KernelMessageStopsAtTheFirstAnswer)
{
    Answer zero(0), seven(7), nine(9), silent(5);
    silent.SetEnabled(false);
    CQKKernelMessageBroadcaster* messager = kernel->GetMessager();
    // Listeners are asked in the order they were added. The disabled one is passed over, 0 counts
    // as no answer and lets the message go on, and 7 ends it before nine is reached.
    for (Answer* a : {&silent, &zero, &seven, &nine})
        messager->AddListener(a);
    CQKKernelMessageBase message;
    EXPECT_EQ(7, messager->BroadcastKernelMessage(&message));
    EXPECT_EQ(0, silent.asked);
    EXPECT_EQ(0, nine.asked);
    {
        // A listener that is destroyed takes itself off the broadcaster, so four remain and not
        // five.
        Answer gone(3);
        messager->AddListener(&gone);
    }
    EXPECT_EQ(4u, messager->GetListeners().size());
}

} // namespace
