// A drawing space of 10,000 drawings, each with a custom style of two
// attributes and one zone: saving it, loading it (with the re-linking of
// every drawing), clearing it as one undo step and undoing that, and one
// z-order change as one undo step. And a chain of drawings nested 10,000
// and 100,000 deep, as a crafted store holds them, loaded, and its top
// deleted (then the deletion undone) or hidden.
// Goals: save < 150 ms, load < 300 ms, clear and its undo < 100 ms each,
// SendToForeground < 1 ms; a nested load linear in the depth (100,000
// within 15 times 10,000); a nested delete, its undo and a hide each
// within 20 times (the larger chain leaves the caches).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CQKArch.h"
#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "IQKMemoryFile.h"
#include "NewDrawKernel.h"
#include "QKDConnector.h"
#include "QKDContext.h"
#include "QKDDrawManager.h"
#include "QKDLayer.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleManager.h"
#include "QKDTextDrawing.h"
#include "QKDrawKernel.h"

namespace {

constexpr int kDrawings = 10000;

std::unique_ptr<CQKDrawKernel> FilledKernel()
{
    std::unique_ptr<CQKDrawKernel> kernel = NewDrawKernel();
    CQKDDrawManager* manager = kernel->GetDrawManager();
    kernel->GetContext()->BeginUpdate();
    for (int n = 0; n < kDrawings; ++n) {
        CQKDDrawing* drawing = manager->CreateDrawing(&class_CQKDTextDrawing);
        drawing->SetSize({40, 20});
        drawing->SetOrigin({(n % 100) * 50.0, (n / 100) * 30.0});
        CQKDStyle* style = drawing->GetCustomStyle();
        static_cast<CQKDStyleAttribVariant*>(style->AddAttribIn(kQKDAttrLineWidth, &class_CQKDStyleAttribVariant))
            ->SetValue(2.0);
        static_cast<CQKDStyleAttribVariant*>(style->AddAttribIn(kQKDAttrShadowSize, &class_CQKDStyleAttribVariant))
            ->SetValue(3.0);
        drawing->CreateActiveZone(1, &class_CQKDActiveZone);
    }
    kernel->GetContext()->EndUpdate();
    return kernel;
}

std::vector<unsigned char> Save(CQKDrawKernel& kernel)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    kernel.GetObjectManager()->Serialize(&archive);
    IQKMemoryFile* memory = archive.GetMemoryFile();
    auto const* data = static_cast<unsigned char const*>(memory->GetBuffer());
    return std::vector<unsigned char>(data, data + memory->GetLength());
}

void BM_SaveDrawings(benchmark::State& state)
{
    std::unique_ptr<CQKDrawKernel> kernel = FilledKernel();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = Save(*kernel).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveDrawings)->Unit(benchmark::kMillisecond);

// Loads the store into a fresh kernel for each iteration; only the read is
// timed, and a read that fails or lists other than `topDrawings` drawings
// ends the benchmark.
void LoadEachIteration(benchmark::State& state, std::vector<unsigned char> const& bytes, int topDrawings)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CQKDrawKernel> kernel = NewDrawKernel();
        state.ResumeTiming();
        CQKArch archive(const_cast<unsigned char*>(bytes.data()), static_cast<QKULong>(bytes.size()),
                        CQKArch::smLoad);
        bool const loaded = kernel->GetObjectManager()->Serialize(&archive);
        kernel->GetObjectManager()->AfterSerialize(&archive);
        if (!loaded || static_cast<int>(kernel->GetDrawManager()->drSize()) != topDrawings)
            state.SkipWithError("the store did not load");
        state.PauseTiming();
        kernel.reset();
        state.ResumeTiming();
    }
}

void BM_LoadDrawings(benchmark::State& state)
{
    std::vector<unsigned char> const bytes = Save(*FilledKernel());
    LoadEachIteration(state, bytes, kDrawings);
}
BENCHMARK(BM_LoadDrawings)->Unit(benchmark::kMillisecond);

