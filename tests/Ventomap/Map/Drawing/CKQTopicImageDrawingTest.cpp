/*
 * Checks the picture a topic carries: where it is placed and painted, how its resize handles
 * behave, and when it can be clicked. The topic holds the picture's ID, size and origin, and
 * iUpdateImage carries them over to the image drawing. In the other direction, a size committed on
 * the drawing goes back to the topic as an event, which the log counts. In WYSIWYG mode the
 * drawing acts as a preview and its size stays out of the topic.
 */
#include <gtest/gtest.h>

#include "CVJImageList.h"
#include "MapDrawingFixture.h"

using namespace maptest;

namespace {

// A topic showing picture 10000 (solid red) at 100 x 60 from (10, 20) of
// its inner bound.
class TopicImageTest : public MapDrawingFixture {
protected:
    TopicImageTest() : images(false, CKQVozuDevDrawManager::kFirstEmbeddedImageID)
    {
        red = WhiteBitmap(10, 10);
        cairo_t* context = red->GetContext();
        cairo_set_source_rgb(context, 1, 0, 0);
        cairo_paint(context);
        images.AddNewImage(10000, red.get());
        Step([&] { Manager()->SetEmbeddedImages(&images); });
        topic = Topic(0, 0, 200, 100);
        Step([&] {
            topic->SetImageID(10000);
            topic->SetEmbImageSize(Sz(100, 60));
            topic->SetImageOrigin(Pt(10, 20));
            topic->iUpdateImage();
        });
        image = topic->GetImageDrawing();
        // Listening starts after the setup, so the log counts only what a test does itself.
        Manager()->AddListener(&log);
    }
    ~TopicImageTest() override { Manager()->RemoveListener(&log); }

    std::unique_ptr<GYBMContext> red;
    CVJImageList images;
    CKQTopicDrawing* topic = nullptr;
    CKQTopicImageDrawing* image = nullptr;
    EventLog log;
};

}  // namespace

TEST_F(TopicImageTest, ThePictureIsPlacedByItsTopicAndPaintedInsideATwoUnitInset)
{
    EXPECT_EQ(image->GetImageID(), 10000);
    EXPECT_TRUE(image->IsActive());
    EXPECT_EQ(image->GetOrigin().x, 10.0);
    EXPECT_EQ(image->GetGlobalOrigin().y, 20.0);
    std::unique_ptr<GYBMContext> bitmap = PaintAtOrigin(image, 200, 200);
    // The picture covers (10, 20) to (110, 80). With 2 taken off each side the paint runs from
    // (12, 22) to (108, 78), and the probes sit just inside and just outside that edge.
    EXPECT_TRUE(PixelAt(*bitmap, 13, 23).IsInk());
    EXPECT_TRUE(PixelAt(*bitmap, 107, 77).IsInk());
    EXPECT_TRUE(PixelAt(*bitmap, 11, 21).IsPaper());
    EXPECT_TRUE(PixelAt(*bitmap, 109, 79).IsPaper());

    // No picture: deactivated and of no size.
    Step([&] {
        topic->SetImageID(-1);
        topic->iUpdateImage();
    });
    EXPECT_FALSE(image->IsActive());
    EXPECT_EQ(image->GetSize().Width(), 0.0);
    EXPECT_EQ(CKQTopicImageDrawingProp().m_imageID, -1);
}

TEST_F(TopicImageTest, HandlesStopAtTheMinimumAndMoveTheOriginOnlyInAPreview)
{
    Step([&] { image->OnResizeRight(-500, false); });
    EXPECT_EQ(image->GetSize().Width(), 2.0);
    Step([&] { image->mSetSize(Sz(100, 60)); });
    Step([&] { image->OnResizeLeft(500, false); });
    EXPECT_EQ(image->GetSize().Width(), 2.0);
    EXPECT_EQ(image->GetOrigin().x, 10.0);
    Step([&] {
        image->mSetSize(Sz(100, 60));
        image->SetWYSIWYGMode(true);
        image->OnResizeLeft(500, false);
        image->OnResizeTop(500, false);
        image->SetWYSIWYGMode(false);
    });
    EXPECT_EQ(image->GetSize().Width(), 2.0);
    // The dragged edge stops where 2 units remain: x moves by 98 from 10 to 108, and y by 58 from
    // 20 to 78.
    EXPECT_EQ(image->GetOrigin().x, 108.0);
    EXPECT_EQ(image->GetOrigin().y, 78.0);
}

