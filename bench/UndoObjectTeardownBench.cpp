// Destroying every object of an undo manager one by one, as closing a big
// document does, in the orders a teardown takes: the cost per object must
// not grow with the number of objects (items_per_second stays flat from
// 10,000 to 1,000,000 objects).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

#include "CQKStateUndoManager.h"
#include "FrameworkClassRecords.h"

namespace {

struct CTeardownProp : CQKStateUndoObjectDataT<CTeardownProp> {
    int value = 0;
    auto Fields() const { return std::tie(value); }
};

class CTeardownItem : public CQKStateUndoObject {
public:
    explicit CTeardownItem(CQKStateUndoManager* m) : CQKStateUndoObject(m) {}
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CTeardownProp(); }
};

enum Order : int { kAsMade = 0, kReversed = 1, kShuffled = 2 };

std::vector<std::size_t> OrderOf(Order order, std::size_t count)
{
    std::vector<std::size_t> indexes(count);
    std::iota(indexes.begin(), indexes.end(), 0);
    if (order == kReversed)
        std::reverse(indexes.begin(), indexes.end());
    if (order == kShuffled)
        std::shuffle(indexes.begin(), indexes.end(), std::mt19937(53));
    return indexes;
}

void BM_DestroyUndoObjects(benchmark::State& state)
{
    RegisterFrameworkClassRecords();
    auto const count = static_cast<std::size_t>(state.range(0));
    std::vector<std::size_t> const order = OrderOf(static_cast<Order>(state.range(1)), count);
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<CQKStateUndoManager>();
        // As a read makes them: one transaction, recording off.
        manager->Disable();
        manager->BeginGroup(nullptr);
        std::vector<CTeardownItem*> items(count);
        for (auto& item : items) {
            item = new CTeardownItem(manager.get());
            std::ignore = item->data_x();
        }
        manager->EndGroup();
        state.ResumeTiming();
        for (std::size_t n : order)
            delete items[n];
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_DestroyUndoObjects)
    ->ArgsProduct({{10000, 100000, 1000000}, {kAsMade, kReversed, kShuffled}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
