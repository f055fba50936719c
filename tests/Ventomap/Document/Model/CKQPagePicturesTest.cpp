// Pictures of one page in new bitmaps: zoomed page pictures and framed
// thumbnails, and the page and branch pictures other programs receive
// (which topics get one, what each shows, how a small map is fitted).

#include "CKQPagePictures.h"

#include <algorithm>
#include <cstdlib>

#include "../../Controller/PageDocumentFixture.h"
#include "../../Controller/SolidBoxDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "IKQBranchPos.h"
#include "KQTopicButtonImages.h"
#include "QKDActiveZone.h"
#include "QKDSelectionManager.h"

namespace page_pictures_test {

using page_views_test::PageDocument;
using page_views_test::SolidBoxDrawing;
using Format = CKQPagePictures::SKQPictureFormat;

// The defaulted comparison lets one EXPECT_EQ check a whole colour. Alpha is not part of it, so
// transparency has to be checked on the raw bytes.
struct Rgb {
    int red, green, blue;
    bool operator==(Rgb const&) const = default;
};

// GoogleTest finds this operator through the namespace of Rgb and prints the channels when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, Rgb const& rgb)
{
    return out << "rgb(" << rgb.red << ", " << rgb.green << ", " << rgb.blue << ")";
}

// These are the same three values the fixture's constructor gives the page background. Change both
// together, or the checks for bare paper fail.
Rgb const kPaper{40, 160, 90};
Rgb const kBox{200, 0, 0};

Rgb PixelAt(GYBMContext const& bitmap, int x, int y)
{
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    // Rows are stepped by the bitmap's own row length, which may exceed width times 4. A pixel is
    // stored blue, green, red, alpha, hence the reversed indexes. The position is not checked: x
    // and y must lie inside the bitmap.
    cairo_surface_flush(bitmap.GetSurface());
    unsigned char const* p = bitmap.GetImagePixels() + y * bitmap.GetBytesPerRow() + x * 4;
    return {p[2], p[1], p[0]};
}

class PagePicturesTest : public ::testing::Test {
protected:
    PagePicturesTest()
    {
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        doc.Undo().BeginGroup(nullptr);
        controller->Data()->m_backgroundColor.SetColorRGB(GY_ARGB{0, 40, 160, 90});
        doc.Undo().EndGroup();
    }

    // The rectangle is given as left, top, right and bottom, not as a size: {80, 180, 100, 200}
    // makes a box of 20 by 20 at (80, 180). The returned pointer lets a test recognise the drawing
    // in a list.
    SolidBoxDrawing* AddBox(TQKRect<double> rect)
    {
        doc.Undo().BeginGroup(nullptr);
        auto* box = new SolidBoxDrawing(doc.Views().GetDrawKernel(page)->GetContext());
        controller->GetVozuDevDrawManager()->drAdd(box);
        box->SetSize(TQKSize<double>(rect.Width(), rect.Height()));
        box->SetOrigin(TQKPoint<double>(rect.left, rect.top));
        doc.Undo().EndGroup();
        return box;
    }

