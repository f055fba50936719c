/*
 * Exercises the layers of a draw manager: their order, storage and deletion, and how drawings
 * belong to them. A drawing added to the manager is listed twice, in the manager's own list and in
 * that of the current layer, and many of the tests check that both lists change together. Changes
 * mostly run inside kernel.Step, and Undo takes back one such step at a time, so how a test groups
 * its calls decides what an undo restores. Hit testing and the content frame are checked as
 * results of the same lists.
 */
#include <gtest/gtest.h>

#include "KernelTestSupport.h"
#include "QKDrawKernelNotificationMessage.h"

using namespace kerneltest;

namespace {

// Starts with three layers: the one the manager already has, and two more created in one step.
class LayerTest : public ::testing::Test {
protected:
    LayerTest()
    {
        manager = kernel.Manager();
        first = manager->lGet(0);
        kernel.Step([this] {
            second = manager->CreateLayer();
            third = manager->CreateLayer();
        });
    }
    // Adds the drawing in a step of its own, to whichever layer is current at the time of the
    // call.
    TestDrawing* NewDrawing()
    {
        TestDrawing* drawing = nullptr;
        kernel.Step([&] {
            drawing = new TestDrawing(kernel.GetContext());
            drawing->Init();
            manager->drAdd(drawing);
        });
        return drawing;
    }
    std::vector<CQKDLayer*> Order() const
    {
        std::vector<CQKDLayer*> layers;
        for (unsigned n = 0; n < manager->lSize(); ++n)
            layers.push_back(manager->lGet(n));
        return layers;
    }

    TestKernel kernel;
    RecordingDrawManager* manager = nullptr;
    CQKDLayer* first = nullptr;
    CQKDLayer* second = nullptr;
    CQKDLayer* third = nullptr;
};

}  // namespace

TEST_F(LayerTest, ANewLayerIsVisibleAndActiveAndKeepsBothThroughTheStore)
{
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(second->IsActive());
    kernel.Step([this] { second->SetActiveProp(false); });
    Bytes const bytes = StoreBytes([this](CQKArch* archive) { second->Serialize(archive); });
    // Visible is left on and active is switched off, so the two flags are stored as the differing
    // bytes 1 and 0; storing them in the wrong order would fail.
    ByteWriter expected;
    expected.I32(-1).I32(0).U8(1).U8(0);
    EXPECT_EQ(bytes, expected.bytes);
    // The third layer had both flags on, so the inactive state it shows afterwards can only come
    // from the bytes.
    kernel.Step([&] {
        BytesArchive archive(bytes);
        third->Serialize(archive.get());
    });
    EXPECT_TRUE(third->IsVisible());
    EXPECT_FALSE(third->IsActive());
}

TEST_F(LayerTest, MovesFollowThePositionRules)
{
    // Moving the last layer to the end changes nothing.
    kernel.Step([this] { manager->lPutToEnd(third); });
    EXPECT_EQ(Order(), (std::vector<CQKDLayer*>{first, second, third}));
    kernel.Step([this] { manager->lPutToEnd(first); });
    EXPECT_EQ(Order(), (std::vector<CQKDLayer*>{second, third, first}));
    kernel.Step([this] { manager->lPutToPos(first, 0); });
    EXPECT_EQ(Order(), (std::vector<CQKDLayer*>{first, second, third}));
    // With three layers the last position is 2. Position 3 leaves the order alone; it is not taken
    // as "the end", which would give second, third, first.
    kernel.Step([this] { manager->lPutToPos(first, 3); });
    EXPECT_EQ(Order(), (std::vector<CQKDLayer*>{first, second, third}));
    kernel.Step([this] { manager->lPutToBegin(third); });
    EXPECT_EQ(Order(), (std::vector<CQKDLayer*>{third, first, second}));
}

TEST_F(LayerTest, DeletingOrClearingOnlyTouchesListedLayers)
{
    // This layer is made by the object manager and never put in the list, so lDelete refuses it
    // and leaves it undeleted.
    CQKDLayer* stray = nullptr;
    kernel.Step([&] {
        stray = dynamic_cast<CQKDLayer*>(kernel.GetObjectManager()->CreateObjectByClassID(&class_CQKDLayer));
    });
    EXPECT_FALSE(manager->lDelete(stray));
    EXPECT_FALSE(stray->IsDelete());
    TestDrawing* drawing = NewDrawing();
    // Clearing only empties the list: the first layer is not deleted and still holds its drawing,
    // unlike with DeleteLayer.
    kernel.Step([this] { manager->lClear(); });
    EXPECT_TRUE(manager->lEmpty());
    EXPECT_FALSE(first->IsDelete());
    EXPECT_EQ(first->drFind(drawing), 0);
}

TEST_F(LayerTest, ReadingTheLayerListDeletesTheLayersListedBefore)
{
    Bytes const bytes = StoreBytes([this](CQKArch* archive) { manager->Serialize(archive); });
    // The manager reads its own bytes back. The list is replaced, not extended, and the old layers
    // can still be asked through their pointers because deletion marks them.
    kernel.Step([&] {
        BytesArchive archive(bytes);
        manager->Serialize(archive.get());
    });
    EXPECT_TRUE(first->IsDelete());
    EXPECT_TRUE(third->IsDelete());
}

