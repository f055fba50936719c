/*
 * Checks the credits scroller against a clock moved by hand, so waiting, rising and wrapping are
 * tested without real time passing. The fixture starts a scroll, and each At call sets the clock
 * and ticks once; positions then follow from the times of those ticks. Two smaller groups check
 * how link addresses get a scheme and how the version line is put together.
 */
#include <gtest/gtest.h>

#include "CKQAboutDlgController.h"
#include "KQCreditsScroll.h"
#include "KQLinkAddress.h"

namespace {

class HandClock : public IKQAnimationClock {
public:
    double Now() const override { return m_now; }
    void Set(double seconds) { m_now = seconds; }

private:
    // The fixture's At adds its offsets to this same 1000, so the two values must change together.
    double m_now = 1000.0;
};

// A view of 200 points and credits of 600: the picture starts with its top
// at the view's top, its bottom 400 points below the view's.
class Credits : public ::testing::Test {
protected:
    Credits() { m_scroll.Start(200.0, 600.0); }
    void At(double secondsAfterOpening)
    {
        m_clock.Set(1000.0 + secondsAfterOpening);
        m_scroll.Tick();
    }

    // Declared before the scroller, whose initializer takes the clock and so needs it constructed
    // first.
    HandClock m_clock;
    KQCreditsScroll m_scroll{m_clock};
};

TEST_F(Credits, StandStillForTenSecondsThenRiseTwentyPointsASecond)
{
    EXPECT_DOUBLE_EQ(m_scroll.GetPosition(), -400.0);
    EXPECT_DOUBLE_EQ(m_scroll.TopInView(), 0.0);
    for (double t : {0.5, 5.0, 9.9, 10.0}) {
        At(t);
        EXPECT_DOUBLE_EQ(m_scroll.GetPosition(), -400.0) << t;
        EXPECT_TRUE(m_scroll.IsPaused()) << t;
    }
    // The first tick past ten seconds only ends the pause. Rising is measured from this tick: at
    // 11.5 one second gives 20 points, and at 13.0 two and a half give 50, so -400 becomes -350.
    At(10.5);
    EXPECT_FALSE(m_scroll.IsPaused());
    EXPECT_DOUBLE_EQ(m_scroll.GetPosition(), -400.0);
    At(11.5);
    EXPECT_DOUBLE_EQ(m_scroll.GetPosition(), -380.0);
    At(13.0);
    EXPECT_DOUBLE_EQ(m_scroll.GetPosition(), -350.0);
    EXPECT_DOUBLE_EQ(m_scroll.TopInView(), -50.0);
}

TEST_F(Credits, ComeAgainFromBelowTheViewAfterHalfThePicture)
{
    // Ends the pause, so the 35 seconds that follow all count as rising.
    At(10.5);
    // 700 points up: the bottom edge stands 300 above the view's bottom,
    // exactly half the picture; it must pass half before wrapping.
    At(10.5 + 35.0);
    EXPECT_DOUBLE_EQ(m_scroll.Draw(), 300.0);
    EXPECT_DOUBLE_EQ(m_scroll.GetPosition(), 300.0);
    At(10.5 + 35.5);
    // Draw returns the position it drew at and wraps afterwards: 310 is past 300, so the next
    // position is -600, which puts the top at 200, the view's lower edge.
    EXPECT_DOUBLE_EQ(m_scroll.Draw(), 310.0);
    EXPECT_DOUBLE_EQ(m_scroll.GetPosition(), -600.0);
    EXPECT_DOUBLE_EQ(m_scroll.TopInView(), 200.0);
}

TEST_F(Credits, AnyCloseStopsThemAndReopeningStartsFromTheTop)
{
    // The first tick ends the pause and the second moves five seconds' worth, to -300.
    At(20.0);
    At(25.0);
    ASSERT_NE(m_scroll.GetPosition(), -400.0);
    m_scroll.Stop();
    EXPECT_FALSE(m_scroll.IsRunning());
    const double stoppedAt = m_scroll.GetPosition();
    At(40.0);
    EXPECT_DOUBLE_EQ(m_scroll.GetPosition(), stoppedAt);
    m_scroll.Start(200.0, 600.0);
    EXPECT_TRUE(m_scroll.IsRunning());
    EXPECT_TRUE(m_scroll.IsPaused());
    EXPECT_DOUBLE_EQ(m_scroll.GetPosition(), -400.0);
}

TEST(LinkLabel, AnAddressWithoutSchemeOpensWithHttpInFront)
{
    EXPECT_EQ(KQLinkAddress("ventomap.org"), "http://ventomap.org");
    // The scheme is recognised in any letter case and the address keeps its spelling.
    EXPECT_EQ(KQLinkAddress("HTTPS://ventomap.org"), "HTTPS://ventomap.org");
    EXPECT_EQ(KQLinkAddress("https://ventomap.org"), "https://ventomap.org");
    EXPECT_EQ(KQLinkAddress(""), "");
    EXPECT_EQ(KQLinkAddress(CKQAboutDlgController::kProjectPage), CKQAboutDlgController::kProjectPage);
}

}  // namespace

#include "AppDialogStrings.h"
#include "KQVersionText.h"
#include "Utf16Text.h"

namespace {

TEST(AboutVersion, TheVersionLineShowsTheProjectsVersion)
{
    const std::string format = platform::text::WideToUtf8(AppDialogString(EAppDialogString::AboutVersion));
    EXPECT_EQ(KQVersionText(format, VENTOMAP_PROJECT_VERSION), std::string("Version ") + VENTOMAP_PROJECT_VERSION);
    // A format with no place for the version gets it appended after a space.
    EXPECT_EQ(KQVersionText("Release", "2.0"), "Release 2.0");
}

}  // namespace