    // Topics as the user inserts them: a subtopic of the selected one.
    IKQBranchPos* Central()
    {
        // The central topic is made on the first call and remembered, so later calls give the same
        // position. A test that never calls this or AddSubtopic with it works on a page without
        // topics.
        if (m_central == nullptr)
            m_central = doc.Branches()->GetBranchPos(doc.NewTopic(page)->GetTreeItemMasterIn());
        return m_central;
    }
    IKQBranchPos* AddSubtopic(IKQBranchPos* parent)
    {
        CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
        doc.Undo().BeginGroup(nullptr);
        // The controller inserts below the selected topic, so the selection is the real argument
        // of the insertion. Without clearing it first, the topic selected by an earlier call could
        // still take part.
        drawManager->ClearSelection();
        drawManager->SelectDrawing(Drawing(parent));
        doc.Undo().EndGroup();
        controller->OnInsertBranch(true, false);
        // The new topic is taken to be the last child, which holds as long as the insertion
        // appends. A change that inserts elsewhere would make this return an older sibling.
        return parent->GetSubBranchPos(parent->GetSubBranchPosCount() - 1);
    }
    CQKDDrawing* Drawing(IKQBranchPos* position) const
    {
        return dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(position));
    }
    IQKDDrawing* Line(IKQBranchPos* position) const
    {
        // The cast is not checked, so the position must already have a topic drawing; a null
        // result would be dereferenced here.
        return dynamic_cast<CKQTopicDrawing*>(Drawing(position))->GetTopicTail();
    }
    std::vector<CKQPagePictures::SKQBranchPicture> BranchPictures() const
    {
        std::vector<CKQPagePictures::SKQBranchPicture> pictures;
        CKQPagePictures(controller).ForEachBranchPicture([&](CKQPagePictures::SKQBranchPicture const& picture) {
            pictures.push_back(picture);
            return true;
        });
        return pictures;
    }
    // Every picture made, in order.
    std::vector<std::unique_ptr<GYBMContext>> Pictures(Format const& format)
    {
        std::vector<std::unique_ptr<GYBMContext>> pictures;
        // The consumer here never stops the run, so a false result means that a picture could not
        // be made. The expectation reports it, and the pictures made until then are still
        // returned.
        EXPECT_TRUE(CKQPagePictures(controller).MakeExportPictures(format, [&](std::unique_ptr<GYBMContext> bitmap) {
            pictures.push_back(std::move(bitmap));
            return true;
        }));
        return pictures;
    }

    PageDocument doc;
    int page = -1;
    CKQVozuDevViewController* controller = nullptr;

private:
    IKQBranchPos* m_central = nullptr;
};

bool Holds(std::vector<IQKDDrawing*> const& drawings, IQKDDrawing const* drawing)
{
    return std::find(drawings.begin(), drawings.end(), drawing) != drawings.end();
}

TEST_F(PagePicturesTest, ZoomedPagePictureIsTheMapTimesTheZoomWithTwentyPixelsAround)
{
    SolidBoxDrawing* box = AddBox({100.0, 50.0, 700.0, 350.0});
    struct Case {
        int zoom, width, height;
    };
    // The margin of 20 pixels is added after the zoom and does not scale with it. The box is 600
    // by 300, so 50 percent gives 300 + 40 by 150 + 40, and 33 percent gives 198 + 40 by 99 + 40.
    for (Case const c : {Case{100, 640, 340}, Case{50, 340, 190}, Case{33, 238, 139}}) {
        SCOPED_TRACE(c.zoom);
        std::vector<IQKDDrawing*> drawn;
        std::unique_ptr<GYBMContext> picture = CKQPagePictures(controller).ZoomedPagePicture(c.zoom, &drawn);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetWidth(), c.width);
        EXPECT_EQ(picture->GetHeight(), c.height);
        EXPECT_EQ(PixelAt(*picture, 5, 5), kPaper);
        EXPECT_EQ(PixelAt(*picture, c.width - 5, c.height - 5), kPaper);
        EXPECT_EQ(PixelAt(*picture, c.width / 2, c.height / 2), kBox);
        // The map starts at pixel 20 at each of these zooms, so 23 is just inside the box even in
        // the smallest picture. A scaled margin would move this edge.
        EXPECT_EQ(PixelAt(*picture, 23, 23), kBox);
        EXPECT_EQ(drawn, std::vector<IQKDDrawing*>{box}) << "the drawings drawn are handed back";
    }
    EXPECT_EQ(CKQPagePictures(controller).ZoomedPagePicture(0, nullptr), nullptr);
    // Making a picture must leave the controller as the manager's background listener, also after
    // the refused zoom of 0 above. The other tests that check this guard the same rule.
    EXPECT_EQ(controller->GetVozuDevDrawManager()->GetBackgroundListener(), controller);
}

