// The brainstorm countdown over a hand-driven clock and a listening
// player: what it shows tick by tick, the three-minute warning, the end.

#include "KQBrainstormCountdown.h"
#include "KQBrainstormTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brainstorm_countdown_test {

// Holding a tick function is what running means here: Start stores it, Stop drops it, and
// IsTicking asks whether there is one. Time moves only through Pass, so the tests need no waiting.
class FakeClock : public IKQCountdownClock {
public:
    void Start(std::function<void()> tick) override
    {
        m_tick = std::move(tick);
        ++starts;
    }
    void Stop() override { m_tick = nullptr; }
    bool IsTicking() const override { return m_tick != nullptr; }
    // A second passes: the tick comes only while the clock runs.
    void Pass(int seconds)
    {
        // The function is looked at again for each second because a tick can stop the clock, and
        // the seconds left over must then pass without effect.
        for (int i = 0; i < seconds; ++i)
            if (m_tick)
                m_tick();
    }
    int starts = 0;

private:
    std::function<void()> m_tick;
};

class FakePlayer : public IKQSoundPlayer {
public:
    void Play(EKQBrainstormSound sound) override { played.push_back(sound); }
    std::vector<EKQBrainstormSound> played;
};

class BrainstormCountdownTest : public ::testing::Test {
protected:
    KQBrainstormCountdown::SShown const& Shown() const { return countdown.Shown(); }

    // The countdown refers to the clock, the player and the counter, and stops its clock when it
    // goes. It is declared last so that it is made after them and destroyed before them.
    FakeClock clock;
    FakePlayer player;
    int shows = 0;
    KQBrainstormCountdown countdown{clock, player, [this](auto const&) { ++shows; }};
};

TEST_F(BrainstormCountdownTest, FiveMinutesCountDownToTimeUp)
{
    using S = EKQBrainstormSound;
    EXPECT_EQ(Shown().text, L"00 : 00") << "before it starts";
    countdown.Start(5, 0);
    EXPECT_EQ(Shown().text, L"5 : 00");
    EXPECT_TRUE(countdown.IsRunning());
    struct SStep {
        int seconds;  // since the start
        wchar_t const* shown;
        std::vector<S> played;  // all so far
    };
    // The times are counted from the start, and each sound list holds everything played so far.
    // The warning comes when 300 - 120 = 180 seconds are left, and it is not repeated later.
    SStep const steps[] = {
        {1, L"4 : 59", {}},
        {61, L"3 : 59", {}},
        {119, L"3 : 01", {}},
        {120, L"3 : 00", {S::LastSeconds}},
        {300, L"0 : 00", {S::LastSeconds}},
    };
    int passed = 0;
    for (SStep const& step : steps) {
        // Only the difference to the previous step is passed: from 1 to 61 that is 60 ticks.
        clock.Pass(step.seconds - passed);
        passed = step.seconds;
        EXPECT_EQ(Shown().text, step.shown) << "after " << step.seconds << " s";
        EXPECT_FALSE(Shown().timeUp) << "after " << step.seconds << " s";
        EXPECT_EQ(player.played, step.played) << "after " << step.seconds << " s";
    }
    // Zero is shown for a full second, so a five-minute countdown ends on tick 301, not on tick
    // 300.
    clock.Pass(1);
    EXPECT_EQ(Shown().text, L"Time is up!") << "after 301 s";
    EXPECT_TRUE(Shown().timeUp) << "in red";
    EXPECT_EQ(player.played, (std::vector<S>{S::LastSeconds, S::TimerEnds}));
    EXPECT_FALSE(countdown.IsRunning()) << "no more ticks";
    // The end itself may still update the display; after it, five more seconds must not.
    int const showsAtEnd = shows;
    clock.Pass(5);
    EXPECT_EQ(shows, showsAtEnd);
}

TEST_F(BrainstormCountdownTest, ThreeMinutesGiveNoWarning)
{
    // The warning belongs to a tick that arrives at 3 : 00. This countdown begins there, and its
    // first tick already shows 2 : 59. The end comes after 1 + 180 = 181 ticks.
    countdown.Start(3, 0);
    clock.Pass(1);
    EXPECT_EQ(Shown().text, L"2 : 59");
    clock.Pass(180);
    EXPECT_EQ(player.played, std::vector<EKQBrainstormSound>{EKQBrainstormSound::TimerEnds});
}

TEST_F(BrainstormCountdownTest, NoTimeIsUpAtTheFirstTick)
{
    // With nothing to count, the start still shows 0 : 00, and the first tick ends it.
    countdown.Start(0, 0);
    EXPECT_EQ(Shown().text, L"0 : 00");
    clock.Pass(1);
    EXPECT_EQ(Shown().text, L"Time is up!");
    EXPECT_TRUE(Shown().timeUp);
    EXPECT_FALSE(countdown.IsRunning());
}

TEST_F(BrainstormCountdownTest, StoppingEndsTheTicksAndKeepsWhatShows)
{
    // 1 : 10 less three ticks is 1 : 07, which stays on show after the stop and brings no closing
    // sound.
    countdown.Start(1, 10);
    clock.Pass(3);
    countdown.Stop();
    clock.Pass(100);
    EXPECT_EQ(Shown().text, L"1 : 07");
    EXPECT_TRUE(player.played.empty());
}

TEST(BrainstormCountdownLife, ACountdownThatGoesStopsItsClock)
{
    FakeClock clock;
    FakePlayer player;
    auto countdown = std::make_unique<KQBrainstormCountdown>(clock, player, nullptr);
    // The clock outlives the countdown here, so a tick function left in it would call into a
    // destroyed object.
    countdown->Start(2, 0);
    countdown.reset();
    EXPECT_FALSE(clock.IsTicking()) << "no tick may reach it";
}

TEST(BrainstormTime, MinutesAreNeverPaddedSecondsAlwaysTwoDigits)
{
    struct SCase {
        int minutes;
        int seconds;
        wchar_t const* text;
    };
    SCase const cases[] = {{5, 7, L"5 : 07"}, {12, 30, L"12 : 30"}, {0, 5, L"0 : 05"},
                           {0, 10, L"0 : 10"}, {999, 59, L"999 : 59"}, {4, 0, L"4 : 00"}};
    for (SCase const& c : cases)
        EXPECT_EQ(kq_brainstorm_time::Format(c.minutes, c.seconds), c.text);
}

TEST(BrainstormTime, AFieldIsAWholeNumberWithinItsBounds)
{
    using kq_brainstorm_time::ReadField;
    struct SCase {
        char const* text;
        int most;
        std::optional<int> read;
    };
    // Blanks around the number and leading zeros are accepted, so 007 reads as 7. The upper bound
    // itself is allowed, and one more is refused, not cut down to it. Signs, fractions and
    // trailing letters are refused too, as is a number too long for an int.
    SCase const cases[] = {
        {"0", 59, 0},       {"59", 59, 59},          {" 7 ", 59, 7},          {"007", 999, 7},
        {"999", 999, 999},  {"60", 59, std::nullopt}, {"1000", 999, std::nullopt},
        {"", 59, std::nullopt}, {"abc", 59, std::nullopt}, {"5abc", 59, std::nullopt},
        {"-1", 59, std::nullopt}, {"+3", 59, std::nullopt}, {"2.5", 59, std::nullopt},
        {"99999999999999999999", 999, std::nullopt},
    };
    for (SCase const& c : cases)
        EXPECT_EQ(ReadField(c.text, c.most), c.read) << '"' << c.text << '"';
}

}  // namespace brainstorm_countdown_test
