// Painting a map page's topics: 10,000 topic drawings cycling through every
// shape, the callouts among them pointing at their parent, each painted in
// its own place into one bitmap as the draw manager paints a page. Pens,
// brushes and callout geometry are made per paint, so this is what a full
// repaint of a large page costs on top of the device.

#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "GYBMContext.h"
#include "GYVectorFormatManager.h"
#include "IGYGraphics.h"
#include "KQDefaultShapes.h"
#include "QKDContext.h"
#include "QKDStyle.h"
#include "QKDStyleAttribVariant.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class ShapesPage {
public:
    ShapesPage() : kernel(nullptr)
    {
        kernel.InitDrawKernel();
        CreateDefaultShapes(outlines);
        CKQVozuDevDrawManager* manager = kernel.GetVozuDevDrawManager();
        kernel.GetContext()->BeginUpdate();
        manager->SetShapeOutlines(&outlines);
        // 100 parents in a column, each with 99 topics to its right, the
        // shapes running through 0 to 17.
        for (int m = 0; m < 100; ++m) {
            CKQTopicDrawing* parent = Topic(0, m * 400.0, nullptr, eShapeRoundedRectangle);
            for (int c = 0; c < 99; ++c)
                Topic(300 + (c % 9) * 120.0, m * 400.0 + (c / 9) * 40.0, parent, c % 18);
        }
        kernel.GetContext()->EndUpdate();
    }

    void PaintAll(IGYGraphics* graphics)
    {
        for (CKQTopicDrawing* topic : topics) {
            TQKPoint<double> const origin = topic->GetGlobalOrigin();
            graphics->PushTransform();
            // Every topic lands inside the bitmap, so the device paints it all.
            graphics->Translate(origin.x - static_cast<int>(origin.x / 400.0) * 400.0, 0.0);
            topic->DrawSelf(graphics);
            graphics->PopTransform();
        }
    }

private:
    CKQTopicDrawing* Topic(double x, double y, CKQTopicDrawing* parent, int shape)
    {
        CKQTopicDrawing* topic = kernel.GetVozuDevDrawManager()->CreateTopicDrawing();
        topic->SetOrigin(TQKPoint<double>(x, y));
        topic->SetSize(TQKSize<double>(100, 30));
        dynamic_cast<CQKDStyleAttribVariant*>(
            topic->GetCustomStyle()->GetAttribIn(KQAttrib(kKQAttrTopicShape), true, true))
            ->SetValue(shape);
        if (parent != nullptr) {
            topic->iSetParent(parent);
            topic->iShow();
        }
        topics.push_back(topic);
        return topic;
    }

    CKQVozuDevDrawKernel kernel;
    GYVectorFormatManager outlines;
    std::vector<CKQTopicDrawing*> topics;
};

void BM_PaintTenThousandTopics(benchmark::State& state)
{
    ShapesPage page;
    GYBMContext bitmap;
    bitmap.Create(1600, 400, GYPF_ARGB_PREMULTIPLIED);
    std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(&bitmap);
    for (auto _ : state)
        page.PaintAll(graphics.get());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PaintTenThousandTopics)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
