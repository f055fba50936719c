// Writing and reading an object stream of one million small objects that
// refer to each other (each to its predecessor and to a parent a hundred
// objects back), through a memory archive.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "CQKArch.h"
#include "CQKContext_RTTITyped.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKObject_RTTITyped.h"
#include "IQKMemoryFile.h"

namespace {

constexpr int kObjectCount = 1'000'000;
constexpr vj_ClassID kNode = vj_ClassID(0x1001);
constexpr QKULong kArchiveSize = 32u << 20;

class Node : public CQKObject_RTTITyped {
public:
    explicit Node(CQKContextT<vj_ClassID>* context) : CQKObject_RTTITyped(context) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context) { return new Node(context); }

    vj_ClassID GetClassID() const override { return kNode; }
    bool IsKindOf(vj_ClassID classID) const override { return classID == kNode; }

    // One method handles both directions, so the two branches must name the same fields in the
    // same order: value, previous, parent. Nothing written here marks where a field begins;
    // changing one branch alone would make a load take one field's bytes for another's.
    void Serialize(CQKArch* archive) override
    {
        auto* objects = GetObjectManager();
        if (archive->IsStoring()) {
            *archive << value;
            objects->_WriteObjectPtr(archive, previous);
            objects->_WriteObjectPtr(archive, parent);
        } else {
            *archive >> value;
            objects->_ReadObjectPtr(archive, previous, true);
            objects->_ReadObjectPtr(archive, parent, true);
        }
    }

    QKLong value = 0;
    // Not assigned in node 0, which has no predecessor; parent is likewise not assigned in nodes 0
    // to 99.
    CQKObjectPtrT<Node, vj_ClassID> previous;
    CQKObjectPtrT<Node, vj_ClassID> parent;
};

struct System {
    System()
    {
        objects = std::make_unique<CQKObjectManager_RTTITyped>();
        objects->SetContextT(&context);
        RegisterNodeFactory();
    }

    void RegisterNodeFactory()
    {
        // Hands the object manager the function that makes a Node for kNode; it has no data of its
        // own and declines to be serialized. The ID it returns must equal the one it is registered
        // under below.
        struct Factories : CQKObject_RTTITyped, CQKManagerT<vj_ClassID> {
            explicit Factories(CQKContextT<vj_ClassID>* context) : CQKObject_RTTITyped(context) {}
            static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context) { return new Factories(context); }
            vj_ClassID GetClassID() const override { return vj_ClassID(1); }
            bool IsCanSerialize() override { return false; }
            void Serialize(CQKArch* /*archive*/) override {}
            void GetObjectCreatePtrList(FactoryMap& factories) override { factories[kNode] = &Node::Create; }
        };
        objects->RegisterManagerT(vj_ClassID(1), &Factories::Create);
    }

    // Keeps the nodes in creation order so that earlier ones can be found by index; the vector
    // holds plain pointers and is dropped at the end. Node 250 gets node 249 as previous and node
    // 150 as parent.
    void Populate()
    {
        std::vector<Node*> nodes;
        nodes.reserve(kObjectCount);
        for (int i = 0; i < kObjectCount; ++i) {
            auto* node = static_cast<Node*>(objects->CreateObjectByClassID(kNode));
            node->value = i;
            if (i > 0)
                node->previous = nodes.back();
            if (i >= 100)
                node->parent = nodes[i - 100];
            nodes.push_back(node);
        }
    }

    // Declared before objects, which is given its address, so it is destroyed after the object
    // manager.
    CQKContext_RTTITyped context;
    std::unique_ptr<CQKObjectManager_RTTITyped> objects;
};

std::vector<unsigned char> Write(System& system)
{
    CQKArch archive(nullptr, kArchiveSize, CQKArch::smStore);
    system.objects->Serialize(&archive);
    IQKMemoryFile* memory = archive.GetMemoryFile();
    auto const* data = static_cast<unsigned char const*>(memory->GetBuffer());
    // Copied because the buffer is reached through the archive, a local that ends with this
    // function.
    return std::vector<unsigned char>(data, data + memory->GetLength());
}

void BM_WriteObjectStream(benchmark::State& state)
{
    System system;
    system.Populate();
    std::size_t bytes = 0;
    for (auto _ : state) {
        CQKArch archive(nullptr, kArchiveSize, CQKArch::smStore);
        system.objects->Serialize(&archive);
        bytes = archive.GetMemoryFile()->GetLength();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ReadObjectStream(benchmark::State& state)
{
    std::vector<unsigned char> stream;
    {
        // The inner scope ends the source system before the loop, so that just the bytes are
        // carried into the measurement.
        System source;
        source.Populate();
        stream = Write(source);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each load starts from a system that has the node factory but no nodes; building it stays
        // outside the timing.
        auto system = std::make_unique<System>();
        state.ResumeTiming();
        CQKArch archive(stream.data(), static_cast<QKULong>(stream.size()), CQKArch::smLoad);
        bool const loaded = system->objects->Serialize(&archive);
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        // 1,000,001 objects are expected, one more than the nodes that Populate makes.
        if (!loaded || system->objects->GetObjectCount() != kObjectCount + 1)
            state.SkipWithError("the stream did not load");
        // Freed while the clock is stopped; left to the end of the scope, the destruction of the
        // loaded system would be timed.
        system.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}

} // namespace

BENCHMARK(BM_WriteObjectStream)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadObjectStream)->Unit(benchmark::kMillisecond)->Iterations(5);
