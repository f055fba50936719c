/*
 * Tests the sub-range arithmetic that IKQDlgProgress builds on its virtual position and range
 * methods. A sub-range starts at the current position and covers the coefficient times the range;
 * its steps divide that share evenly. The recording bar keeps each position it is sent, so the
 * tests also see moves that should not happen.
 */
#include "IKQDlgProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A progress bar without a window: remembers every position it was moved to.
class RecordingProgressBar : public IKQDlgProgress {
public:
    void NextStep() override { SetCurPos(m_Position + m_Step); }
    int GetCurPos() override { return m_Position; }
    void SetCurPos(int position) override
    {
        m_Position = position;
        m_Moves.push_back(position);
    }
    // Answers the span between the limits, not the upper limit itself; the two agree here because
    // the tests' ranges start at 0.
    int GetRangeMax() override { return m_Maximum - m_Minimum; }
    void SetRange(int minimum, int maximum) override
    {
        m_Minimum = minimum;
        m_Maximum = maximum;
    }
    void SetStep(int step) override { m_Step = step; }
    void SetTitle(const std::wstring& title) override { m_Title = title; }

    int m_Position = 0;
    int m_Minimum = 0;
    int m_Maximum = 0;
    int m_Step = 0;
    std::wstring m_Title;
    std::vector<int> m_Moves;
};

}  // namespace

TEST(IKQDlgProgress, WeightedSubRangeAdvancesWithinItsShare)
{
    RecordingProgressBar bar;
    bar.SetRange(0, 1000);
    bar.SetCurPos(100);
    bar.m_Moves.clear();
    EXPECT_DOUBLE_EQ(bar.GetSubRangeKoef(), 1.0);

    bar.SetSubRangeKoef(0.25);
    bar.BeginSubRange(3);
    bar.NextSubStep();
    bar.NextSubStep();
    bar.NextSubStep();
    bar.NextSubStep();  // past the end: stays
    // The share is 0.25 * 1000 = 250, from 100 to 350. Steps of 83.33 give 183.33, 266.67 and 350,
    // with fractions cut off.
    EXPECT_EQ(bar.m_Moves, (std::vector<int>{183, 266, 350}));
    bar.EndSubRange();
    EXPECT_EQ(bar.m_Moves.size(), 3u) << "already at the end";

    // The coefficient stays for the next sub-range.
    bar.BeginSubRange(1);
    bar.NextSubStep();
    // Starts at 350 and adds another 250.
    EXPECT_EQ(bar.m_Position, 600);
}

TEST(IKQDlgProgress, ZeroStepsMoveOneUnitAtATime)
{
    RecordingProgressBar bar;
    bar.SetRange(0, 40);
    bar.SetSubRangeKoef(0.125);
    bar.BeginSubRange(0);
    for (int i = 0; i < 7; ++i) bar.NextSubStep();
    // The share is 40 * 0.125 = 5 units, so the last two of the seven steps move nothing.
    EXPECT_EQ(bar.m_Moves, (std::vector<int>{1, 2, 3, 4, 5})) << "one unit each, never past the end";
}

TEST(IKQDlgProgress, NeverMovesBackAndEndJumpsToTheEnd)
{
    RecordingProgressBar bar;
    bar.SetRange(0, 1000);
    bar.SetSubRangeKoef(0.5);
    bar.BeginSubRange(10);
    bar.SetSubPos(4);
    ASSERT_EQ(bar.m_Position, 200);
    bar.SetSubPos(4);
    bar.SetSubPos(2);
    // Index 3 would be position 150, behind the 200 already shown.
    bar.NextSubStep();  // counts on from the lowered index: 3 is behind the bar
    EXPECT_EQ(bar.m_Moves, (std::vector<int>{200})) << "lower or equal positions change nothing";

    RecordingProgressBar fresh;
    fresh.SetRange(0, 1000);
    fresh.SetSubRangeKoef(0.5);
    fresh.BeginSubRange(10);
    fresh.EndSubRange();
    EXPECT_EQ(fresh.m_Moves, (std::vector<int>{500}));
}

TEST(IKQDlgProgress, HugeCoefficientsPinInsteadOfWrapping)
{
    RecordingProgressBar bar;
    bar.SetRange(0, 2000000000);
    bar.SetCurPos(1000000000);
    bar.SetSubRangeKoef(1e6);
    bar.BeginSubRange(2);
    bar.NextSubStep();
    bar.EndSubRange();
    // The end would be 1e9 + 2e9 * 1e6, far beyond an int, so the position is held at the largest
    // int, even above the range's maximum.
    EXPECT_EQ(bar.m_Position, 2147483647);
}