TEST_F(PagePicturesTest, ZoomedPictureBeyondTheBitmapLimitsIsNotMade)
{
    AddBox({0.0, 0.0, 20000.0, 20000.0});
    // At 100 percent a side is 20,040 pixels, which is within the side limit, but the area of
    // about 401 million exceeds 2^28, about 268 million. At 200 percent a side of 40,040 breaks
    // the side limit as well. At 10 percent the picture is only 2,040 square.
    EXPECT_EQ(CKQPagePictures(controller).ZoomedPagePicture(100, nullptr), nullptr) << "2^28 pixels at most";
    EXPECT_EQ(CKQPagePictures(controller).ZoomedPagePicture(200, nullptr), nullptr) << "32,767 a side at most";
    EXPECT_NE(CKQPagePictures(controller).ZoomedPagePicture(10, nullptr), nullptr);
}

TEST_F(PagePicturesTest, ThumbnailShowsThePageInTheFramesWindow)
{
    AddBox({0.0, 0.0, 600.0, 300.0});
    GYBMContext frame;
    ASSERT_TRUE(frame.Create(CKQPagePictures::kFrameWidth, CKQPagePictures::kFrameHeight, GYPF_ARGB_PREMULTIPLIED));
    // A frame of one opaque colour, found in neither the page nor the box, shows at any pixel
    // whether the frame or the page was drawn there.
    cairo_set_source_rgb(frame.GetContext(), 0.0, 0.0, 1.0);
    cairo_paint(frame.GetContext());

    std::unique_ptr<GYBMContext> thumbnail = CKQPagePictures(controller).FramedThumbnail(&frame);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 127);
    EXPECT_EQ(thumbnail->GetHeight(), 88);
    Rgb const blue{0, 0, 255};
    // The window starts at (12, 12), so x 11 probes the last column before it, while x 115 and y
    // 76 probe the frame beyond its right and lower edges.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{11, 40}, std::pair{115, 40}, std::pair{60, 76}, std::pair{126, 87}})
        EXPECT_EQ(PixelAt(*thumbnail, x, y), blue) << "frame at " << x << "," << y;
    EXPECT_EQ(PixelAt(*thumbnail, 13, 13), kPaper) << "the page's margin";
    EXPECT_EQ(PixelAt(*thumbnail, 12 + 51, 12 + 32), kBox) << "the map in the middle of the window";
    EXPECT_EQ(PixelAt(*thumbnail, 12 + 5, 12 + 32), kBox) << "fitted to the window's width less 3 pixels";
    EXPECT_EQ(controller->GetVozuDevDrawManager()->GetBackgroundListener(), controller);

    std::unique_ptr<GYBMContext> bare = CKQPagePictures(controller).FramedThumbnail(nullptr);
    ASSERT_NE(bare, nullptr);
    // The fourth byte of the first pixel is its alpha; 0 means fully transparent.
    EXPECT_EQ(bare->GetImagePixels()[3], 0) << "no frame picture: nothing around the window";
}

TEST(PagePicturesNames, ThumbnailNameLosesParenthesesOfItsLastComponentOnly)
{
    struct Case {
        wchar_t const* base;
        wchar_t const* thumbnail;
    };
    // Parentheses in a folder name must stay, since dropping them would name a different folder:
    // "/a(b)/Map" keeps its folder, while "Map (2)" becomes "Map 2". Nested pairs go as well, so
    // "Plan((x))" becomes "Planx".
    for (Case const c : {Case{L"/out/Map (2)", L"/out/Map 2-thumb.png"}, Case{L"/a(b)/Map", L"/a(b)/Map-thumb.png"},
                         Case{L"Plan((x))", L"Planx-thumb.png"}, Case{L"/out/Map", L"/out/Map-thumb.png"}})
        EXPECT_EQ(CKQPagePictures::ThumbnailPath(c.base), c.thumbnail);
}

