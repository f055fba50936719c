// The connector's orthogonal router: runs that keep clear of the two
// rectangles, the route built level by level, and the text's anchor.

#include <gtest/gtest.h>

#include "CConnector.h"

namespace {

// Copies the points out of the route's records, so that a whole route can be compared with a list
// in one step.
std::vector<CDPoint> Route(CConnector const& connector)
{
    std::vector<CDPoint> points;
    for (tagPOINTSET const* record : connector.m_Way)
        points.push_back(record->pt);
    return points;
}

TEST(ConnectorRouterTest, TwoPointsJoinByThreeRuns)
{
    CConnector connector;
    connector.m_ptBegin = {0, 0};
    connector.m_ptEnd = {100, 40};
    // The steps depend on each other: the end points are prepared first, then the candidate points
    // are processed, and the route is built from the result.
    EXPECT_EQ(connector.PrepareTwoPoint(), 0);
    connector.ProcessPoints(nullptr, nullptr);
    connector.BuildWay();
    // The bend lies halfway down, at 40 / 2 = 20. The runs are 20, 100 and 20 long, together 140,
    // and the end is reached at level 3, after three runs.
    std::vector<CDPoint> const expected{{0, 0}, {0, 20}, {100, 20}, {100, 40}};
    EXPECT_EQ(Route(connector), expected);
    EXPECT_EQ(connector.m_Way.back()->nLength, 140);
    EXPECT_EQ(connector.m_Way.back()->nLevel, 3);
    // Point 2 is reached by the run to the right, which is direction 3.
    EXPECT_EQ(connector.m_Way[2]->nDir, 3);
}

TEST(ConnectorRouterTest, RunsKeepClearOfTheRectangles)
{
    CConnector connector;
    CDRect const between{-10, 10, 40, 60};  // left, right, top, bottom
    CDRect const far{500, 600, 500, 600};
    struct Case {
        char const* name;
        CDPoint a;
        CDPoint b;
        bool vertical;
        bool expected;
    };
    // The run at X -10.4 lies 0.4 outside the left edge at -10 and still counts as blocked.
    Case const cases[] = {
        {"through the rectangle", {0, 0}, {0, 100}, true, false},
        {"along its left edge within 0.5", {-10.4, 0}, {-10.4, 100}, true, false},
        {"clear of it", {-20, 0}, {-20, 100}, true, true},
        {"a horizontal run across it", {-50, 50}, {50, 50}, false, false},
        {"a horizontal run above it", {-50, 0}, {50, 0}, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(connector.CheckWay(c.a, c.b, c.vertical, &between, nullptr), c.expected);
        // With both rectangles a run passing them on the same side keeps 50
        // units away: the clear runs above and beside pass within it.
        EXPECT_EQ(connector.CheckWay(c.a, c.b, c.vertical, &between, &far), c.expected && c.a.y != 0);
    }
    // Two points with a rectangle between them are not linked.
    connector.m_ptBegin = {0, 0};
    connector.m_ptEnd = {0, 100};
    // Here the start and end are added directly, as records 0 and 1. The straight run between them
    // crosses the rectangle's 40 to 60.
    connector.AddFEPoints(0, 0);
    connector.ProcessPoints(&between, nullptr);
    connector.BuildWay();
    // Level -1 marks an end that was never reached. The route then holds the end point alone, so a
    // caller cannot take a route that is not empty for a complete one.
    EXPECT_EQ(connector.m_PointSets[1]->nLevel, -1);
    EXPECT_EQ(Route(connector), (std::vector<CDPoint>{CDPoint{0, 100}}));
}

TEST(ConnectorRouterTest, CandidatesFromLines)
{
    CConnector connector;
    // The horizontal line is given from right to left and sorting swaps its ends. It spans 0 to 50
    // at Y 10, so it meets the vertical at X 20 and misses the one at X 80.
    connector.m_HorzLines = {{50, 10, 0, 10}};
    connector.m_VertLines = {{20, 30, 20, 0}, {80, 0, 80, 30}};
    connector.SortLines();
    EXPECT_EQ(connector.m_HorzLines[0].x1, 0);
    connector.MakeCrossPoints();
    ASSERT_EQ(connector.m_PointSets.size(), 1u);
    EXPECT_EQ(connector.m_PointSets[0]->pt, (CDPoint{20, 10}));
    // Adding a point that is already there returns its record instead of making a second one.
    EXPECT_EQ(connector.AddPoint({20, 10}), connector.m_PointSets[0].get());

    tagLINE line{0, 10, 100, 10};
    tagLINE rest;
    // The rectangle cuts 40 to 60 out of the line. The left piece stays in line and the right
    // piece goes to rest, and the answer 1 says there are two.
    EXPECT_EQ(CConnector::MakeCrossedHorz(line, CDRect{40, 60, 0, 20}, rest), 1);
    EXPECT_EQ(line.x2, 40);
    EXPECT_EQ(rest.x1, 60);
    EXPECT_EQ(rest.x2, 100);
    // The line was shortened in place above and now ends at 40. The rectangle starts at Y 20,
    // below the line's 10, so nothing is cut and the answer is -1.
    EXPECT_EQ(CConnector::MakeCrossedHorz(line, CDRect{40, 60, 20, 30}, rest), -1);

    CDRect const box{0, 100, 0, 50};
    // The direction names the nearest edge: 0 top, 1 left, 2 bottom, 3 right. In the box without
    // height top and bottom are equally near, and the top wins.
    EXPECT_EQ(CConnector::GetDirRect(box, {50, 1}), 0);
    EXPECT_EQ(CConnector::GetDirRect(box, {50, 49}), 2);
    EXPECT_EQ(CConnector::GetDirRect(box, {1, 25}), 1);
    EXPECT_EQ(CConnector::GetDirRect(box, {99, 25}), 3);
    EXPECT_EQ(CConnector::GetDirRect(CDRect{0, 100, 5, 5}, {50, 5}), 0);
}

TEST(ConnectorRouterTest, TheTextSitsOnTheMiddleSegmentsOrTheCentre)
{
    CConnector connector;
    connector.m_transform.width.SetDataDouble(80);
    connector.m_transform.height.SetDataDouble(40);
    // The connector is routed but has no path, so the anchor falls back to half of its 80 x 40
    // frame.
    connector.m_behaviour = 1;
    // No path: the centre.
    EXPECT_EQ(connector.GetConnectorCenterPointL(), (CDPoint{40, 20}));
}

}  // namespace
