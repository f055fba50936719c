// One update bracket that changes one object of a kernel holding 100,000
// undoable objects: the close of a transaction should cost what it touched,
// not what exists.

#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>
#include <vector>

#include "CQKArch.h"
#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"

namespace {

constexpr vj_ClassID kManagerClass = static_cast<vj_ClassID>(0x7000);
// Must differ from kManagerClass: each IsKindOf below accepts exactly one id, and the factory map
// uses this one as its key.
constexpr vj_ClassID kItemClass = static_cast<vj_ClassID>(0x7001);
constexpr CQKEventEnum kItemChanged = static_cast<CQKEventEnum>(0x700103);

class ItemEvent : public CQKKernelEventBase {
public:
    CQKEventEnum GetClassID() const override { return kItemChanged; }
    CQKKernelEventBase* Duplicate() const override { return new ItemEvent(*this); }
};

struct CItemProp : CQKStateUndoObjectDataT<CItemProp> {
    QKLong value = 0;
    double weight = 0;
    // std::tie hands out references to the live members, so code that goes through Fields() does
    // not see a member left out of the tuple; add new ones here too.
    auto Fields() const { return std::tie(value, weight); }
};

class CItem : public CQKKernelObject {
public:
    explicit CItem(CQKKernelContext* context) : CQKKernelObject(context) {}
    vj_ClassID GetClassID() const override { return kItemClass; }
    bool IsKindOf(vj_ClassID id) const override { return id == kItemClass; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CItemProp(); }
    void Serialize(CQKArch*) override {}

    // Opens a bracket of its own, so it can be called alone, as BM_BracketUndoRedo does, or inside
    // one the caller has opened on the kernel, as Fixture and BM_BracketChangingOneObject do.
    void Set(QKLong value)
    {
        GetKernelContext()->BeginUpdate();
        // Without data there is neither a change nor an event, but EndUpdate still runs, so the
        // bracket stays balanced.
        if (auto* d = data_t<CItemProp>()) {
            d->value = value;
            GetKernel()->GetInternalEventManager()->AddEvent(new ItemEvent());
        }
        GetKernelContext()->EndUpdate();
    }

    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context)
    {
        // The cast is unchecked: it holds because Fixture gives the kernel a CQKKernelContext
        // before it asks for an object.
        return new CItem(static_cast<CQKKernelContext*>(context));
    }
};

struct CManagerProp : CQKStateUndoObjectDataT<CManagerProp> {
    auto Fields() const { return std::tie(); }
};

class CItemManager : public CQKKernelManager {
public:
    explicit CItemManager(CQKKernelContext* context) : CQKKernelManager(context) {}
    vj_ClassID GetClassID() const override { return kManagerClass; }
    bool IsKindOf(vj_ClassID id) const override { return id == kManagerClass; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CManagerProp(); }
    void Serialize(CQKArch*) override {}
    // Ties kItemClass to CItem::Create; Fixture later asks for its items by this id alone.
    void GetObjectCreatePtrList(FactoryMap& factories) override { factories[kItemClass] = &CItem::Create; }

    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context)
    {
        return new CItemManager(static_cast<CQKKernelContext*>(context));
    }
};

// A listener on each side, as the kernel's managers and the views are.
class Counter : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong OnEventHandler(Event*) override { return ++events, 0; }
    long events = 0;
};

struct Fixture {
    explicit Fixture(int objects)
    {
        // The kernel gets the address of undo, which is declared before it and so outlives it.
        kernel = std::make_unique<CQKKernel>(&undo);
        kernel->SetContext(new CQKKernelContext(kernel.get()));
        kernel->InitKernel(new CQKObjectManager_RTTITyped());
        undo.SetDepth(100);
        kernel->BeginUpdate();
        kernel->GetObjectManager()->RegisterManagerT(kManagerClass, &CItemManager::Create);
        items.reserve(objects);
        for (int i = 0; i < objects; ++i) {
            auto* item = static_cast<CItem*>(kernel->GetObjectManager()->CreateObjectByClassID(kItemClass));
            item->Set(i);
            items.push_back(item);
        }
        kernel->EndUpdate();
        // Drops the steps recorded while filling the kernel, so the benchmarks start with an empty
        // history. The listeners join after the setup bracket has closed.
        undo.ClearAll();
        kernel->GetInternalEventManager()->AddListener(&internal);
        kernel->GetExternalEventManager()->AddListener(&external);
    }
    // Members die in reverse order, which would take the two counters away before the kernel that
    // was given their addresses. Resetting the kernel first keeps them alive through its teardown.
    ~Fixture() { kernel.reset(); }

    CQKStateUndoManager undo;
    std::unique_ptr<CQKKernel> kernel;
    std::vector<CItem*> items;
    Counter internal;
    Counter external;
};

void BM_BracketChangingOneObject(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    // The middle item: with 100,000 objects it is number 50,000, and the setup left 50,000 as its
    // value. The object count must be at least 1.
    CItem* item = fixture.items[fixture.items.size() / 2];
    QKLong value = 0;
    for (auto _ : state) {
        fixture.kernel->BeginUpdate();
        // Counting up makes each Set a real change: the first writes 1 over the setup's value, and
        // each later one writes one more than the last.
        item->Set(++value);
        fixture.kernel->EndUpdate();
    }
    state.counters["undo_steps"] = static_cast<double>(fixture.undo.GetUndoCount());
    state.counters["records"] = static_cast<double>(item->GetRecordCount());
}
// Two sizes a hundredfold apart: a bracket that costs only what it touched takes about the same
// time for both.
BENCHMARK(BM_BracketChangingOneObject)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same bracket followed by its undo and redo.
void BM_BracketUndoRedo(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    CItem* item = fixture.items.back();
    QKLong value = 0;
    for (auto _ : state) {
        // No outer bracket here: the one inside Set closes before Undo is called. Redo then puts
        // the value back, so the next round starts from the state this Set left.
        item->Set(++value);
        fixture.undo.Undo();
        fixture.undo.Redo();
    }
}
BENCHMARK(BM_BracketUndoRedo)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
