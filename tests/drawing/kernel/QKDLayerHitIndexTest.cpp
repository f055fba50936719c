/*
 * Checks that hit testing through the manager stays correct while the map changes under an index
 * that is already in use. A fresh map is built for each entry of a case table, asked once, changed
 * by the entry's function and then probed over a grid. At each probe the manager's answers are
 * compared, by pointer, with two slow searches that walk the layers directly and so serve as the
 * reference. The order matters: a change made before the first question would not show whether the
 * index notices it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KernelTestSupport.h"

using namespace kerneltest;

namespace {

// Overlapping drawings on two layers, one with a child placed outside it.
// Each case primes the hit index, changes the map, then compares every
// probe point's answer with the plain scan of the layers.
class HitIndexMap {
public:
    // Box n lies at (15n, 10n) and is 40 by 30, so neighbours overlap. Boxes 0 to 2 go to the back
    // layer and 3 to 5 to the front one, since the current layer is switched at n = 3; box 2 and
    // box 3 therefore overlap across layers.
    HitIndexMap()
    {
        manager = kernel.Manager();
        back = manager->lGet(0);
        kernel.Step([this] { front = manager->CreateLayer(); });
        for (int n = 0; n < 6; ++n) {
            if (n == 3)
                kernel.Step([this] { manager->SetCurrentLayer(front); });
            boxes.push_back(NewDrawing({n * 15.0, n * 10.0}, {40, 30}));
        }
        // The child's place adds its parent's origin: (15 + 100, 10 + 80) = (115, 90), while the
        // parent ends at (55, 40). A search that skipped everything outside the parent's own
        // rectangle would miss it.
        kernel.Step([this] {
            child = new TestDrawing(kernel.GetContext());
            child->Init();
            boxes[1]->drAdd(child);
            child->SetOrigin({100, 80});
            child->SetSize({10, 10});
        });
    }

    // Runs as a step of its own and adds to the current layer, which after the constructor is the
    // front one.
    TestDrawing* NewDrawing(TQKPoint<double> origin, TQKSize<double> size)
    {
        TestDrawing* drawing = nullptr;
        kernel.Step([&] {
            drawing = new TestDrawing(kernel.GetContext());
            drawing->Init();
            manager->drAdd(drawing);
            drawing->SetOrigin(origin);
            drawing->SetSize(size);
        });
        return drawing;
    }

    // What MouseOn answered before layers had an index.
    CQKDActiveZone* ScannedMouseOn(TQKPoint<double> const& point) const
    {
        // The last layer lies in front, so it is asked first. The loop uses n - 1 and stops at 0
        // because an unsigned counter cannot go below zero.
        for (unsigned n = manager->lSize(); n > 0; --n) {
            CQKDLayer* layer = manager->lGet(n - 1);
            if (layer == nullptr || !layer->IsVisible() || !layer->IsActive())
                continue;
            // The qualified name calls the base class version even if the layer overrides it; a
            // plain call would compare the index with itself.
            if (CQKDActiveZone* hit = layer->CQKDDrawingStorage::MouseOn(point))
                return hit;
        }
        return nullptr;
    }

    // Differs from the scan above in two ways: an inactive layer is still searched, and only the
    // drawings listed directly in the layer are tested, by their bounds, last one first.
    CQKDDrawing* ScannedFindByPos(TQKPoint<double> const& point) const
    {
        for (unsigned n = manager->lSize(); n > 0; --n) {
            CQKDLayer* layer = manager->lGet(n - 1);
            if (layer == nullptr || !layer->IsVisible())
                continue;
            auto const& entries = layer->drEntries();
            for (std::size_t d = entries.size(); d > 0; --d) {
                CQKDDrawing* drawing = entries[d - 1].Get();
                if (drawing != nullptr && drawing->IsPointInBound(point))
                    return drawing;
            }
        }
        return nullptr;
    }

    // Every probe agrees with the scan; the count of probes that hit
    // anything, so that a case cannot pass on an empty map.
    int ExpectAnswersMatchTheScan(std::string const& label)
    {
        int hits = 0;
        // Each axis takes 180 / 2.5 + 1 = 73 values. The step is exact in binary, and the boxes
        // start out with edges on multiples of 5, so probes fall right on edges as well as beside
        // them.
        for (double y = -20; y <= 160; y += 2.5) {
            for (double x = -20; x <= 160; x += 2.5) {
                TQKPoint<double> const point(x, y);
                CQKDActiveZone* const expected = ScannedMouseOn(point);
                EXPECT_EQ(manager->MouseOn(point), expected) << label << " at " << x << ", " << y;
                EXPECT_EQ(manager->FindDrawingByPos(point, false, nullptr), ScannedFindByPos(point))
                    << label << " at " << x << ", " << y;
                hits += expected != nullptr ? 1 : 0;
            }
        }
        return hits;
    }

    // Only the question matters, not its answer: it makes the index take in the map as it is now,
    // so that a later change has something to outdate.
    void Prime() { (void)manager->MouseOn(TQKPoint<double>(0, 0)); }

    TestKernel kernel;
    RecordingDrawManager* manager = nullptr;
    CQKDLayer* back = nullptr;
    CQKDLayer* front = nullptr;
    std::vector<TestDrawing*> boxes;
    TestDrawing* child = nullptr;
};

struct HitIndexCase {
    char const* name;
    // Receives a map that has already been primed, and may prime it again between two changes.
    std::function<void(HitIndexMap&)> change;
};

}  // namespace

TEST(LayerHitIndexTest, AnswersFollowEveryKindOfChange)
{
    using T = HitIndexMap;
    std::vector<HitIndexCase> const cases = {
        {"unchanged", [](T&) {}},
        {"moved far", [](T& t) { t.kernel.Step([&] { t.boxes[0]->SetOrigin({120, 120}); }); }},
        {"offset", [](T& t) { t.kernel.Step([&] { t.boxes[4]->Offset({-60, 50}); }); }},
        {"resized", [](T& t) { t.kernel.Step([&] { t.boxes[2]->SetSize({150, 140}); }); }},
        {"hidden", [](T& t) { t.kernel.Step([&] { t.boxes[5]->Hide(); }); }},
        {"shown again",
         [](T& t) {
             // The question in between is asked while the box is hidden, so showing it must bring
             // it back into an index that was used without it.
             t.kernel.Step([&] { t.boxes[5]->Hide(); });
             t.Prime();
             t.kernel.Step([&] { t.boxes[5]->Show(); });
         }},
        {"child moved", [](T& t) { t.kernel.Step([&] { t.child->SetOrigin({-10, 130}); }); }},
        {"parent moved with child", [](T& t) { t.kernel.Step([&] { t.boxes[1]->Offset({30, 30}); }); }},
        {"removed", [](T& t) { t.kernel.Step([&] { t.manager->drRemove(t.boxes[3]); }); }},
        {"added", [](T& t) { t.NewDrawing({140, 0}, {15, 150}); }},
        {"sent to the back", [](T& t) { t.kernel.Step([&] { t.front->drPutToBegin(t.boxes[5]); }); }},
        {"moved to the other layer",
         [](T& t) { t.kernel.Step([&] { t.boxes[0]->MoveToLayer(t.front); }); }},
        {"front layer hidden", [](T& t) { t.kernel.Step([&] { t.front->SetVisibleProp(false); }); }},
        {"undo of a move",
         [](T& t) {
             t.kernel.Step([&] { t.boxes[3]->SetOrigin({0, 120}); });
             t.Prime();
             // A failed ASSERT inside a lambda leaves only that lambda; the comparison with the
             // scan still runs afterwards.
             ASSERT_TRUE(t.kernel.GetUndoManager()->Undo());
         }},
        {"redo of a move",
         [](T& t) {
             t.kernel.Step([&] { t.boxes[3]->SetOrigin({0, 120}); });
             ASSERT_TRUE(t.kernel.GetUndoManager()->Undo());
             // Asked while the box is back at (45, 30), so it is the redo that has to outdate the
             // index, not the move before it.
             t.Prime();
             ASSERT_TRUE(t.kernel.GetUndoManager()->Redo());
         }},
        {"undo of a removal",
         [](T& t) {
             t.kernel.Step([&] { t.manager->drRemove(t.boxes[4]); });
             t.Prime();
             ASSERT_TRUE(t.kernel.GetUndoManager()->Undo());
         }},
        {"moved twice in one step, hit tested between",
         [](T& t) {
             t.kernel.Step([&] {
                 t.boxes[2]->SetOrigin({90, 0});
                 // The step is still open here. An index refreshed only at the close, or outdated
                 // only once per step, would go on answering for (90, 0) after the second move.
                 t.Prime();
                 t.boxes[2]->SetOrigin({0, 100});
             });
         }},
        {"pre-stage taken", [](T& t) { t.boxes[0]->SetPreStageHit(t.boxes[0]); }},
        {"cancelled step",
         [](T& t) {
             // The bracket is opened by hand because it has to end in a cancel. Box 1 carries the
             // child, so both places must go back.
             t.kernel.GetContext()->BeginUpdate();
             t.boxes[1]->SetOrigin({110, 110});
             t.Prime();
             t.kernel.GetContext()->CancelUpdate();
         }},
    };
    for (HitIndexCase const& test : cases) {
        // A new map for each case keeps the changes from adding up.
        HitIndexMap map;
        map.Prime();
        test.change(map);
        EXPECT_GT(map.ExpectAnswersMatchTheScan(test.name), 0) << test.name;
    }
}
