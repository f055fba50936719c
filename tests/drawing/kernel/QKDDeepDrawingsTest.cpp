// Drawings nested a hundred thousand deep, as a crafted store holds them:
// the read, the restore that closes it, painting, invalidation, hit tests,
// the places on the page, deleting and its undo, hiding and showing,
// copying, saving and closing all end, in time linear in the drawings and
// without running out of stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CQKPreCopyObjectList.h"

#include "../graphics/DeviceTestSupport.h"
#include "DrawManagerTestSupport.h"
#include "QKDLayer.h"

using namespace dmtest;

namespace {

constexpr int kDepth = 100000;
TQKPoint<double> const kStep{0.1, 0.3};

// A chain of boxes, each the only child of the one before and at kStep
// from it, 4 by 3 units in size. The chain is linked in the records, as a
// store holds it: linking through drAdd would place every box below
// again at each step.
Bytes NestedStore(int depth)
{
    TestKernel source;
    source.Step([&] {
        auto* objects = source.GetObjectManager();
        PaintedBox* parent = nullptr;
        for (int n = 0; n < depth; ++n) {
            auto* box = dynamic_cast<PaintedBox*>(objects->CreateObjectByClassID(&class_CPaintedBox));
            box->SetOriginProp(kStep);
            box->SetSizeProp(TQKSize<double>(4.0, 3.0));
            if (parent == nullptr) {
                source.Manager()->drAdd(box);
            } else {
                parent->ListExactly({box});
                box->SetOwnerProp(parent);
            }
            parent = box;
        }
    });
    return Save(source);
}

// The store of a chain kDepth deep, made once for the tests of a process.
Bytes const& Stored()
{
    static Bytes const stored = NestedStore(kDepth);
    return stored;
}

// The chain from `top` down.
std::vector<CQKDDrawing*> ChainFrom(CQKDDrawing* top)
{
    std::vector<CQKDDrawing*> chain;
    for (CQKDDrawing* drawing = top; drawing != nullptr;
         drawing = drawing->drEntries().empty() ? nullptr : drawing->drEntries().front().Get())
        chain.push_back(drawing);
    return chain;
}

// The chain below the first top-level drawing.
std::vector<CQKDDrawing*> Chain(CQKDDrawManager* manager)
{
    return ChainFrom(manager->drEntries().empty() ? nullptr : manager->drEntries().front().Get());
}

// The place the zone's own walk over its owners gives, nearest first.
TQKPoint<double> OwnWalkPlace(CQKDDrawing* drawing)
{
    TQKPoint<double> const before = drawing->GetGlobalOrigin();
    drawing->UpdateGlobalOrigin();
    TQKPoint<double> const place = drawing->GetGlobalOrigin();
    drawing->SetGlobalOriginProp(before);
    return place;
}

bool AllDeleted(std::vector<CQKDDrawing*> const& chain, bool deleted)
{
    return std::all_of(chain.begin(), chain.end(), [deleted](CQKDDrawing* drawing) { return drawing->IsDelete() == deleted; });
}

bool AllVisible(std::vector<CQKDDrawing*> const& chain, bool visible)
{
    return std::all_of(chain.begin(), chain.end(), [visible](CQKDDrawing* drawing) { return drawing->IsVisible() == visible; });
}

using DeepDrawings = DrawManagerFixture;

TEST_F(DeepDrawings, AHundredThousandNestedDrawingsLoadPaintAndAnswerHitTests)
{
    ASSERT_TRUE(Load(kernel, Stored()));
    std::vector<CQKDDrawing*> const chain = Chain(manager);
    ASSERT_EQ(chain.size(), static_cast<std::size_t>(kDepth));

    // Each box stands at the sum of the origins above it, added nearest
    // first as the zone's own walk adds them, and the walk agrees.
    TQKPoint<double> const third = chain[2]->GetGlobalOrigin();
    EXPECT_EQ(third.x, (kStep.x + kStep.x) + kStep.x);
    EXPECT_EQ(third.y, (kStep.y + kStep.y) + kStep.y);
    for (std::size_t n : {std::size_t{0}, std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{1000},
                          chain.size() - 1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(chain[n]->GetGlobalOrigin(), OwnWalkPlace(chain[n]));
        EXPECT_NEAR(chain[n]->GetGlobalOrigin().x, kStep.x * static_cast<double>(n + 1), 1e-6);
        EXPECT_NEAR(chain[n]->GetGlobalOrigin().y, kStep.y * static_cast<double>(n + 1), 1e-6);
    }

    auto bitmap = bitmap_test::NewBitmap(32, 32);
    std::vector<IQKDDrawing*> drawn;
    TQKRect<double> const content(0, 0, 32, 32);
    manager->FillBMContext(bitmap.get(), TQKRect<double>(), false, &content, &drawn, nullptr);
    EXPECT_EQ(drawn, std::vector<IQKDDrawing*>{chain.front()});
    chain.front()->Invalidate();

    // Only the first box holds this point; the deep ones are far away.
    TQKPoint<double> const point(0.15, 0.35);
    EXPECT_EQ(manager->MouseOn(point), chain.front());
    EXPECT_EQ(manager->FindDrawingByPos(point, false, nullptr), chain.front());
    EXPECT_FALSE(manager->MouseOn(TQKRect<double>(0.12, 0.32, 0.18, 0.38)).empty());

    // Moving the top box places the whole chain again.
    kernel.Step([&] { chain.front()->SetOrigin(TQKPoint<double>(10.1, 0.3)); });
    EXPECT_NEAR(chain.back()->GetGlobalOrigin().x, 10.0 + kStep.x * kDepth, 1e-6);
    EXPECT_EQ(chain.back()->GetGlobalOrigin(), OwnWalkPlace(chain.back()));
}

}  // namespace

namespace {

TEST_F(DeepDrawings, DeletingTheTopOfAHundredThousandIsOneStepThatUndoAndRedoTakeBackAndForth)
{
    ASSERT_TRUE(Load(kernel, Stored()));
    std::vector<CQKDDrawing*> const chain = Chain(manager);
    ASSERT_EQ(chain.size(), static_cast<std::size_t>(kDepth));
    Bytes const saved = Save(kernel);

    kernel.Step([&] { manager->drDelete(chain.front()); });
    EXPECT_TRUE(manager->drEmpty());
    EXPECT_TRUE(AllDeleted(chain, true));
    EXPECT_EQ(kernel.CountLive<PaintedBox>(), 0);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chain(manager), chain);
    EXPECT_TRUE(AllDeleted(chain, false));
    EXPECT_EQ(chain.back()->GetGlobalOrigin(), OwnWalkPlace(chain.back()));
    EXPECT_NEAR(chain.back()->GetGlobalOrigin().x, kStep.x * kDepth, 1e-6);
    // The chain is whole again: it saves as it did before.
    EXPECT_EQ(Save(kernel), saved);