TEST_F(LayerTest, NewDrawingsJoinTheCurrentLayerAndLeaveItWithTheManager)
{
    ASSERT_EQ(manager->GetCurrentLayer(), first);
    EXPECT_TRUE(manager->SetCurrentLayer(second));
    // Null is refused and the second layer stays current, as the drawing created next shows.
    EXPECT_FALSE(manager->SetCurrentLayer(nullptr));
    TestDrawing* drawing = NewDrawing();
    EXPECT_EQ(drawing->GetLayer(), second);
    EXPECT_EQ(second->drFind(drawing), 0);
    // The owner is the manager, not the layer, although both list the drawing.
    EXPECT_EQ(drawing->GetOwner(), manager);
    EXPECT_EQ(manager->drFind(drawing), 0);
    kernel.Step([&] { EXPECT_TRUE(manager->drRemove(drawing)); });
    EXPECT_EQ(second->drFind(drawing), -1);
    EXPECT_EQ(drawing->GetLayer(), nullptr);
    EXPECT_EQ(drawing->GetOwner(), nullptr);
    // A second removal finds nothing to take out and reports false.
    EXPECT_FALSE(manager->drRemove(drawing));
}

TEST_F(LayerTest, AddingADrawingOfAnotherListMovesItToTheCurrentLayer)
{
    TestDrawing* parent = NewDrawing();
    TestDrawing* child = nullptr;
    kernel.Step([&] {
        child = new TestDrawing(kernel.GetContext());
        child->Init();
        parent->drAdd(child);
        child->SetOwner(parent);
    });
    EXPECT_EQ(child->GetDrawingStorage(), parent);
    // A nested drawing reports the layer of its parent without being added to the manager.
    EXPECT_EQ(child->GetLayer(), first);
    // Adding takes the child out of its parent's list first, so it is never listed in both. It
    // comes behind the parent, which has index 0, hence the 1 in both lists.
    kernel.Step([&] { manager->drAdd(child); });
    EXPECT_EQ(parent->drFind(child), -1);
    EXPECT_EQ(manager->drFind(child), 1);
    EXPECT_EQ(first->drFind(child), 1);
    // Unlike drRemove, drDelete also marks the drawing as deleted.
    kernel.Step([&] { EXPECT_TRUE(manager->drDelete(child)); });
    EXPECT_TRUE(child->IsDelete());
    EXPECT_EQ(manager->drFind(child), -1);
    EXPECT_EQ(first->drFind(child), -1);
}

// Drawings removed in a batch leave the list and their layers at its end,
// the others keeping their order; one added again ends the wait first, so
// it is listed once. Undo brings the lists back as they were.
TEST_F(LayerTest, DrawingsRemovedInABatchLeaveTheirListsTogetherAtItsEnd)
{
    std::vector<TestDrawing*> drawings;
    for (int n = 0; n < 3; ++n)
        drawings.push_back(NewDrawing());
    // Drawings 0 to 2 are now in the first layer, and 3 to 5 will join the second.
    kernel.Step([&] { manager->SetCurrentLayer(second); });
    for (int n = 0; n < 3; ++n)
        drawings.push_back(NewDrawing());
    // Takes the common base of manager and layer, so one helper reads both kinds of list.
    auto const listed = [](CQKDDrawingStorage const& list) {
        std::vector<CQKDDrawing*> order;
        for (unsigned n = 0; n < list.drSize(); ++n)
            order.push_back(list.drGet(n));
        return order;
    };
    // Batches nest, and only the outermost end takes the drawings out. Owner and layer are cleared
    // at once, so in between the manager still lists six drawings, some without an owner. The
    // order 4, 0, 1 shows that the removal order does not affect the order of those that stay.
    kernel.Step([&] {
        manager->BeginRemovalBatch();
        manager->BeginRemovalBatch();
        for (int n : {4, 0, 1})
            EXPECT_TRUE(manager->drDelete(drawings[n]));
        manager->EndRemovalBatch();
        EXPECT_EQ(drawings[0]->GetOwner(), nullptr);
        EXPECT_EQ(drawings[0]->GetLayer(), nullptr);
        EXPECT_EQ(manager->drSize(), 6u) << "the inner end leaves the lists alone";
        manager->EndRemovalBatch();
    });
    EXPECT_EQ(listed(*manager), (std::vector<CQKDDrawing*>{drawings[2], drawings[3], drawings[5]}));
    EXPECT_EQ(listed(*first), (std::vector<CQKDDrawing*>{drawings[2]}));
    EXPECT_EQ(listed(*second), (std::vector<CQKDDrawing*>{drawings[3], drawings[5]}));

    kernel.Step([&] {
        manager->BeginRemovalBatch();
        EXPECT_TRUE(manager->drRemove(drawings[3]));
        EXPECT_TRUE(manager->drRemove(drawings[2]));
        // The list was 2, 3, 5. Adding 3 again takes it out of its old place and appends it, so
        // once 2 has gone the result is 5, 3. The second layer is still current, so 3 goes back
        // there.
        manager->drAdd(drawings[3]);
        manager->EndRemovalBatch();
    });
    EXPECT_EQ(listed(*manager), (std::vector<CQKDDrawing*>{drawings[5], drawings[3]}));
    EXPECT_EQ(listed(*first), std::vector<CQKDDrawing*>{});
    EXPECT_EQ(listed(*second), (std::vector<CQKDDrawing*>{drawings[5], drawings[3]}));

    // One undo for each of the two batch steps; the steps that created the drawings stay.
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    EXPECT_EQ(manager->drSize(), 6u);
    EXPECT_EQ(listed(*first), (std::vector<CQKDDrawing*>{drawings[0], drawings[1], drawings[2]}));
    EXPECT_EQ(listed(*second), (std::vector<CQKDDrawing*>{drawings[3], drawings[4], drawings[5]}));
}

