// Tool-tip rectangles of a host view and the size of the tip panel.

#include <gtest/gtest.h>

#include "CQKView.h"
#include "KQToolTipSize.h"
#include "KQViewCanvas.h"

namespace {

// Checks the bookkeeping of tips on a canvas and the size worked out for the tip panel.
// CountingCanvas overrides the ToolTipsChanged hook to count its calls, so a test can tell a real
// change from an update that altered nothing. The first two tests add, update and remove tips on a
// canvas, then check the ids handed out or ask ToolTips() which text lies under a point. The last
// one calls ToolTipSize alone and needs no canvas.
class CountingCanvas : public KQViewCanvas {
public:
    int changes = 0;

protected:
    void ToolTipsChanged() override { ++changes; }
};

}  // namespace

TEST(KQToolTipTest, NewIdsFillTheLowestGap)
{
    CountingCanvas canvas;
    TQKRect<double> const rect(0, 0, 10, 10);
    for (int expected : {1, 2, 3, 4})
        EXPECT_EQ(canvas.AddToolTip(rect, L"tip"), expected);
    // Frees an id in the middle: the next tip takes 3, and the one after it 5, since 1 to 4 are
    // then in use again.
    canvas.RemoveToolTip(3);
    EXPECT_EQ(canvas.AddToolTip(rect, L"tip"), 3) << "1, 2 and 4 in use";
    EXPECT_EQ(canvas.AddToolTip(rect, L"tip"), 5);
    canvas.RemoveAllToolTips();
    EXPECT_EQ(canvas.AddToolTip(rect, L"tip"), 1);
}

TEST(KQToolTipTest, TheRectangleUnderThePointerGivesItsTextAndStaleOnesGo)
{
    CountingCanvas canvas;
    int const id = canvas.AddToolTip(TQKRect<double>(20, 20, 120, 60), L"First");
    EXPECT_EQ(canvas.ToolTips().TextAt(TQKPoint<double>(50, 40)), L"First");
    // The rectangle is given by its edges, not by a size: it runs from x 20 to 120, so 150 lies
    // outside.
    EXPECT_EQ(canvas.ToolTips().TextAt(TQKPoint<double>(150, 40)), std::nullopt);

    int const before = canvas.changes;
    canvas.UpdateToolTip(id, TQKRect<double>(20, 20, 120, 60), L"First");
    EXPECT_EQ(canvas.changes, before) << "the same rectangle and text change nothing";
    canvas.UpdateToolTip(id, TQKRect<double>(200, 20, 300, 60), L"Moved");
    EXPECT_EQ(canvas.ToolTips().TextAt(TQKPoint<double>(50, 40)), std::nullopt);
    EXPECT_EQ(canvas.ToolTips().TextAt(TQKPoint<double>(250, 40)), L"Moved");

    // After removing them all, updating an old id brings nothing back.
    canvas.RemoveAllToolTips();
    canvas.UpdateToolTip(id, TQKRect<double>(20, 20, 120, 60), L"First");
    EXPECT_EQ(canvas.ToolTips().TextAt(TQKPoint<double>(50, 40)), std::nullopt);

    // Swapping the framework view drops the old view's tips.
    canvas.AddToolTip(TQKRect<double>(20, 20, 120, 60), L"Old view");
    CQKView swapped(&canvas);
    canvas.AddContent(&swapped);
    EXPECT_TRUE(canvas.ToolTips().Empty());
    // AddContent has already emptied the list, so a new tip is needed for RemoveContent to have
    // something to drop.
    canvas.AddToolTip(TQKRect<double>(20, 20, 120, 60), L"Old view");
    canvas.RemoveContent(&swapped);
    EXPECT_TRUE(canvas.ToolTips().Empty());
}

TEST(KQToolTipTest, ThePanelIsSizedForTheTextsLines)
{
    constexpr float kA = 7.0f;
    struct SCase {
        std::wstring text;
        int lines;
        int characters;
    };
    // Lines break at the first space once a line holds more than 40
    // characters; a broken line starts with that space.
    std::wstring hundred;
    for (int word = 0; word < 20; ++word)
        hundred += L"word ";
    // The length has a floor of 15: ten characters still measure 15, while twenty measure 20. With
    // kA at 7 the first case is 15 * 7 + 2 = 107 wide and 13.3 high.
    for (SCase const& c : {SCase{L"ten chars!", 1, 15}, SCase{L"five\n" + std::wstring(30, L'x'), 2, 15},
                           SCase{std::wstring(20, L'y'), 1, 20}, SCase{hundred, 3, 45}}) {
        SCOPED_TRACE(c.text);
        SToolTipSize const size = ToolTipSize(c.text, kA);
        EXPECT_EQ(size.lines, c.lines);
        EXPECT_EQ(size.longest, c.characters);
        EXPECT_FLOAT_EQ(size.width, c.characters * kA + 2.0f);
        EXPECT_FLOAT_EQ(size.height, c.lines * 13.3f);
    }
    EXPECT_EQ(ToolTipSize(L"", kA).height, 0.0f) << "an empty text is not shown";
}