    ASSERT_TRUE(Redo());
    EXPECT_TRUE(manager->drEmpty());
    EXPECT_TRUE(AllDeleted(chain, true));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chain(manager), chain);

    // Deleting from the middle leaves the drawings above it.
    kernel.Step([&] { chain[9]->drDelete(chain[10]); });
    EXPECT_EQ(Chain(manager).size(), 10u);
    EXPECT_TRUE(AllDeleted({chain.begin() + 10, chain.end()}, true));
}

TEST_F(DeepDrawings, HidingAndShowingTheTopOfAHundredThousandReachesTheBottom)
{
    ASSERT_TRUE(Load(kernel, Stored()));
    std::vector<CQKDDrawing*> const chain = Chain(manager);
    ASSERT_EQ(chain.size(), static_cast<std::size_t>(kDepth));

    kernel.Step([&] { chain.front()->Hide(); });
    EXPECT_TRUE(AllVisible(chain, false));
    kernel.Step([&] { chain.front()->Show(); });
    EXPECT_TRUE(AllVisible(chain, true));
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(AllVisible(chain, false));
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(AllVisible(chain, true));
}

TEST_F(DeepDrawings, AHundredThousandNestedDrawingsSaveCopyAndPasteAsTheyWereRead)
{
    ASSERT_TRUE(Load(kernel, Stored()));
    std::vector<CQKDDrawing*> const chain = Chain(manager);
    ASSERT_EQ(chain.size(), static_cast<std::size_t>(kDepth));
    // What a loaded chain writes reads back to the same bytes.
    Bytes const saved = Save(kernel);
    TestKernel again;
    ASSERT_TRUE(Load(again, saved));
    EXPECT_EQ(Save(again), saved);

    // A copy of the top takes the chain along, each drawing once.
    std::vector<int> ids{chain.front()->GetID()};
    CQKPreCopyObjectList<ClassID const*> list(&ids, kernel.GetObjectManager());
    chain.front()->PreCopy(list);
    EXPECT_EQ(ids.size(), chain.size());
    EXPECT_EQ(ids.back(), chain.back()->GetID());

    Bytes const copied = StoreBytes([&](CQKArch* archive) { kernel.GetObjectManager()->Copy(archive, ids); });
    TestKernel other;
    QKPastedIDs pairs;
    other.Step([&] {
        BytesArchive archive(copied);
        ASSERT_TRUE(other.GetObjectManager()->Paste(archive.get(), {}, pairs));
    });
    std::vector<CQKDDrawing*> const pasted =
        ChainFrom(dynamic_cast<CQKDDrawing*>(other.Object(pairs.at(chain.front()->GetID()))));
    ASSERT_EQ(pasted.size(), chain.size());
    EXPECT_EQ(pasted.back()->GetGlobalOrigin(), OwnWalkPlace(pasted.back()));
}

