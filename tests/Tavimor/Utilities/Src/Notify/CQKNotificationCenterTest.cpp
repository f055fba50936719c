/*
 * Checks how a notification center routes by ID. A notification whose ID has been registered goes
 * to that ID's own listeners and to nobody else, even after the last of them has left; any other
 * one, null included, goes to the general listeners. Call counters show which way each took, and
 * further cases follow the link back from listener to center through removal and destruction.
 */
#include "CQKNotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>

#include "CQKNotificationMessage.h"

namespace {

class Counter : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification*) override
    {
        ++calls;
        return 0;
    }
    int calls = 0;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    CQKNotificationCenter center;
    Counter general;
    Counter byID;
    // Linked in every test, so that a call counted here reveals a delivery that went to the
    // general set.
    void SetUp() override { center.AddListener(&general); }
};

TEST_F(NotificationCenterTest, RoutesByRegisteredID)
{
    EXPECT_EQ(1, center.AddListener(5u, &byID));
    EXPECT_EQ(0, center.AddListener(5u, &byID));
    EXPECT_EQ(0, center.AddListener(5u, nullptr));
    CQKNotification five(5), six(6);
    center.NotifyAll(&five);
    EXPECT_EQ(1, byID.calls);
    EXPECT_EQ(0, general.calls);
    center.NotifyAll(&six);
    // Null has no ID to look up, so it makes the second general call after ID 6.
    center.Notify(nullptr);
    EXPECT_EQ(1, byID.calls);
    EXPECT_EQ(2, general.calls);
}

TEST_F(NotificationCenterTest, EmptiedIDReachesNobody)
{
    center.AddListener(5u, &byID);
    EXPECT_EQ(1, center.RemoveListener(5u, &byID));
    EXPECT_EQ(0, center.RemoveListener(5u, &byID));
    EXPECT_EQ(0, center.RemoveListener(9u, &byID));
    CQKNotification five(5);
    center.NotifyAll(&five);
    EXPECT_EQ(0, byID.calls);
    EXPECT_EQ(0, general.calls);
}

TEST_F(NotificationCenterTest, BackLinkStaysWhileRegisteredUnderAnotherID)
{
    center.AddListener(5u, &byID);
    center.AddListener(6u, &byID);
    center.RemoveListener(5u, &byID);
    // One link back serves both IDs, so it has to stay until the registration under 6 is gone too.
    EXPECT_TRUE(byID.HasBroadcaster(&center));
    CQKNotification six(6);
    center.Notify(&six);
    EXPECT_EQ(1, byID.calls);
    center.RemoveListener(6u, &byID);
    EXPECT_FALSE(byID.HasBroadcaster(&center));
    EXPECT_TRUE(general.HasBroadcaster(&center));
}

TEST_F(NotificationCenterTest, DestroyedListenerLeavesEverySet)
{
    {
        Counter shortLived;
        center.AddListener(5u, &shortLived);
        center.AddListener(&shortLived);
    }
    EXPECT_EQ(1u, center.GetListeners().size());
    CQKNotification five(5);
    center.NotifyAll(&five);  // would reach freed memory if the ID set kept it
    // ID 5 is still known though its set is empty, so the general listener is not called instead.
    EXPECT_EQ(0, general.calls);
}

TEST_F(NotificationCenterTest, DestroyingTheCentreUnlinksItsListeners)
{
    auto own = std::make_unique<CQKNotificationCenter>();
    own->AddListener(3u, &byID);
    own->AddListener(&general);
    own.reset();
    EXPECT_FALSE(byID.HasBroadcaster(nullptr));
    // It was linked to two centers; the fixture's own is the one left.
    EXPECT_EQ(1u, general.GetBroadcasters().size());
    EXPECT_TRUE(byID.GetBroadcasters().empty());
}

TEST(NotificationCenterCommonTest, IsOneInstance)
{
    EXPECT_EQ(CQKNotificationCenter::CommonCenter(), CQKNotificationCenter::CommonCenter());
}

} // namespace