TEST(PagePicturesWidening, SmallBoundsGrowAboutTheirCentreToTheMinimum)
{
    // The third value is the least share of the picture size that the bounds must reach: 1040 *
    // 0.6 = 624 and 720 * 0.6 = 432. Centred on (150, 125), the small rectangle becomes -162 to
    // 462 across and -91 to 341 down. Width and height are treated separately.
    Format slides{1040.0, 720.0, 0.6, true};
    TQKRect<double> const small = CKQPagePictures::Widened({100.0, 100.0, 200.0, 150.0}, slides);
    EXPECT_DOUBLE_EQ(small.Width(), 624.0);
    EXPECT_DOUBLE_EQ(small.Height(), 432.0);
    EXPECT_DOUBLE_EQ(small.left + small.right, 300.0);
    EXPECT_DOUBLE_EQ(small.top + small.bottom, 250.0);
    TQKRect<double> const large(0.0, 0.0, 2000.0, 100.0);
    TQKRect<double> const wide = CKQPagePictures::Widened(large, slides);
    EXPECT_DOUBLE_EQ(wide.Width(), 2000.0) << "only what is smaller grows";
    EXPECT_DOUBLE_EQ(wide.Height(), 432.0);
    // A negative share gives a negative minimum, which no real size falls below, so it switches
    // the widening off.
    Format player{320.0, 240.0, -1.0, true};
    TQKRect<double> const same = CKQPagePictures::Widened(large, player);
    EXPECT_DOUBLE_EQ(same.Width(), 2000.0);
    EXPECT_DOUBLE_EQ(same.Height(), 100.0);
}

TEST_F(PagePicturesTest, SmallMapIsShownAtMostAboutOnePointFiveSevenTimesWithTheSlidesValues)
{
    AddBox({0.0, 0.0, 100.0, 50.0});
    std::vector<std::unique_ptr<GYBMContext>> slide = Pictures(Format{1040.0, 720.0, 0.6, true});
    ASSERT_EQ(slide.size(), 1U);
    ASSERT_EQ(slide[0]->GetWidth(), 1040);
    ASSERT_EQ(slide[0]->GetHeight(), 720);
    // 680 / 432 times: the box is about 157 x 79 pixels about the centre.
    EXPECT_EQ(PixelAt(*slide[0], 520, 360), kBox);
    EXPECT_EQ(PixelAt(*slide[0], 520 - 75, 360 - 36), kBox);
    EXPECT_EQ(PixelAt(*slide[0], 520 - 82, 360), kPaper);
    EXPECT_EQ(PixelAt(*slide[0], 520, 360 + 43), kPaper);

    // Without a minimum the map fills the picture less the margins.
    std::vector<std::unique_ptr<GYBMContext>> player = Pictures(Format{320.0, 240.0, -1.0, true});
    ASSERT_EQ(player.size(), 1U);
    // The margins leave 280 by 200 pixels for a map of 100 by 50. The width decides, as 2.8 is
    // less than 4, so the box covers x 20 to 300 and y 50 to 190.
    EXPECT_EQ(PixelAt(*player[0], 22, 120), kBox);
    EXPECT_EQ(PixelAt(*player[0], 297, 120), kBox);
    EXPECT_EQ(PixelAt(*player[0], 160, 5), kPaper);
}

TEST_F(PagePicturesTest, FlipSetIsUprightAndUnsetTurnsThePictureOver)
{
    // The two boxes differ between top and bottom, otherwise a turned picture would look the same.
    // Together they span 100 by 200, which fits 140 by 240 less the margins at scale 1: the wide
    // box lies at y 20 to 40, the small one at x 100 to 120 and y 200 to 220.
    AddBox({0.0, 0.0, 100.0, 20.0});
    AddBox({80.0, 180.0, 100.0, 200.0});
    // Indexing the temporary vector yields an lvalue, so the explicit move is needed to take the
    // bitmap out before the vector is destroyed with the others in it.
    std::unique_ptr<GYBMContext> upright = std::move(Pictures(Format{140.0, 240.0, 0.0, true})[0]);
    std::unique_ptr<GYBMContext> over = std::move(Pictures(Format{140.0, 240.0, 0.0, false})[0]);
    EXPECT_EQ(PixelAt(*upright, 30, 30), kBox) << "the wide box at the top";
    EXPECT_EQ(PixelAt(*upright, 30, 210), kPaper);
    // The turn is vertical only: x stays and row y becomes 239 - y, so the top row 0 matches the
    // bottom row 239 of the other picture.
    for (auto [x, y] : {std::pair{30, 30}, std::pair{30, 210}, std::pair{110, 210}, std::pair{60, 120}})
        EXPECT_EQ(PixelAt(*over, x, 239 - y), PixelAt(*upright, x, y)) << x << "," << y;
}