// Closing a document destroys its drawings as they stand: a live chain, and
// one deleted with its step still held by the history.
TEST_F(DeepDrawings, AKernelClosesOverAHundredThousandNestedDrawingsLiveOrDeleted)
{
    Bytes const& stored = Stored();
    for (bool const deleted : {false, true}) {
        SCOPED_TRACE(deleted);
        auto closing = std::make_unique<TestKernel>();
        ASSERT_TRUE(Load(*closing, stored));
        if (deleted) {
            CQKDDrawManager* drawings = closing->Manager();
            closing->Step([&] { drawings->drDelete(drawings->drEntries().front().Get()); });
            ASSERT_TRUE(drawings->drEmpty());
        }
        closing.reset();
    }
}

}  // namespace

namespace {

// Records, in order, which drawing announced its deletion or a change of
// its visibility.
class OrderListener : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override
    {
        auto const* drawing = dynamic_cast<CQKDDrawing const*>(source);
        if (drawing != nullptr && (dynamic_cast<CQKDInnerMessageChangeVisible*>(n) != nullptr ||
                                   dynamic_cast<CQKDInnerMessageDeleteDrawing*>(n) != nullptr))
            heard.push_back(names.at(drawing));
        return 0;
    }

    std::map<CQKDDrawing const*, std::string> names;
    std::vector<std::string> heard;
};

// The walks keep the order in which listeners hear a tree hidden and
// shown: each drawing after those below it, children in list order. A
// deletion is heard from the drawing asked first, then deepest first,
// children from the last.
TEST_F(DeepDrawings, ListenersHearATreeHiddenShownAndDeletedInTheWalksOrder)
{
    PaintedBox* p = Box({0, 0, 100, 100});
    PaintedBox* a = Box({0, 0, 40, 40}, p);
    PaintedBox* a1 = Box({0, 0, 10, 10}, a);
    PaintedBox* a2 = Box({10, 0, 10, 10}, a);
    PaintedBox* b = Box({50, 0, 40, 40}, p);
    OrderListener listener;
    listener.names = {{p, "p"}, {a, "a"}, {a1, "a1"}, {a2, "a2"}, {b, "b"}};
    for (auto const& [drawing, name] : listener.names)
        const_cast<CQKDDrawing*>(drawing)->AddListener(&listener);

    kernel.Step([&] { p->Hide(); });
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"a1", "a2", "a", "b", "p"}));
    listener.heard.clear();
    kernel.Step([&] { p->Show(); });
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"a1", "a2", "a", "b", "p"}));
    listener.heard.clear();
    kernel.Step([&] { manager->drDelete(p); });
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"p", "b", "a2", "a1", "a"}));
    for (auto const& [drawing, name] : listener.names)
        const_cast<CQKDDrawing*>(drawing)->RemoveListener(&listener);
}

}  // namespace
