/*
 * Records pictures of lines and rasters into vector drawings and checks that the size of a drawing
 * and the coordinates of its records stay in step. A picture is recorded between StartRecording
 * and EndRecording, and ending it sets the size; a later SetSize scales the records by new size
 * over old, and undo scales them back. The other tests take such drawings through saving, copying,
 * painting into a bitmap and hit testing. Rasters either keep their bitmap in the record or go
 * through an image store set on the draw manager.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DrawingTestSupport.h"
#include "IGYGraphics.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleDefaults.h"
#include "QKDVectorDrawing.h"
#include "VectorTestSupport.h"

using namespace kerneltest;

namespace {

// The image store takes part just in tests that hand it to the draw manager. In the others a
// raster record keeps its own bitmap.
class VectorDrawingTest : public DrawingFixture {
protected:
    CQKDVectorDrawing* NewVectorDrawing()
    {
        CQKDVectorDrawing* drawing = nullptr;
        Step([&] { drawing = dynamic_cast<CQKDVectorDrawing*>(manager->CreateDrawing(&class_CQKDVectorDrawing)); });
        return drawing;
    }

    // One stretched raster aimed at (10, 20, 210, 120).
    static VF_RASTER AimedRaster()
    {
        VF_RASTER raster;
        // The target is left, top, right, bottom, so it is 200 by 100 and the 4 by 2 bitmap is
        // stretched fifty times each way.
        raster.m_target = TQKRect<double>(10, 20, 210, 120);
        raster.m_width = 4;
        raster.m_height = 2;
        raster.m_stretched = true;
        raster.SetBMContext(vectortest::SolidBitmap(4, 2, bitmap_test::kBlue));
        return raster;
    }

    // The line starts at the origin, so the recorded size equals the end point: a line to (100,
    // 50) makes a drawing of 100 by 50.
    CQKDVectorDrawing* RecordedLine(TQKPoint<double> const& to)
    {
        CQKDVectorDrawing* drawing = NewVectorDrawing();
        Step([&] {
            drawing->StartRecording();
            drawing->MoveTo(0, 0);
            drawing->LineTo(to);
            drawing->EndRecording();
        });
        return drawing;
    }

    // Searches the whole range of records for a line and returns (-1, -1) when there is none, a
    // point that no test here expects.
    static TQKPoint<double> LineEnd(CQKDVectorDrawing const& drawing)
    {
        VF_LINE const* line = drawing.FindInShape<VF_LINE>({0, drawing.CQKDVectorFormat::GetRecordCount()});
        return line != nullptr ? line->m_point : TQKPoint<double>(-1, -1);
    }

    CQKDVFMemoryRasterImages store;
};

// After recording the size reaches from the origin to the far corner of
// the bounds; after copying it is the bounds' own width and height.
TEST_F(VectorDrawingTest, AStretchedRasterSizesTheDrawing)
{
    manager->SetRasterImagesManager(&store);
    CQKDVectorDrawing* recorded = NewVectorDrawing();
    Step([&] {
        recorded->StartRecording();
        recorded->AddRaster(AimedRaster());
        recorded->EndRecording();
    });
    EXPECT_EQ(recorded->GetSize(), TQKSize<double>(210, 120));
    EXPECT_EQ(recorded->GetLogicBounds(), TQKRect<double>(10, 20, 210, 120));
    EXPECT_EQ(store.GetImageCount(), 1u);
    // The recording's update of the draw manager is closed.
    EXPECT_EQ(std::count(manager->calls.begin(), manager->calls.end(), "begin"),
              std::count(manager->calls.begin(), manager->calls.end(), "end"));

    CQKDVectorDrawing* copied = NewVectorDrawing();
    // The copy measures 210 - 10 by 120 - 20, without the gap between the origin and the raster.
    Step([&] { copied->CopyData(recorded); });
    EXPECT_EQ(copied->GetSize(), TQKSize<double>(200, 100));
}

TEST_F(VectorDrawingTest, ResizingScalesTheRecordsAndUndoScalesThemBack)
{
    CQKDVectorDrawing* drawing = RecordedLine({100, 50});
    ASSERT_EQ(drawing->GetSize(), TQKSize<double>(100, 50));

    // The factors are 200 / 100 = 2 across and 50 / 50 = 1 down, so the end point (100, 50) moves
    // to (200, 50).
    Step([&] { drawing->SetSize(TQKSize<double>(200, 50)); });
    EXPECT_EQ(LineEnd(*drawing), TQKPoint<double>(200, 50));
    EXPECT_EQ(drawing->GetLogicBounds().right, 100);  // bounds follow the next build
    EXPECT_EQ(drawing->GetPaths().GetLogicBounds().right, 200);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(drawing->GetSize(), TQKSize<double>(100, 50));
    EXPECT_EQ(LineEnd(*drawing), TQKPoint<double>(100, 50));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(LineEnd(*drawing), TQKPoint<double>(200, 50));

    // A handle drag goes the same way.
    Step([&] { drawing->OnResizeBottom(50, false); });
    EXPECT_EQ(LineEnd(*drawing), TQKPoint<double>(200, 100));
}

TEST_F(VectorDrawingTest, ResizingFromNoSizeScalesByOne)
{
    CQKDVectorDrawing* drawing = RecordedLine({0, 40});
    ASSERT_EQ(drawing->GetSize().Width(), 0);
    // The old width is 0 and 30 / 0 gives no usable factor, so x is scaled by 1 and stays 0. The
    // height gives 80 / 40 = 2, which takes y from 40 to 80.
    Step([&] { drawing->SetSize(TQKSize<double>(30, 80)); });
    EXPECT_EQ(LineEnd(*drawing), TQKPoint<double>(0, 80));

    // Undoing a recording takes the size back to what it was; the records
    // are outside the snapshot and keep their coordinates for the redo.
    CQKDVectorDrawing* later = NewVectorDrawing();
    // The size before recording is remembered and compared after the undo, so the test does not
    // depend on what a new drawing starts with.
    TQKSize<double> const made = later->GetSize();
    Step([&] {
        later->StartRecording();
        later->LineTo(60, 30);
        later->EndRecording();
    });
    ASSERT_TRUE(Undo());
    EXPECT_EQ(later->GetSize(), made);
    EXPECT_EQ(LineEnd(*later), TQKPoint<double>(60, 30));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(later->GetSize(), TQKSize<double>(60, 30));
    EXPECT_EQ(LineEnd(*later), TQKPoint<double>(60, 30));
    // Resizing after the redo shows that the records and the size agree again: 120 / 60 = 2 takes
    // x from 60 to 120. Had the undo or redo scaled the records, the result would be off.
    Step([&] { later->SetSize(TQKSize<double>(120, 30)); });
    EXPECT_EQ(LineEnd(*later), TQKPoint<double>(120, 30));

    // An empty drawing has bounds (0, 0, 0, 0) and keeps its size.
    CQKDVectorDrawing* empty = NewVectorDrawing();
    Step([&] {
        empty->SetSize(TQKSize<double>(20, 20));
        empty->StartRecording();
        empty->EndRecording();
    });
    EXPECT_EQ(empty->GetLogicBounds(), TQKRect<double>(0, 0, 0, 0));
    EXPECT_EQ(empty->GetSize(), TQKSize<double>(0, 0));
}

TEST_F(VectorDrawingTest, ThePictureIsSavedAfterTheDrawingAndComesBack)
{
    manager->SetRasterImagesManager(&store);
    CQKDVectorDrawing* drawing = NewVectorDrawing();
    Step([&] {
        drawing->StartRecording();
        drawing->AddRaster(AimedRaster());
        drawing->StartObject();
        drawing->MoveTo(0, 0);
        drawing->LineTo(50, 60);
        drawing->EndRecording();
        drawing->SetOrigin({5, 5});
    });
    // The store is prepared before the kernel is saved; afterwards its set of images to save holds
    // ID 0, the one raster recorded above.
    store.BeforeSerialize(nullptr);
    Bytes const bytes = Save(kernel);
    std::set<int> saving;
    store.GetSavingImageIDs(saving);
    EXPECT_EQ(saving, std::set<int>{0});

    TestKernel other;
    // The second kernel gets the same store before loading, because the loaded raster finds its
    // image there.
    other.Manager()->SetRasterImagesManager(&store);
    ASSERT_TRUE(Load(other, bytes));
    ASSERT_EQ(other.Manager()->drSize(), 1u);
    auto* loaded = dynamic_cast<CQKDVectorDrawing*>(other.Manager()->drGet(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(vectortest::TypesOf(*loaded), vectortest::TypesOf(*drawing));
    EXPECT_EQ(loaded->GetSize(), drawing->GetSize());
    // The line starts at (0, 0) and the raster reaches to (210, 120), so the bounds cover both.
    EXPECT_EQ(loaded->GetLogicBounds(), TQKRect<double>(0, 0, 210, 120));
    EXPECT_EQ(loaded->getRasterImagesManager(), &store);

    // Drawn, the raster comes from the store by its ID.
    std::unique_ptr<GYBMContext> bitmap = bitmap_test::NewBitmap(250, 150);
    {
        // The graphics object ends with this block, before the pixels are read from the bitmap it
        // draws on.
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
        loaded->Draw(graphics.get(), nullptr, false);
    }
    // The origin (5, 5) moves the raster to (15, 25, 215, 125), so (120, 80) lies well inside it.
    EXPECT_EQ(bitmap_test::StoredAt(*bitmap, 120, 80), bitmap_test::kBlue);
    // Resized and undone after the load, the records come back.
    other.Step([&] { loaded->SetSize(TQKSize<double>(420, 120)); });
    EXPECT_EQ(LineEnd(*loaded), TQKPoint<double>(100, 60));
    ASSERT_TRUE(other.GetUndoManager()->Undo());
    EXPECT_EQ(LineEnd(*loaded), TQKPoint<double>(50, 60));

    Bytes const again = Save(other);
    TestKernel third;
    ASSERT_TRUE(Load(third, again));
    // Saving, loading and saving again must give the same bytes, so nothing is lost or added on
    // the way.
    EXPECT_EQ(Save(third), again);
}

// A copy replaces the picture it had; bitmaps held by records live through
// copies, deletion, undo and the end of the kernel (ASan watches).
TEST_F(VectorDrawingTest, ClonesReplaceTheirPictureAndShareBitmaps)
{
    CQKDVectorDrawing* drawing = NewVectorDrawing();
    Step([&] {
        drawing->StartRecording();
        drawing->AddRaster(AimedRaster());
        drawing->EndRecording();
    });
    std::size_t const records = drawing->CQKDVectorFormat::GetRecordCount();
    CQKDVectorDrawing* copy = nullptr;
    Step([&] { copy = dynamic_cast<CQKDVectorDrawing*>(drawing->Clone()); });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->CQKDVectorFormat::GetRecordCount(), records);
    // The copy already has a picture, so an unchanged record count shows that assigning replaces
    // the records and does not append to them.
    Step([&] { copy->assign(*drawing); });
    EXPECT_EQ(copy->CQKDVectorFormat::GetRecordCount(), records);
    VF_RASTER const* mine = drawing->FindRaster({0, records});
    VF_RASTER const* theirs = copy->FindRaster({0, records});
    ASSERT_NE(theirs->GetBMContext(), nullptr);
    // Both records point to the same bitmap, so it has to live as long as either of them uses it.
    EXPECT_EQ(theirs->GetBMContext(), mine->GetBMContext());

    Step([&] { manager->drDelete(drawing); });
    ASSERT_TRUE(Undo());
    Step([&] { manager->drDelete(copy); });
    // The original was deleted and brought back and the copy deleted after that, yet the record
    // found earlier and its bitmap can still be read.
    EXPECT_EQ(bitmap_test::StoredAt(*mine->GetBMContext(), 1, 1), bitmap_test::kBlue);
}

// Objects without a pen take the drawing's style (its second line colour
// while selected); a selected drawing is shaded in translucent green,
// except when rendered into a bitmap for export.
TEST_F(VectorDrawingTest, DrawingUsesTheStyleAndShadesTheSelection)
{
    CQKDVectorDrawing* drawing = NewVectorDrawing();
    Step([&] {
        drawing->StartRecording();
        drawing->MoveTo(10, 40);
        drawing->LineTo(90, 40);
        drawing->LineTo(90, 80);
        drawing->EndRecording();
        CQKDStyle* style = drawing->GetCustomStyle();
        // Passing true twice creates the attribute in the drawing's custom style, so the default
        // style keeps its colours. A failed assertion leaves just this lambda and not the test.
        auto colour = [&](EQKDStyleAttribID id, QKULong word) {
            auto* attrib = dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(id, true, true));
            ASSERT_NE(attrib, nullptr);
            attrib->SetValue(QKDStyleDefaults::ColourFromWord(word));
        };
        // The lowest byte of the word is red, so 0xFF0000FF is red and 0xFFFF0000 is blue.
        colour(kQKDAttrLineColor, 0xFF0000FFu);
        colour(kQKDAttrSecondLineColor, 0xFFFF0000u);
        auto* width = dynamic_cast<CQKDStyleAttribVariant*>(style->GetAttribIn(kQKDAttrLineWidth, true, true));
        ASSERT_NE(width, nullptr);
        width->SetValue(4.0);
    });
    // A white ground makes any shading measurable. The graphics object is released before the
    // bitmap is handed back, since it draws on it.
    auto paint = [&] {
        std::unique_ptr<GYBMContext> bitmap = bitmap_test::NewBitmap(120, 120);
        bitmap_test::Paint(*bitmap, 0, 0, 120, 120, bitmap_test::kWhite);
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
        drawing->Draw(graphics.get(), nullptr, false);
        graphics.reset();
        return bitmap;
    };
    std::unique_ptr<GYBMContext> plain = paint();
    // The point (50, 40) lies on the line, which is 4 wide. The point (50, 20) is off the line but
    // inside the drawing's 90 by 80, where the selection shade will show.
    EXPECT_EQ(bitmap_test::StoredAt(*plain, 50, 40), bitmap_test::kRed);
    EXPECT_EQ(bitmap_test::StoredAt(*plain, 50, 20), bitmap_test::kWhite);

    Step([&] { manager->SelectDrawing(drawing); });
    std::unique_ptr<GYBMContext> selected = paint();
    bitmap_test::Rgba const shade = bitmap_test::StoredAt(*selected, 50, 20);
    // Translucent green over white lowers red and blue by the same amount and leaves green the
    // strongest.
    EXPECT_LT(shade.red, 255);
    EXPECT_EQ(shade.red, shade.blue);
    EXPECT_GT(shade.green, shade.red);
    bitmap_test::Rgba const line = bitmap_test::StoredAt(*selected, 50, 40);
    // The shade tints the line as well, so the test compares blue with red and does not expect
    // pure blue.
    EXPECT_GT(line.blue, line.red);

    // The drawing is still selected: the export leaves out the shade but keeps the second line
    // colour. The flag is set back at once so that it affects this one painting.
    manager->SetOffscreenRendering(true);
    std::unique_ptr<GYBMContext> exported = paint();
    manager->SetOffscreenRendering(false);
    EXPECT_EQ(bitmap_test::StoredAt(*exported, 50, 20), bitmap_test::kWhite);
    EXPECT_EQ(bitmap_test::StoredAt(*exported, 50, 40), bitmap_test::kBlue);
}

TEST_F(VectorDrawingTest, HitsReachSixBeyondTheRightAndBottom)
{
    CQKDVectorDrawing* drawing = RecordedLine({100, 50});
    Step([&] { drawing->SetOrigin({10, 10}); });
    // With its origin at (10, 10) the drawing covers (10, 10) to (110, 60), so x = 5 misses it on
    // the left.
    EXPECT_EQ(drawing->MouseOn(TQKPoint<double>(50, 30)), drawing);
    EXPECT_EQ(drawing->MouseOn(TQKPoint<double>(5, 30)), nullptr);
    // Beyond the zone only a selected drawing answers, up to 6 further.
    EXPECT_EQ(drawing->MouseOn(TQKPoint<double>(114, 30)), nullptr);
    Step([&] { manager->SelectDrawing(drawing); });
    // The point 114 is 4 beyond the right edge at 110 and is hit once the drawing is selected,
    // while 118 is 8 beyond and outside the margin of 6.
    EXPECT_NE(drawing->MouseOn(TQKPoint<double>(114, 30)), nullptr);
    EXPECT_EQ(drawing->MouseOn(TQKPoint<double>(118, 30)), nullptr);
    // A rectangle needs just to overlap the drawing: this one covers its lower right corner, while
    // the next starts beyond it.
    EXPECT_EQ(drawing->MouseOn(TQKRect<double>(100, 50, 200, 200)).size(), 1u);
    EXPECT_TRUE(drawing->MouseOn(TQKRect<double>(200, 200, 300, 300)).empty());
}

}  // namespace