TEST_F(PagePicturesTest, PagesWithoutTopicsBelowMainTopicsGiveOnePicture)
{
    Format const format{320.0, 240.0, -1.0, true};
    Central();
    EXPECT_EQ(Pictures(format).size(), 1U) << "a lone central topic gets none of its own";
    for (int n = 0; n < 3; ++n)
        AddSubtopic(Central());
    EXPECT_EQ(Pictures(format).size(), 1U) << "main topics only";
    EXPECT_EQ(CKQPagePictures(controller).CountExportPictures(), 1);
}

TEST_F(PagePicturesTest, EachShownParentTopicAndLoneFloatingTopicGetsABranchPicture)
{
    IKQBranchPos* mains[3];
    for (IKQBranchPos*& main : mains)
        main = AddSubtopic(Central());
    IKQBranchPos* subs[2] = {AddSubtopic(mains[1]), AddSubtopic(mains[1])};
    controller->OnInsertFloatingTopic(true, 900.0, 40.0);
    // The floating topic becomes a sibling of the central one under their common root, so it is
    // found there at index 1 and not below the central topic.
    IKQBranchPos* root = Central()->GetParent();
    ASSERT_EQ(root->GetSubBranchPosCount(), 2);
    IKQBranchPos* floating = root->GetSubBranchPos(1);

    std::vector<CKQPagePictures::SKQBranchPicture> const pictures = BranchPictures();
    ASSERT_EQ(pictures.size(), 3U) << "the central topic, the second main topic, the floating topic";

    std::vector<IQKDDrawing*> const& central = pictures[0].m_drawings;
    // Seven drawings are the central topic, three main topics and their three lines. The branch
    // picture checked further down has five: its focus, two subtopics and two lines.
    EXPECT_EQ(central.size(), 7U);
    EXPECT_EQ(central[0], Drawing(Central())) << "the focus first";
    for (IKQBranchPos* main : mains) {
        EXPECT_TRUE(Holds(central, Drawing(main)));
        EXPECT_TRUE(Holds(central, Line(main))) << "the lines to its main topics";
    }
    for (IKQBranchPos* sub : subs)
        EXPECT_FALSE(Holds(central, Drawing(sub))) << "direct subtopics only";

    std::vector<IQKDDrawing*> const& branch = pictures[1].m_drawings;
    EXPECT_EQ(branch.size(), 5U);
    EXPECT_EQ(branch[0], Drawing(mains[1]));
    for (IKQBranchPos* sub : subs) {
        EXPECT_TRUE(Holds(branch, Drawing(sub)));
        EXPECT_TRUE(Holds(branch, Line(sub)));
    }
    EXPECT_FALSE(Holds(branch, Line(mains[1]))) << "no line up to the focus's parent";

    EXPECT_EQ(pictures[2].m_drawings, std::vector<IQKDDrawing*>{Drawing(floating)});

    TQKRect<double> const focus(Drawing(mains[1])->GetOrigin(), Drawing(mains[1])->GetSize());
    EXPECT_LE(pictures[1].m_bounds.left, focus.left);
    EXPECT_GE(pictures[1].m_bounds.right, focus.right);

    std::vector<std::unique_ptr<GYBMContext>> const made = Pictures(Format{320.0, 240.0, -1.0, true});
    EXPECT_EQ(made.size(), 4U) << "the page picture first";
    for (auto const& picture : made) {
        EXPECT_EQ(picture->GetWidth(), 320);
        EXPECT_EQ(picture->GetHeight(), 240);
        EXPECT_EQ(PixelAt(*picture, 3, 3), kPaper);
    }
    // The count includes the page picture, so it is one more than the number of branch pictures.
    EXPECT_EQ(CKQPagePictures(controller).CountExportPictures(), 4);
    EXPECT_EQ(controller->GetVozuDevDrawManager()->GetBackgroundListener(), controller);
}

