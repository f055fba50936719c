#include "CVJImageListControl.h"

#include "CQKImageListNotificationMessage.h"
#include "CVJImageList.h"
#include "GYBMContext.h"
#include "GYPixelFormat.h"
#include "../Tavimor/Utilities/Src/View/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every character 10 wide: captions fit by count, not by font.
class FixedWidthGraphics : public viewtest::RecordingGraphics {
public:
    int GetCharsWidth(wchar_t const*, int length, CGYFont*, double* widths, int max) override
    {
        // Writes no more widths than the caller has room for, and returns how many it wrote.
        int const count = std::min(length, max);
        for (int i = 0; i < count; ++i)
            widths[i] = 10.0;
        return count;
    }
};

// Starts no real drag: it notes the count passed with each request, so an empty vector means that
// no drag was asked for.
class DragCountingHost : public viewtest::StandInHost {
public:
    int DoStartDrag(unsigned const*, unsigned count, TQKPoint<double>&) override
    {
        drags.push_back(count);
        return 1;
    }
    std::vector<unsigned> drags;
};

// Records the codes in the order they arrive; answers code 11 as told.
class CodeRecorder : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override
    {
        auto* message = QKRttiCast<CQKImageListNotificationMessage>(n);
        // Other kinds of notification are not recorded and get the answer 0.
        if (message == nullptr)
            return 0;
        // Recorded before the answer is chosen, so a refused code 11 is in the list too.
        codes.push_back(static_cast<int>(message->GetID()));
        // The refusal goes into the notification as a first value of 0; the return value is 1
        // either way.
        if (message->GetID() == CVJImageListControl::kMayDrag && !mayDrag)
            message->SetFirst(0);
        return 1;
    }
    std::vector<int> codes;
    bool mayDrag = true;
};

std::unique_ptr<GYBMContext> Solid(int width, int height, double red, double green, double blue)
{
    auto bitmap = std::make_unique<GYBMContext>();
    bitmap->Create(width, height, GYPF_ARGB_PREMULTIPLIED);
    cairo_t* context = bitmap->GetContext();
    cairo_set_source_rgb(context, red, green, blue);
    cairo_paint(context);
    // The pixels were drawn through Cairo directly, so the bitmap has to be told that they
    // changed.
    bitmap->MarkPixelsChanged();
    return bitmap;
}

class ImageListControlTest : public ::testing::Test {
protected:
    ImageListControlTest()
    {
        m_host.graphics = &m_graphics;
        m_host.frame = TQKRect<double>(0.0, 0.0, 700.0, 300.0);
        m_control.SetImageList(&m_list);
        m_control.AddListener(&m_recorder);
    }
    // The recorder is declared after the control and so is destroyed before it. It has to be taken
    // off here, while both still exist.
    ~ImageListControlTest() override { m_control.RemoveListener(&m_recorder); }

    void Fill(int count, std::wstring const& caption = L"Page")
    {
        for (int i = 0; i < count; ++i) {
            // The list is made not to own its bitmaps and the control gets a bare pointer, so this
            // vector keeps the pictures alive for the whole test.
            m_bitmaps.push_back(Solid(40, 40, 1.0, 0.0, 0.0));
            m_control.AddItem(-1, m_bitmaps.back().get(), caption);
        }
    }
    // Asks the control for the box, so the mouse tests do not depend on layout numbers. The index
    // must be that of an item already added.
    TQKPoint<double> CentreOf(int index) const
    {
        TQKRect<double> box;
        m_control.CalcEffectiveRect(index, box);
        return box.Centre();
    }

    // Members are destroyed in reverse order: the graphics, host, list and bitmaps that the
    // control reaches by pointer must stay declared above it.
    FixedWidthGraphics m_graphics;
    DragCountingHost m_host;
    CVJImageList m_list{false, 0};
    std::vector<std::unique_ptr<GYBMContext>> m_bitmaps;
    CVJImageListControl m_control{&m_host};
    CodeRecorder m_recorder;
};

// Margins of 10 on both sides leave 680 of the 700. Three cells of 226, each with its 6 of
// spacing, take 678, so a fourth column does not fit and four items need two rows.
TEST_F(ImageListControlTest, SevenHundredWideGivesThreeColumnsOfTwoHundredTwentySix)
{
    m_control.m_nDirection = 1;
    Fill(4);
    EXPECT_EQ(m_control.m_nColumns, 3);
    EXPECT_EQ(m_control.m_nRows, 2);
    EXPECT_DOUBLE_EQ(m_control.m_CellExtra.x, 6.0);
    EXPECT_DOUBLE_EQ(m_control.m_CellSize.x, 226.0);
    EXPECT_DOUBLE_EQ(m_host.contentFrame.Width(), 3 * 226.0 + 20.0);
    // The fourth item opens the second row in the first column.
    TCELL cell;
    ASSERT_TRUE(m_control.GetCellByIndex(3, cell));
    EXPECT_EQ(cell.col, 0);
    EXPECT_EQ(cell.row, 1);
}

