// The document window's split between outline and map, run in the real
// program: its divider's pixels, the double click that collapses the
// outline pane and brings it back, and the grip in the pane's corner.

#include "DocumentWindowFixture.h"

namespace window_test {
namespace {

constexpr SRgb kDividerGrey{185, 185, 185};
constexpr SRgb kWhite{255, 255, 255};
constexpr int kDividerThickness = 2;
constexpr int kGripMinimum = 100;
// The grip (make_control_pictures.py): 12 by 20, its ground light.
constexpr int kGripWidth = 12;
constexpr int kGripHeight = 20;
constexpr SRgb kGripLight{217, 219, 224};

class DocumentSplitWindowTest : public DocumentWindowTest {
protected:
    // The divider: the rightmost column of the window whose pixels are
    // grey 185 with white beside them on every sampled row of the split
    // (columns drawn inside the outline are further left). None when no
    // column is.
    std::optional<int> Divider(Screenshot const& shot) const
    {
        for (int x = m_right - 2; x >= m_window.x; --x) {
            bool divider = true;
            for (int y = m_top; y < m_bottom && divider; y += 16)
                divider = shot.At(x, y) == kDividerGrey && shot.At(x + 1, y) == kWhite;
            if (divider)
                return x;
        }
        return std::nullopt;
    }

    // Waits until the divider stands at x.
    bool WaitForDividerAt(int x, int& last) const
    {
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    last = Divider(shot).value_or(-1);
                    return last == x;
                },
                kPatience)
            .has_value();
    }

    void DoubleClickAt(int x, int y) const
    {
        // A synchronous move to where the pointer already is waits for a
        // motion that never comes: the pointer leaves first.
        session->Run({"xdotool", "mousemove", "0", "0"});
        session->DoubleClick(x, y);
    }

    // The grip's lowest row: its light ground reaches the divider.
    std::optional<int> GripBottom(Screenshot const& shot, int divider) const
    {
        for (int y = m_bottom + kGripHeight; y > m_top; --y) {
            SRgb const c = shot.At(divider - 1, y);
            if (std::abs(c.r - kGripLight.r) <= 3 && std::abs(c.g - kGripLight.g) <= 3 &&
                std::abs(c.b - kGripLight.b) <= 3)
                return y;
        }
        return std::nullopt;
    }

    SGeometry m_window;
    // The rows of the split sampled, and the window's right edge.
    int m_top = 0;
    int m_bottom = 0;
    int m_right = 0;
};

}  // namespace

TEST_F(DocumentSplitWindowTest, ADoubleClickCollapsesAndRestoresTheOutlineAndTheGripStopsAtOneHundred)
{
    // A new map in the default view: the outline pane collapsed from the
    // start, its divider at the window's left edge.
    auto const shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    m_window = shown->geometry;
    m_top = shown->map.top + 4;
    m_bottom = shown->map.bottom - 4;
    m_right = m_window.x + m_window.width;
    std::optional<int> const edge = Divider(shown->shot);
    ASSERT_TRUE(edge) << "no divider of grey 185 with a white line on its right";
    EXPECT_LT(*edge - m_window.x, 8);
    EXPECT_NE(shown->shot.At(*edge + kDividerThickness, m_top + 40), kDividerGrey) << "2 wide";
    int const middle = (m_top + m_bottom) / 2;

    // The first double click brings the pane back at 40 % of the split's
    // width less the divider.
    int const splitWidth = m_right - *edge;
    int const restored = *edge + static_cast<int>(0.4 * splitWidth - kDividerThickness);
    DoubleClickAt(*edge, middle);
    int at = -1;
    ASSERT_TRUE(WaitForDividerAt(restored, at)) << "the divider stands at " << at << ", not " << restored << "\n"
                                                << session->AppErrors();

    // A double click collapses it, a second brings back its width.
    DoubleClickAt(restored, middle);
    ASSERT_TRUE(WaitForDividerAt(*edge, at)) << "collapsed, the divider stands at " << at;
    DoubleClickAt(*edge + 1, middle);
    ASSERT_TRUE(WaitForDividerAt(restored, at)) << "restored, the divider stands at " << at;

    // The grip in the pane's bottom-right corner, taken 10 left of the
    // divider and dragged far left, stops at the minimum width.
    auto const grip = session->WaitForPicture(
        [&](Screenshot const& shot) { return GripBottom(shot, restored).has_value(); }, kPatience);
    ASSERT_TRUE(grip) << "no grip beside the divider";
    int const gripY = *GripBottom(*grip, restored) - kGripHeight / 2;
    session->Run({"xdotool", "mousemove", "0", "0"});
    session->Drag(restored - kGripWidth + 2, gripY, *edge + 5, gripY);
    EXPECT_TRUE(WaitForDividerAt(*edge + kGripMinimum, at)) << "after the grip, the divider stands at " << at;
    // The pane the grip left collapses on a double click and comes back
    // at the grip's width, not the first restore's.
    DoubleClickAt(*edge + kGripMinimum, middle);
    ASSERT_TRUE(WaitForDividerAt(*edge, at)) << "collapsed, the divider stands at " << at;
    DoubleClickAt(*edge, middle);
    EXPECT_TRUE(WaitForDividerAt(*edge + kGripMinimum, at)) << "restored, the divider stands at " << at;
    EXPECT_EQ(Quit(shown->window), 0) << session->AppErrors();
}

}  // namespace window_test