TEST_F(PagePicturesTest, HiddenSubtopicsGiveNoBranchPictures)
{
    IKQBranchPos* main = AddSubtopic(Central());
    AddSubtopic(main);
    ASSERT_EQ(CKQPagePictures(controller).CountExportPictures(), 3);
    doc.Edit([&] { main->ShowSubItems(false); });
    // Hiding keeps the subtopic's drawing and only makes it invisible, so the choice of pictures
    // has to look at visibility, not at whether children exist. The count falls from 3 to 1
    // because the central topic's own picture goes too once no main topic shows a subtopic.
    ASSERT_FALSE(controller->FindDrawingByBranchPos(main->GetSubBranchPos(0))->iIsVisible());
    EXPECT_EQ(CKQPagePictures(controller).CountExportPictures(), 1);
}

TEST_F(PagePicturesTest, PicturesGoOneAtATimeAndTheConsumerMayStop)
{
    IKQBranchPos* main = AddSubtopic(Central());
    AddSubtopic(main);
    int calls = 0;
    EXPECT_FALSE(CKQPagePictures(controller).MakeExportPictures(Format{64.0, 48.0, -1.0, true},
                                                                [&](std::unique_ptr<GYBMContext> picture) {
                                                                    EXPECT_NE(picture, nullptr);
                                                                    // This map would give three pictures. The first call
                                                                    // returns true and the second false, which ends the
                                                                    // run and also makes the overall result false.
                                                                    return ++calls < 2;
                                                                }));
    EXPECT_EQ(calls, 2) << "nothing is made after the consumer stops";

    calls = 0;
    EXPECT_FALSE(CKQPagePictures(controller).MakeExportPictures(Format{40000.0, 10.0, -1.0, true},
                                                                [&](std::unique_ptr<GYBMContext>) {
                                                                    ++calls;
                                                                    return true;
                                                                }));
    EXPECT_EQ(calls, 0) << "a size beyond the bitmap limits fails before anything is handed over";
    EXPECT_EQ(controller->GetVozuDevDrawManager()->GetBackgroundListener(), controller);
}

// Where a point of the map lands in a picture that fits `bounds` into the
// bitmap less `margin` pixels a side, as the draw manager fits it.
std::pair<int, int> PictureSpot(GYBMContext const& bitmap, double margin, TQKRect<double> const& bounds,
                                TQKPoint<double> const& point)
{
    double const width = bitmap.GetWidth() - 2.0 * margin;
    double const height = bitmap.GetHeight() - 2.0 * margin;
    // The smaller ratio fits the whole map, and the spare room on the other axis is split evenly.
    // Bounds of 100 by 50 from the origin in a 320 by 240 bitmap with margin 20 give scale 2.8, dx
    // 20 and dy 50, so the point (50, 25) lands on (160, 120).
    double const scale = std::min(width / bounds.Width(), height / bounds.Height());
    double const dx = std::abs(scale * bounds.Width() - width) / 2.0 + margin - scale * bounds.left;
    double const dy = std::abs(scale * bounds.Height() - height) / 2.0 + margin - scale * bounds.top;
    // Rounding down, not towards zero, keeps a point just outside the left or top edge negative,
    // so the caller's range check notices it.
    return {static_cast<int>(std::floor(dx + scale * point.x)), static_cast<int>(std::floor(dy + scale * point.y))};
}