// Direction 1 lets the rows grow with the items, direction 0 the columns. With no items that count
// is 0 and only the two margins of 10 remain.
TEST_F(ImageListControlTest, WithoutItemsTheContentIsTwiceTheMarginAcross)
{
    for (int direction : {0, 1}) {
        m_control.m_nDirection = direction;
        m_control.ResetContentDimensions();
        if (direction == 1) {
            EXPECT_EQ(m_control.m_nRows, 0);
            EXPECT_DOUBLE_EQ(m_host.contentFrame.Height(), 20.0);
        } else {
            EXPECT_EQ(m_control.m_nColumns, 0);
            EXPECT_DOUBLE_EQ(m_host.contentFrame.Width(), 20.0);
        }
    }
}

TEST_F(ImageListControlTest, PointsFindTheirCellsSpacingIncludedAndNothingBeforeALayout)
{
    CVJImageListControl fresh(&m_host);
    EXPECT_EQ(fresh.GetIndexByPoint(50.0, 50.0), -1);  // no cell size yet: no division by zero

    m_control.m_nDirection = 1;
    Fill(4);
    // Along the first row, cell n starts at 10 + n * 226 and ends just before the next one: x =
    // 235.5 still finds item 0, x = 236 finds item 1.
    EXPECT_EQ(m_control.GetIndexByPoint(10.0, 10.0), 0);
    EXPECT_EQ(m_control.GetIndexByPoint(10.0 + 226.0 - 0.5, 10.0), 0);  // the cell's spacing
    EXPECT_EQ(m_control.GetIndexByPoint(10.0 + 226.0, 10.0), 1);
    EXPECT_EQ(m_control.GetIndexByPoint(10.0 + 226.0, 10.0 + m_control.m_CellSize.y), -1);  // empty cell
    // Column 3 of row 0 would work out as index 3, which is a real item in the second row. The
    // column has to be checked by itself, not only the index.
    EXPECT_EQ(m_control.GetIndexByPoint(10.0 + 3 * 226.0 + 1.0, 10.0), -1);                 // beyond the columns
    EXPECT_EQ(m_control.GetIndexByPoint(-300.0, 10.0), -1);
}

// With 10 for each character, a width of 100 holds ten. The sixteen letters do not fit, so ten
// less four leaves six, and "abcdef..." is shown.
TEST_F(ImageListControlTest, CaptionsTooWideKeepCountLessFourThenAnEllipsis)
{
    struct Case {
        std::wstring text;
        double maxWidth;
        std::wstring shown;
    };
    std::wstring const pair = L"\xD83D\xDE00";  // one character, two code units
    Case const cases[] = {
        {L"Plan", 100.0, L"Plan"},
        {L"abcdefghij", 100.0, L"abcdefghij"},  // exactly as wide as the room
        {L"abcdefghijklmnop", 100.0, L"abcdef..."},
        {L"abcdefgh", 25.0, L"..."},                 // three fit: the ellipsis alone
        {L"abcd" + pair + L"efghijkl", 75.0, L"abcd..."},  // the cut would split the pair
        {L"", 50.0, L""},
    };
    for (Case const& c : cases) {
        // Starts with other text, so the empty caption proves that the result is written and not
        // just left alone.
        std::wstring shown = L"unchanged";
        m_control.CalcShowedText(c.text, shown, c.maxWidth);
        EXPECT_EQ(shown, c.shown) << std::string(c.text.begin(), c.text.end());
    }
    std::wstring shown;
    // The width returned is that of the shortened text: six letters and three dots make 90, not
    // the 160 of the whole caption.
    EXPECT_DOUBLE_EQ(m_control.CalcShowedText(L"abcdefghijklmnop", shown, 100.0), 90.0);
    m_control.m_bShowCaptions = false;
    EXPECT_DOUBLE_EQ(m_control.CalcShowedText(L"abc", shown, 100.0), 0.0);
}