// Connectors, each the only child of the one before, linked in the
// records as a store reads them.
std::vector<unsigned char> NestedStore(int depth)
{
    std::unique_ptr<CQKDrawKernel> kernel = NewDrawKernel();
    auto* objects = kernel->GetObjectManager();
    kernel->GetContext()->BeginUpdate();
    CQKDDrawing* parent = nullptr;
    for (int n = 0; n < depth; ++n) {
        auto* drawing = dynamic_cast<CQKDDrawing*>(objects->CreateObjectByClassID(&class_CQKDConnector));
        drawing->SetOriginProp({0.5, 0.25});
        drawing->SetSizeProp({8, 6});
        if (parent == nullptr) {
            kernel->GetDrawManager()->drAdd(drawing);
        } else {
            parent->drAppend(drawing);
            drawing->SetOwnerProp(parent);
        }
        parent = drawing;
    }
    kernel->GetContext()->EndUpdate();
    return Save(*kernel);
}

void BM_LoadNestedDrawings(benchmark::State& state)
{
    std::vector<unsigned char> const bytes = NestedStore(static_cast<int>(state.range(0)));
    LoadEachIteration(state, bytes, 1);
}
BENCHMARK(BM_LoadNestedDrawings)->Arg(10000)->Arg(100000)->ArgNames({"depth"})->Unit(benchmark::kMillisecond);

std::unique_ptr<CQKDrawKernel> LoadedKernel(std::vector<unsigned char> const& bytes)
{
    std::unique_ptr<CQKDrawKernel> kernel = NewDrawKernel();
    CQKArch archive(const_cast<unsigned char*>(bytes.data()), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    kernel->GetObjectManager()->Serialize(&archive);
    kernel->GetObjectManager()->AfterSerialize(&archive);
    return kernel;
}

// What is timed on the top of a loaded chain: deleting it, undoing the
// deletion, or hiding it.
enum class NestedChange { kDelete, kUndoDelete, kHide };

void BM_ChangeNestedDrawings(benchmark::State& state)
{
    std::vector<unsigned char> const bytes = NestedStore(static_cast<int>(state.range(0)));
    auto const change = static_cast<NestedChange>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CQKDrawKernel> kernel = LoadedKernel(bytes);
        CQKDDrawManager* manager = kernel->GetDrawManager();
        CQKDDrawing* top = manager->drGet(0);
        auto const step = [&kernel](auto&& body) {
            kernel->GetContext()->BeginUpdate();
            body();
            kernel->GetContext()->EndUpdate();
        };
        if (change == NestedChange::kUndoDelete)
            step([&] { manager->drDelete(top); });
        state.ResumeTiming();
        if (change == NestedChange::kDelete)
            step([&] { manager->drDelete(top); });
        else if (change == NestedChange::kUndoDelete)
            kernel->GetUndoManager()->Undo();
        else
            step([&] { top->Hide(); });
        state.PauseTiming();
        bool const done = change == NestedChange::kHide ? !top->IsVisible()
                                                        : top->IsDelete() == (change == NestedChange::kDelete);
        if (!done)
            state.SkipWithError("the change did not take");
        kernel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeNestedDrawings)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2}})
    ->ArgNames({"depth", "change"})
    ->Unit(benchmark::kMillisecond);

void BM_ClearDrawingsAndUndo(benchmark::State& state)
{
    bool const undo = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CQKDrawKernel> kernel = FilledKernel();
        CQKDDrawManager* manager = kernel->GetDrawManager();
        if (undo) {
            kernel->GetContext()->BeginUpdate();
            manager->drClear();
            kernel->GetContext()->EndUpdate();
        }
        state.ResumeTiming();
        if (undo) {
            kernel->GetUndoManager()->Undo();
        } else {
            kernel->GetContext()->BeginUpdate();
            manager->drClear();
            kernel->GetContext()->EndUpdate();
        }
        state.PauseTiming();
        if (manager->drSize() != (undo ? static_cast<unsigned>(kDrawings) : 0u))
            state.SkipWithError("the clear or its undo did not take");
        kernel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearDrawingsAndUndo)->Arg(0)->Arg(1)->ArgNames({"undo"})->Unit(benchmark::kMillisecond);

void BM_SendToForeground(benchmark::State& state)
{
    std::unique_ptr<CQKDrawKernel> kernel = FilledKernel();
    CQKDDrawManager* manager = kernel->GetDrawManager();
    CQKDLayer* layer = manager->GetCurrentLayer();
    for (auto _ : state) {
        CQKDDrawing* back = layer->drGet(0);
        kernel->GetContext()->BeginUpdate();
        back->SendToForeground();
        kernel->GetContext()->EndUpdate();
    }
}
BENCHMARK(BM_SendToForeground)->Unit(benchmark::kMicrosecond);

}  // namespace
