#include <gtest/gtest.h>

#include <algorithm>

#include "DrawManagerTestSupport.h"
#include "QKDWYSIWYGManager.h"

using namespace dmtest;

namespace {

class WYSIWYGManagerTest : public DrawManagerFixture {
protected:
    WYSIWYGManagerTest()
    {
        manager->EnableWYSIWYG();
        preview = manager->GetWYSIWYGManager();
    }

    std::size_t Registered() const { return kernel.GetUndoManager()->GetRegisteredCount(); }

    CQKDWYSIWYGManager* preview = nullptr;
};

}  // namespace

TEST_F(WYSIWYGManagerTest, APreviewShownAndClearedLeavesNoTraceInUndoOrTheStore)
{
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetDrawManager(), manager);
    PaintedBox* parent = Box({0, 0, 50, 50});
    Box({5, 5, 10, 10}, parent);
    PaintedBox* second = Box({60, 0, 80, 20});
    PaintedBox* third = Box({90, 0, 99, 20});
    // A custom style is copied with its drawing.
    Step([&] { second->GetCustomStyle(); });
    Step([&] { third->SetOrigin(TQKPoint<double>(90, 1)); });
    std::size_t const registered = Registered();
    int const live = kernel.CountLive<PaintedBox>();
    Bytes const before = Save(kernel);

    for (PaintedBox* box : {parent, second, third})
        preview->drAdd(static_cast<CQKDDrawing*>(box));
    ASSERT_EQ(preview->drSize(), 3u);
    CQKDDrawing* clone = preview->drGet(0);
    EXPECT_TRUE(clone->IsInWYSIWYGMode());
    EXPECT_EQ(clone->drSize(), 1u);
    EXPECT_EQ(Registered(), registered);
    // A save during the gesture writes none of the clones.
    EXPECT_EQ(Save(kernel), before);
    // The preview is hit first while it runs, and a clone of a clone is refused.
    preview->drAdd(clone);
    EXPECT_EQ(preview->drSize(), 3u);

    manager->calls.clear();
    preview->drClear();
    EXPECT_EQ(std::count(manager->calls.begin(), manager->calls.end(), "begin"), 1);
    EXPECT_TRUE(preview->drEmpty());
    EXPECT_EQ(Registered(), registered);
    EXPECT_EQ(kernel.CountLive<PaintedBox>(), live);
    EXPECT_EQ(Save(kernel), before);
    // Undo takes back the last real step, the third box's move.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(third->GetOrigin(), TQKPoint<double>(90, 0));
    EXPECT_FALSE(second->IsDelete());
}

TEST_F(WYSIWYGManagerTest, TheSameDrawingTwiceGivesTwoClonesAndForeignDrawingsAreRefused)
{
    PaintedBox* box = Box({0, 0, 10, 10});
    preview->drAdd(static_cast<CQKDDrawing*>(box));
    preview->drAdd(static_cast<CQKDDrawing*>(box));
    EXPECT_EQ(preview->drSize(), 2u);
    EXPECT_FALSE(preview->drRemove(box));
    EXPECT_FALSE(preview->drDelete(box));
    EXPECT_FALSE(preview->drDelete(nullptr));
    preview->drAdd(static_cast<CQKDDrawing const*>(nullptr));
    EXPECT_EQ(preview->drSize(), 2u);
    CQKDDrawing* clone = preview->drGet(1);
    EXPECT_TRUE(preview->drDelete(clone));
    EXPECT_EQ(preview->drSize(), 1u);
    // The box itself is untouched.
    EXPECT_FALSE(box->IsDelete());
    EXPECT_EQ(manager->drSize(), 1u);
    // While the preview runs the point is the clone's.
    clone = preview->drGet(0);
    manager->SetInEditMode(true);
    CQKDActiveZone* hit = manager->MouseOn(TQKPoint<double>(5, 5));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == clone || hit->GetOwner() == clone);
    manager->SetInEditMode(false);
    hit = manager->MouseOn(TQKPoint<double>(5, 5));
    EXPECT_TRUE(hit == box || hit->GetOwner() == box);
    preview->drClear();
}