// The recorder listens from the constructor on, so the exact comparison also shows that filling
// the control sent none of these codes. Code 11, the question whether a drag may start, is asked
// even for a plain click.
TEST_F(ImageListControlTest, AClickSendsTwoElevenOneThreeAndSelects)
{
    Fill(3);
    TQKPoint<double> const at = CentreOf(1);
    m_control.OnMouseLBDown(at, 0, 1);
    m_control.OnMouseLBUp(at, 0, 1);
    EXPECT_EQ(m_recorder.codes, (std::vector<int>{2, 11, 1, 3}));
    EXPECT_EQ(m_control.m_nCurrent, 1);
}

// Toggling item 0 makes it both selected and current. The click on item 2 must change neither.
TEST_F(ImageListControlTest, AClickInMultipleSelectionLeavesTheSelectionAsItWas)
{
    m_control.m_bMultiSelect = true;
    Fill(3);
    m_control.ToggleItem(0);
    TQKPoint<double> const at = CentreOf(2);
    m_control.OnMouseLBDown(at, 0, 1);
    m_control.OnMouseLBUp(at, 0, 1);
    EXPECT_EQ(m_control.m_Selection, std::vector<int>{0});
    EXPECT_EQ(m_control.m_nCurrent, 0);
}

TEST_F(ImageListControlTest, AMoveOfFiveStartsNothingAndFivePointOneStartsAMove)
{
    m_control.m_bAllowMove = true;
    Fill(3);
    TQKPoint<double> const at = CentreOf(0);
    m_control.OnMouseLBDown(at, 0, 1);
    // Three across and four down is a distance of exactly 5, which is not yet enough: the limit
    // itself starts nothing.
    m_control.OnMouseLBDragged({at.x + 3.0, at.y + 4.0}, 0, 1);
    EXPECT_FALSE(m_control.IsDragging());
    // Measured from the press this is 5.1. From the previous position it would be only about 4.5,
    // so the test also fixes that the distance counts from where the button went down.
    m_control.OnMouseLBDragged({at.x + 5.1, at.y}, 0, 1);
    EXPECT_TRUE(m_control.IsDragging());
    m_control.OnKeyUp(53, 0);  // Escape ends it
    EXPECT_FALSE(m_control.IsDragging());
    EXPECT_FALSE(m_control.IsButtonDown());
}

// The cells are 0 1 2 above 3. Right from 2 must not wrap round to 3, and down from 1 would be
// index 4, which does not exist, so the current item stays.
TEST_F(ImageListControlTest, RightArrowStaysInTheLastColumnAndBeforeAnEmptyCell)
{
    m_control.m_nDirection = 1;
    Fill(4);  // two rows: three items, then one
    struct Case {
        int from;
        QKLong key;
        int to;
    };
    Case const cases[] = {
        {2, 124, 2},  // last column
        {3, 124, 3},  // the next cell of the last row is empty
        {0, 125, 3},  // down
        {1, 125, 1},  // down onto an empty cell
        {3, 126, 0},  // up
        {1, 123, 0},  // left
        {0, 123, 0},
    };
    for (Case const& c : cases) {
        // Sets the start anew, so no case depends on where the one before it ended.
        m_control.SetSelectedItem(c.from);
        m_control.OnKeyDown(c.key, 0);
        EXPECT_EQ(m_control.m_nCurrent, c.to) << c.from << " key " << c.key;
    }
}

// Leaving the view with the button down is what starts a drag out. A refusal must still end the
// press, or later moves would count as part of it.
TEST_F(ImageListControlTest, ARefusedCodeElevenStartsNoDragOut)
{
    Fill(2);
    TQKPoint<double> const at = CentreOf(0);
    m_recorder.mayDrag = false;
    m_control.OnMouseLBDown(at, 0, 1);
    m_control.OnMouseExit({-5.0, at.y}, 0, 0);
    EXPECT_TRUE(m_host.drags.empty());
    EXPECT_FALSE(m_control.IsButtonDown());

    m_recorder.mayDrag = true;
    m_control.m_nImageFormat = 7;
    m_control.OnMouseLBDown(at, 0, 1);
    m_control.OnMouseExit({-5.0, at.y}, 0, 0);
    // One entry means that one drag was started, and its value that a count of 1 was passed.
    EXPECT_EQ(m_host.drags, std::vector<unsigned>{1});
}

// The second load replaces items whose pictures sit in the very list being read. Clearing the old
// items must not delete those pictures, though DeleteAllItems on its own does empty the list.
TEST_F(ImageListControlTest, LoadingTheControlsOwnListKeepsItsPictures)
{
    CVJImageList owned(true, 0);
    owned.AddNewImage(Solid(4, 4, 0, 0, 1).release());
    owned.AddNewImage(Solid(4, 4, 0, 1, 0).release());
    m_control.LoadFromImageList(&owned);
    m_control.LoadFromImageList(&owned);
    EXPECT_EQ(owned.GetCount(), 2u);
    EXPECT_EQ(m_control.GetCount(), 2);
    m_control.DeleteAllItems();
    EXPECT_EQ(owned.GetCount(), 0u);
}