TEST_F(LayerTest, HitTestsAskTheLastVisibleActiveLayerFirst)
{
    TestDrawing* below = NewDrawing();
    kernel.Step([&] { manager->SetCurrentLayer(third); });
    TestDrawing* above = NewDrawing();
    kernel.Step([&] {
        // Both drawings cover the same square, so only the order and state of their layers decide
        // which one is hit.
        for (TestDrawing* drawing : {below, above}) {
            drawing->SetOrigin({0, 0});
            drawing->SetSize({20, 20});
        }
    });
    EXPECT_EQ(manager->MouseOn(TQKPoint<double>(5, 5)), above);
    kernel.Step([&] { third->SetActiveProp(false); });
    EXPECT_EQ(manager->MouseOn(TQKPoint<double>(5, 5)), below);
    // The rectangle form also skips the inactive layer: it meets both drawings but returns one.
    EXPECT_EQ(manager->MouseOn(TQKRect<double>(0, 0, 1, 1)).size(), 1u);
}

TEST_F(LayerTest, DeletingALayerTakesItsDrawingsAlongAndUndoBringsThemBack)
{
    EXPECT_TRUE(manager->SetCurrentLayer(third));
    TestDrawing* drawing = NewDrawing();
    // Takes the layer's drawings out of the manager's list as well and makes another layer
    // current. The undo brings back all of it, including which layer was current.
    kernel.Step([&] { EXPECT_TRUE(manager->DeleteLayer(third)); });
    EXPECT_TRUE(third->IsDelete());
    EXPECT_TRUE(drawing->IsDelete());
    EXPECT_EQ(manager->drFind(drawing), -1);
    EXPECT_EQ(manager->GetCurrentLayer(), first);
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    EXPECT_FALSE(drawing->IsDelete());
    EXPECT_EQ(manager->drFind(drawing), 0);
    EXPECT_EQ(third->drFind(drawing), 0);
    EXPECT_EQ(manager->GetCurrentLayer(), third);

    kernel.Step([&] {
        manager->DeleteLayer(second);
        manager->DeleteLayer(third);
    });
    // The manager keeps at least one layer, so deleting the only one left is refused.
    EXPECT_FALSE(manager->DeleteLayer(first));
    EXPECT_EQ(manager->lSize(), 1u);
}

TEST_F(LayerTest, ContentChangesUpdateTheContentFrameAtTheClose)
{
    TestDrawing* drawing = NewDrawing();
    // The frame is read after the step because it is brought up to date at its close. Origin (10,
    // 20) and size (30, 40) give left 10, top 20, right 40, bottom 60.
    kernel.Step([&] {
        drawing->SetOrigin({10, 20});
        drawing->SetSize({30, 40});
        manager->drRemove(drawing);
        manager->drAdd(drawing);
    });
    EXPECT_EQ(manager->GetContentFrame(), TQKRect<double>(10, 20, 40, 60));

    // A listener of the content-frame message may enlarge the rectangle.
    struct Margins : CQKListener {
        QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override
        {
            auto* message = dynamic_cast<CQKDrawKernelNotificationMessage*>(n);
            // Other messages carry other data, so the identifier must be checked before the first
            // value is treated as a rectangle. The rectangle is changed in place, and the manager
            // keeps the result.
            if (message != nullptr && message->GetID() == CQKDrawKernelNotificationMessage::kContentFrame)
                reinterpret_cast<TQKRect<double>*>(message->GetFirst())->left -= 5;
            return 0;
        }
    } margins;
    manager->AddListener(&margins);
    kernel.Step([&] { drawing->SetSize({30, 50}); manager->drRemove(drawing); manager->drAdd(drawing); });
    // Left is 10 - 5 from the listener, and bottom is 20 + 50 from the new size.
    EXPECT_EQ(manager->GetContentFrame(), TQKRect<double>(5, 20, 40, 70));
    // The listener is a local object and the manager outlives this function, so it has to be taken
    // off before it goes out of scope.
    manager->RemoveListener(&margins);
}