// The note, link and show/hide squares are the screen's: a picture of the
// page, like paper, shows the topics without them.
TEST_F(PagePicturesTest, PicturesShowNoneOfTheTopicsButtons)
{
    Rgb const kButton{255, 0, 255};
    // The shared button images are filled with one colour used nowhere else here, so a button
    // drawn into a picture would show up as exactly that colour.
    for (int key : {eKQSpecialNote, eKQSpecialTaskInfo, eKQSpecialHyperlink, eKQSpecialPlus, eKQSpecialMinus}) {
        GYBMContext* picture = doc.GetGlobalImage(key);
        ASSERT_TRUE(picture->Create(16, 16, GYPF_ARGB_PREMULTIPLIED));
        cairo_set_source_rgb(picture->GetContext(), 1.0, 0.0, 1.0);
        cairo_paint(picture->GetContext());
    }
    IKQBranchPos* main = AddSubtopic(Central());
    AddSubtopic(main);
    doc.Undo().BeginGroup(nullptr);
    doc.Edit([&] {
        main->GetBranch()->GetTask()->SetNote(L"A note");
        main->GetBranch()->GetTask()->SetHyperlink(L"https://example.org/", -1);
    });
    doc.Undo().EndGroup();
    auto* topic = dynamic_cast<CKQTopicDrawing*>(Drawing(main));
    ASSERT_NE(topic, nullptr);
    std::vector<CQKDActiveZone*> buttons;
    for (int zone : {CKQTopicDrawing::kNoteZone, CKQTopicDrawing::kHyperlinkZone, CKQTopicDrawing::kShowHideZone}) {
        CQKDActiveZone* button = topic->GetZone(zone);
        // The buttons must really be active on the screen, or the checks below would pass simply
        // because there was nothing to draw. The note, the link and the subtopic added above are
        // what bring up the three zones.
        ASSERT_TRUE(button != nullptr && button->IsActive()) << zone;
        buttons.push_back(button);
    }

    CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
    TQKRect<double> const bounds = drawManager->GetAllDrawingsBoundRect(false);
    struct SPicture {
        char const* name;
        GYBMContext const* bitmap;
        double margin;
        TQKRect<double> bounds;
    };
    Format const slide{400.0, 300.0, 1.0, true};
    std::unique_ptr<GYBMContext> zoomed = CKQPagePictures(controller).ZoomedPagePicture(100, nullptr);
    std::vector<std::unique_ptr<GYBMContext>> exported = Pictures(slide);
    ASSERT_NE(zoomed, nullptr);
    ASSERT_FALSE(exported.empty());
    GYBMContext const* preview = doc.Views().GetPrivewImage();
    ASSERT_NE(preview, nullptr);
    // To find the buttons, the same margin and bounds must be used as when the picture was made:
    // the export picture needs the widened bounds, and the preview has a margin of 50.
    for (SPicture const& picture :
         {SPicture{"page picture", zoomed.get(), CKQPagePictures::kMargin, bounds},
          SPicture{"picture for other programs", exported[0].get(), CKQPagePictures::kMargin,
                   CKQPagePictures::Widened(bounds, slide)},
          SPicture{"document preview", preview, 50.0, bounds}})
        for (CQKDActiveZone* button : buttons) {
            TQKPoint<double> const origin = button->GetGlobalOrigin();
            TQKSize<double> const size = button->GetSize();
            for (TQKPoint<double> const point :
                 {TQKPoint<double>(origin.x + size.Width() / 2.0, origin.y + size.Height() / 2.0),
                  TQKPoint<double>(origin.x + 3.0, origin.y + 3.0)}) {
                auto const [x, y] = PictureSpot(*picture.bitmap, picture.margin, picture.bounds, point);
                ASSERT_TRUE(x >= 0 && y >= 0 && x < picture.bitmap->GetWidth() && y < picture.bitmap->GetHeight())
                    << picture.name;
                EXPECT_NE(PixelAt(*picture.bitmap, x, y), kButton) << picture.name << " at " << x << "," << y;
            }
        }
    EXPECT_FALSE(drawManager->IsRenderingToBitmap()) << "the screen shows them again";
}

}  // namespace page_pictures_test