// Drawn on our Cairo device: the picture, fitted and centred in its box,
// over the background, with the selection box behind the current item.
TEST_F(ImageListControlTest, DrawsPicturesSelectionAndCaptionsOnTheCairoDevice)
{
    GYBMContext canvas;
    ASSERT_TRUE(canvas.Create(700, 300, GYPF_ARGB_PREMULTIPLIED));
    std::unique_ptr<IGYGraphics> device = IGYGraphics::FromBMContext(&canvas);
    // Captions are now measured with real fonts, so the check at the end looks only for the
    // ellipsis and not for a certain number of letters.
    m_host.graphics = device.get();
    m_control.m_BackColor = 0x00FF00;  // green
    Fill(2, L"A long caption that cannot fit in the box under the picture at all");
    m_control.SetSelectedItem(1);
    m_control.OnDraw(device.get(), TQKRect<double>(0.0, 0.0, 700.0, 300.0));
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read.
    cairo_surface_flush(canvas.GetSurface());
    auto pixel = [&](double x, double y) {
        // A pixel lies in memory as blue, green, red, alpha on a little-endian machine; the result
        // is turned round to red, green, blue.
        unsigned char const* p =
            canvas.GetImagePixels() + static_cast<int>(y) * canvas.GetBytesPerRow() + static_cast<int>(x) * 4;
        return std::vector<int>{p[2], p[1], p[0]};
    };
    TQKRect<double> box;
    m_control.CalcEffectiveRect(0, box);
    double const pictureY = box.top + 5.0 + 50.0;
    EXPECT_EQ(pixel(box.left + 5.0 + 100.0, pictureY), (std::vector<int>{255, 0, 0}));  // the picture
    // The square picture grows to 100 by 100 and is centred in a space 200 wide, so it covers 55
    // to 155 from the box's left edge. The point at 6 lies beside it.
    EXPECT_EQ(pixel(box.left + 6.0, pictureY), (std::vector<int>{0, 255, 0}));          // fitted: background beside
    m_control.CalcEffectiveRect(1, box);
    EXPECT_EQ(pixel(box.left + 6.0, box.top + 55.0), (std::vector<int>{0xA6, 0xA6, 0xA6}));  // selection
    // The caption shown must have at least three characters, or substr throws.
    EXPECT_EQ(m_control.GetItem(0)->m_strVisible.substr(m_control.GetItem(0)->m_strVisible.size() - 3), L"...");
}

// Each control fades its reflection into its own background.
TEST_F(ImageListControlTest, TheReflectionFadesIntoEachControlsOwnBackground)
{
    std::vector<int> below;
    // The low byte of a colour is red. A fade kept from the first control would still be red in
    // the second round, and the blue check would fail.
    for (QKULong background : {0x0000FFu, 0xFF0000u}) {  // red, then blue
        GYBMContext canvas;
        ASSERT_TRUE(canvas.Create(700, 300, GYPF_ARGB_PREMULTIPLIED));
        std::unique_ptr<IGYGraphics> device = IGYGraphics::FromBMContext(&canvas);
        CVJImageListControl control(&m_host);
        control.SetImageList(&m_list);
        control.m_bReflection = true;
        control.m_BackColor = background;
        control.m_GradientColor = background;
        // Pure green, so strong red or blue under the picture can come only from the background.
        // At twice as wide as high it fills its space, and the reflection starts right below.
        auto picture = Solid(40, 20, 0.0, 1.0, 0.0);
        control.AddItem(-1, picture.get(), L"");
        control.OnDraw(device.get(), TQKRect<double>(0.0, 0.0, 700.0, 300.0));
        cairo_surface_flush(canvas.GetSurface());
        TQKRect<double> box;
        control.CalcEffectiveRect(0, box);
        // Near the bottom of the band the fade is almost the background.
        int const y = static_cast<int>(box.top + 5.0 + 100.0 + 65.0);
        int const x = static_cast<int>(box.left + 5.0 + 100.0);
        unsigned char const* p = canvas.GetImagePixels() + y * canvas.GetBytesPerRow() + x * 4;
        // Takes the one channel in which this round's background is full: red in the first round,
        // blue in the second.
        below.push_back(background == 0x0000FFu ? p[2] : p[0]);
    }
    EXPECT_GT(below[0], 200);  // red under the red control
    EXPECT_GT(below[1], 200);  // blue under the blue one
}

}  // namespace