TEST_F(TopicImageTest, AProportionalDragKeepsTheAspectGrowingBothSidesAlike)
{
    Step([&] {
        image->mSetSize(Sz(100, 50));
        image->SetWYSIWYGMode(true);
        image->OnResizeRight(20, true);
        image->SetWYSIWYGMode(false);
    });
    EXPECT_EQ(image->GetSize().Width(), 120.0);
    // The height follows as 50 * 120 / 100 = 60, and the extra 10 is shared by top and bottom, so
    // the origin rises by 5 from 20.
    EXPECT_EQ(image->GetSize().Height(), 60.0);
    EXPECT_EQ(image->GetOrigin().y, 15.0);
}

TEST_F(TopicImageTest, EachCommittedSizeReachesTheTopicAsOneEvent)
{
    // An empty size is not passed on, and the next drag still starts from the old height: 60 + 10
    // = 70.
    Step([&] { image->mSetSize(Sz(0, 0)); });
    EXPECT_EQ(log.Count(kDKTopicUpdateImage), 0);
    EXPECT_EQ(topic->GetEmbImageSize().Width(), 100.0);
    Step([&] { image->OnResizeBottom(10, false); });
    EXPECT_EQ(log.Count(kDKTopicUpdateImage), 1);
    EXPECT_EQ(topic->GetEmbImageSize().Height(), 70.0);
    // A preview's size stays with the preview.
    Step([&] {
        image->SetWYSIWYGMode(true);
        image->OnResizeBottom(10, false);
        image->SetWYSIWYGMode(false);
    });
    EXPECT_EQ(log.Count(kDKTopicUpdateImage), 1);
    EXPECT_EQ(topic->GetEmbImageSize().Height(), 70.0);
}

TEST_F(TopicImageTest, TheFirstClickOnASelectedTopicsPictureSelectsThePicture)
{
    Pt const inside(50, 50);
    // The picture is no hit target until its topic is selected, and a click sent to it before that
    // changes nothing.
    EXPECT_EQ(image->MouseOn(inside), nullptr);
    Step([&] { image->mClickMe(inside); });
    EXPECT_FALSE(topic->GetImageSelected());

    Select(topic);
    EXPECT_EQ(image->MouseOn(inside), image);
    Step([&] { image->mClickMe(inside); });
    EXPECT_TRUE(topic->GetImageSelected());
    // The frame: light green along the edge.
    std::unique_ptr<GYBMContext> bitmap = PaintAtOrigin(image, 200, 200);
    // x 10 lies in the 2-unit inset that the picture leaves unpainted, so the colour found here
    // comes from the frame alone.
    MapPixel const edge = PixelAt(*bitmap, 10, 50);
    EXPECT_GT(edge.green, edge.red);
    // Not on paper, whatever the window holds.
    std::unique_ptr<GYBMContext> sheet = PaintAtOrigin(image, 200, 200, true);
    EXPECT_TRUE(PixelAt(*sheet, 10, 50).IsPaper());
}

TEST_F(TopicImageTest, PictureZeroIsAPictureWhenTheSelectionIsRechecked)
{
    Step([&] {
        topic->SetImageID(0);
        topic->iUpdateImage();
    });
    Select(topic);
    topic->SetImageSelected(true);
    CKQTopicDrawing* other = Topic(400, 0);
    Step([&] { Manager()->GetSelectionManager()->drAdd(other); });
    // With a second topic in the selection the picture may not stay selected. The recheck happens
    // on invalidation, and ID 0 must go through it like any other; only -1 stands for no picture.
    image->InvalidateSelf();
    EXPECT_FALSE(topic->GetImageSelected());
}
