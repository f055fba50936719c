// Branch lines and extents deferred to the end of a page refresh: the end
// leaves what a full recalculation of each parent leaves, whatever order
// the lines were touched in, and outside a refresh nothing waits.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "CKQBranchLineBatch.h"
#include "CKQTopicTail.h"
#include "MapDrawingFixture.h"

using namespace maptest;

namespace branch_line_batch_test {

class BranchLineBatchTest : public MapDrawingFixture {
protected:
    struct Geometry {
        KQSubBounds extent{};
        KQSubBounds offset{};
        std::vector<Pt> begins;
        std::vector<Pt> ends;
    };
    static Geometry GeometryOf(CKQTopicDrawing* parent, std::vector<CKQTopicDrawing*> const& children)
    {
        Geometry geometry{parent->GetSubExtent(), parent->GetSubOffset(), {}, {}};
        for (CKQTopicDrawing* child : children) {
            geometry.begins.push_back(child->GetTopicTail()->GetPageBeginPoint());
            geometry.ends.push_back(child->GetTopicTail()->GetPageEndPoint());
        }
        return geometry;
    }
    static void ExpectSame(Geometry const& a, Geometry const& b, char const* what)
    {
        for (std::size_t q = 0; q < 4; ++q) {
            EXPECT_DOUBLE_EQ(a.extent[q], b.extent[q]) << what << " extent " << q;
            EXPECT_DOUBLE_EQ(a.offset[q], b.offset[q]) << what << " offset " << q;
        }
        ASSERT_EQ(a.begins.size(), b.begins.size());
        for (std::size_t n = 0; n < a.begins.size(); ++n) {
            EXPECT_DOUBLE_EQ(a.begins[n].x, b.begins[n].x) << what << " begin " << n;
            EXPECT_DOUBLE_EQ(a.begins[n].y, b.begins[n].y) << what << " begin " << n;
            EXPECT_DOUBLE_EQ(a.ends[n].x, b.ends[n].x) << what << " end " << n;
            EXPECT_DOUBLE_EQ(a.ends[n].y, b.ends[n].y) << what << " end " << n;
        }
    }
    // Moves every child down and right and redraws its line, one by one.
    void MoveAndRedraw(std::vector<CKQTopicDrawing*> const& children, bool batched)
    {
        Step([&] {
            CKQBranchLineBatch::Scope const batch(batched ? &Manager()->GetBranchLineBatch() : nullptr);
            for (CKQTopicDrawing* child : children) {
                child->SetOrigin(Pt(child->GetOrigin().x + 30.0, child->GetOrigin().y + 70.0));
                child->GetTopicTail()->UpdateAll(false);
            }
        });
    }
};

// Anchors as a table: centred lines (1) and lines spread by the extents
// (2); the children lie on both sides, above and below.
TEST_F(BranchLineBatchTest, TheBatchEndLeavesWhatAFullRecalculationLeaves)
{
    for (int const anchor : {1, 2}) {
        CKQTopicDrawing* central = Topic(0, 0, 100, 40);
        SetInteger(central, 287, anchor);
        std::vector<CKQTopicDrawing*> children;
        for (int n = 0; n < 6; ++n)
            children.push_back(Child(central, n % 2 == 0 ? 300.0 : -300.0, -150.0 + 55.0 * n, 100, 30));
        MoveAndRedraw(children, true);
        Geometry const batched = GeometryOf(central, children);
        EXPECT_GT(batched.extent[3], 0.0) << anchor;
        Step([&] { central->UpdateChildTails(); });
        ExpectSame(batched, GeometryOf(central, children), anchor == 1 ? "centred" : "spread");
    }
}

// Centred lines never read the extents: one line at a time gives what the
// batch gives.
TEST_F(BranchLineBatchTest, CentredLinesComeOutAsWithoutTheBatch)
{
    std::vector<Geometry> results;
    for (bool const batched : {false, true}) {
        CKQTopicDrawing* central = Topic(0, 0, 100, 40);
        std::vector<CKQTopicDrawing*> children;
        for (int n = 0; n < 5; ++n)
            children.push_back(Child(central, 300.0, -100.0 + 60.0 * n, 100, 30));
        MoveAndRedraw(children, batched);
        results.push_back(GeometryOf(central, children));
    }
    ExpectSame(results[0], results[1], "centred");
}

TEST_F(BranchLineBatchTest, WithinTheBatchTheExtentsWaitAndOutsideNothingWaits)
{
    CKQTopicDrawing* central = Topic(0, 0, 100, 40);
    CKQTopicDrawing* child = Child(central, 300, 100, 100, 30);
    KQSubBounds const before = central->GetSubExtent();
    Step([&] {
        CKQBranchLineBatch::Scope const batch(&Manager()->GetBranchLineBatch());
        {
            // A nested batch leaves the work to the outermost.
            CKQBranchLineBatch::Scope const nested(&Manager()->GetBranchLineBatch());
            child->SetOrigin(Pt(300, 400));
            child->GetTopicTail()->UpdateAll(false);
        }
        EXPECT_TRUE(Manager()->GetBranchLineBatch().IsOpen());
        EXPECT_EQ(central->GetSubExtent(), before);
    });
    EXPECT_FALSE(Manager()->GetBranchLineBatch().IsOpen());
    KQSubBounds const after = central->GetSubExtent();
    EXPECT_NE(after, before);
    Step([&] {
        child->SetOrigin(Pt(300, 100));
        child->GetTopicTail()->UpdateAll(false);
    });
    EXPECT_EQ(central->GetSubExtent(), before);
}

// A refresh left by an exception drops what it noted and leaves the batch
// closed for the next one.
TEST_F(BranchLineBatchTest, ABatchLeftByAnExceptionIsClosedWithoutRunningItsNotes)
{
    CKQTopicDrawing* central = Topic(0, 0, 100, 40);
    CKQTopicDrawing* child = Child(central, 300, 100, 100, 30);
    KQSubBounds const before = central->GetSubExtent();
    try {
        CKQBranchLineBatch::Scope const batch(&Manager()->GetBranchLineBatch());
        Step([&] {
            child->SetOrigin(Pt(300, 400));
            child->GetTopicTail()->UpdateAll(false);
        });
        throw std::runtime_error("refresh failed");
    } catch (std::runtime_error const&) {
    }
    EXPECT_FALSE(Manager()->GetBranchLineBatch().IsOpen());
    EXPECT_EQ(central->GetSubExtent(), before);
    Step([&] { child->GetTopicTail()->UpdateAll(false); });
    EXPECT_NE(central->GetSubExtent(), before);
}

// A line a batch held, whether run or dropped, is held again by the next
// batch, and the next batch's end brings it in step.
TEST_F(BranchLineBatchTest, ALineHeldByAnEarlierBatchIsHeldAgainByTheNext)
{
    for (bool const dropped : {false, true}) {
        CKQTopicDrawing* central = Topic(0, 0, 100, 40);
        CKQTopicDrawing* child = Child(central, 300, 100, 100, 30);
        try {
            CKQBranchLineBatch::Scope const first(&Manager()->GetBranchLineBatch());
            Step([&] {
                child->SetOrigin(Pt(300, 250));
                child->GetTopicTail()->UpdateAll(false);
            });
            if (dropped)
                throw std::runtime_error("refresh failed");
        } catch (std::runtime_error const&) {
        }
        Step([&] {
            CKQBranchLineBatch::Scope const second(&Manager()->GetBranchLineBatch());
            child->SetOrigin(Pt(300, 400));
            child->GetTopicTail()->UpdateAll(false);
        });
        Geometry const batched = GeometryOf(central, {child});
        Step([&] { child->GetTopicTail()->UpdateAll(false); });
        ExpectSame(batched, GeometryOf(central, {child}), dropped ? "dropped" : "run");
    }
}

// The same for a parent whose extents alone a batch held (its line's end
// placed at once): the next batch runs them again, whether the earlier one
// ran or dropped them.
TEST_F(BranchLineBatchTest, AParentHeldByAnEarlierBatchIsHeldAgainByTheNext)
{
    for (bool const dropped : {false, true}) {
        CKQTopicDrawing* central = Topic(0, 0, 100, 40);
        CKQTopicDrawing* child = Child(central, 300, 100, 100, 30);
        auto const moveEndOnly = [&](double y) {
            child->SetOrigin(Pt(300, y));
            child->GetTopicTail()->UpdateEnd();
            child->GetTopicTail()->UpdateAll(true);
        };
        try {
            CKQBranchLineBatch::Scope const first(&Manager()->GetBranchLineBatch());
            Step([&] { moveEndOnly(250); });
            if (dropped)
                throw std::runtime_error("refresh failed");
        } catch (std::runtime_error const&) {
        }
        Step([&] {
            CKQBranchLineBatch::Scope const second(&Manager()->GetBranchLineBatch());
            moveEndOnly(400);
        });
        KQSubBounds const extent = central->GetSubExtent();
        KQSubBounds const offset = central->GetSubOffset();
        Step([&] { central->RecalcSubBoundsNow(); });
        EXPECT_EQ(central->GetSubExtent(), extent) << (dropped ? "dropped" : "run");
        EXPECT_EQ(central->GetSubOffset(), offset) << (dropped ? "dropped" : "run");
        EXPECT_GT(extent[3] + extent[2] + extent[1] + extent[0], 0.0);
    }
}

// A line the batch moved to another parent counts for the parent it leads
// to at the end.
TEST_F(BranchLineBatchTest, ALineMovedWithinTheBatchCountsForItsNewParent)
{
    CKQTopicDrawing* first = Topic(0, 0, 100, 40);
    CKQTopicDrawing* second = Topic(0, 1000, 100, 40);
    CKQTopicDrawing* child = Child(first, 300, 200, 100, 30);
    Step([&] {
        CKQBranchLineBatch::Scope const batch(&Manager()->GetBranchLineBatch());
        child->GetTopicTail()->UpdateAll(false);
        child->iSetParent(second);
        child->SetOrigin(Pt(300, 1300));
        child->GetTopicTail()->UpdateAll(false);
    });
    EXPECT_EQ(child->GetParentTopic(), second);
    Geometry const batched = GeometryOf(second, {child});
    EXPECT_GT(batched.extent[3], 0.0);
    Step([&] { second->UpdateChildTails(); });
    ExpectSame(batched, GeometryOf(second, {child}), "moved");
}

// A long chain of parents, each refreshed in one batch: every parent's
// extent is its one child's distance, the chain walked without a hang.
TEST_F(BranchLineBatchTest, AChainOfParentsIsBroughtInStepDeepestFirst)
{
    std::vector<CKQTopicDrawing*> chain{Topic(0, 0, 100, 40)};
    for (int n = 1; n < 60; ++n)
        chain.push_back(Child(chain.back(), 150.0 * n, 50.0 * n, 100, 40));
    Step([&] {
        CKQBranchLineBatch::Scope const batch(&Manager()->GetBranchLineBatch());
        for (std::size_t n = 1; n < chain.size(); ++n) {
            chain[n]->SetOrigin(Pt(150.0 * n, 80.0 * n));
            chain[n]->GetTopicTail()->UpdateAll(false);
        }
    });
    for (std::size_t n = 0; n + 1 < chain.size(); ++n) {
        Geometry const batched = GeometryOf(chain[n], {chain[n + 1]});
        Step([&] { chain[n]->UpdateChildTails(); });
        ExpectSame(batched, GeometryOf(chain[n], {chain[n + 1]}), "chain");
    }
}

}  // namespace branch_line_batch_test
