// 1,000 relations on a map page of 10,000 topics (a grid of 100 columns by
// 100 rows, each relation from one topic to another a few rows and columns
// away): every relation recomputed, and the draw manager's hit test at a
// point on a curve and at a point on empty paper among them.

#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "QKDContext.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class RelationBenchMap {
public:
    RelationBenchMap() : kernel(nullptr)
    {
        kernel.InitDrawKernel();
        CKQVozuDevDrawManager* manager = kernel.GetVozuDevDrawManager();
        kernel.GetContext()->BeginUpdate();
        std::vector<CKQTopicDrawing*> topics;
        for (int row = 0; row < 100; ++row) {
            for (int column = 0; column < 100; ++column) {
                CKQTopicDrawing* topic = manager->CreateTopicDrawing();
                topic->SetOrigin(TQKPoint<double>(column * 200.0, row * 100.0));
                topic->SetSize(TQKSize<double>(100, 30));
                topics.push_back(topic);
            }
        }
        for (int n = 0; n < 1000; ++n) {
            CKQTopicDrawing* from = topics[static_cast<std::size_t>(n * 10)];
            CKQTopicDrawing* to = topics[static_cast<std::size_t>((n * 10 + 203) % 10000)];
            auto* relation = dynamic_cast<CKQRelationDrawing*>(manager->CreateDrawing(&class_CKQRelationDrawing));
            relation->SetSourceOrientation(n % 2, 2 + n % 2);
            relation->Connect(from, to);
            relations.push_back(relation);
        }
        kernel.GetContext()->EndUpdate();
    }

    CKQVozuDevDrawKernel kernel;
    std::vector<CKQRelationDrawing*> relations;
};

void BM_UpdateAllRelations(benchmark::State& state)
{
    RelationBenchMap map;
    for (auto _ : state) {
        map.kernel.GetContext()->BeginUpdate();
        for (CKQRelationDrawing* relation : map.relations)
            relation->UpdateAll();
        map.kernel.GetContext()->EndUpdate();
    }
}
BENCHMARK(BM_UpdateAllRelations)->Unit(benchmark::kMillisecond);

void BM_MouseOnAmongRelations(benchmark::State& state)
{
    RelationBenchMap map;
    CKQRelationDrawing* relation = map.relations[500];
    TQKPoint<double> const begin = relation->GetBeginPoint();
    TQKPoint<double> const onCurve(begin.x + relation->GetBeginVectorPoint().x * 0.05,
                                   begin.y + relation->GetBeginVectorPoint().y * 0.05);
    TQKPoint<double> const paper(150.0, 65.0);
    CKQVozuDevDrawManager* manager = map.kernel.GetVozuDevDrawManager();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->MouseOn(onCurve));
        benchmark::DoNotOptimize(manager->MouseOn(paper));
    }
}
BENCHMARK(BM_MouseOnAmongRelations)->Unit(benchmark::kMicrosecond);

}  // namespace
