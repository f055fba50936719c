/*
 * Checks a drawing's child list: adding, moving, finding, hit testing, writing and undo, plus the
 * temporary list that only refers to drawings. The shared fixture makes an owner and three
 * drawings a, b and c but lists none, so a test calls Fill or adds its own. Edits of the owner's
 * list run inside kernel.Step, and each such step is what one Undo takes back. Results are read
 * through Order, the find calls or the written bytes, and compared with an order worked out
 * separately.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "KernelTestSupport.h"
#include "QKDTemporaryDrawingStorage.h"

using namespace kerneltest;

namespace {

// constinit makes the compiler reject run-time initialisation, so the record does not depend on
// the order in which statics are set up.
constinit ClassID const class_CTestDrawing{nullptr, 0, "CTestDrawing", class_CQKDDrawing};

// A drawing with a record of its own, to tell exact classes from bases.
class RecordedDrawing : public TestDrawing {
public:
    using TestDrawing::TestDrawing;
    ClassID const* GetClassID() const override { return &class_CTestDrawing; }
};

class ListTest : public ::testing::Test {
protected:
    ListTest()
    {
        kernel.Step([this] {
            owner = new RecordedDrawing(kernel.GetContext());
            owner->Init();
            for (auto*& drawing : abc) {
                drawing = new RecordedDrawing(kernel.GetContext());
                drawing->Init();
            }
        });
    }
    // Lists a, b and c at positions 0, 1 and 2 in a step of its own, so an Undo after one later
    // step stops at this order.
    void Fill()
    {
        kernel.Step([this] {
            for (TestDrawing* drawing : abc)
                owner->drAdd(drawing);
        });
    }
    std::vector<CQKDDrawing*> Order() const { return {owner->drBegin(), owner->drEnd()}; }

    TestKernel kernel;
    TestDrawing* owner = nullptr;
    TestDrawing* abc[3] = {};
};

}  // namespace

TEST_F(ListTest, AddIgnoresNullAndDrawingsAlreadyListed)
{
    Fill();
    kernel.Step([this] {
        // a is already at 0, so the count must stay 3.
        owner->drAdd(abc[0]);
        owner->drAdd(nullptr);
    });
    EXPECT_EQ(owner->drSize(), 3u);
    // The index 3 is one past the last entry and gives null; a failed find gives -1 instead.
    EXPECT_EQ(owner->drGet(owner->drSize()), nullptr);
    EXPECT_EQ(owner->drFind(nullptr), -1);
    EXPECT_EQ(owner->drFind(abc[2]), 2);
    EXPECT_FALSE(owner->drRemove(owner));
}

TEST_F(ListTest, MovesWithinTheListFollowThePositionRules)
{
    struct Case {
        char const* name;
        int drawing;  // 0 a, 1 b, 2 c
        enum { kBegin, kEnd, kPosition } operation;
        unsigned position;
        std::vector<int> order;
    };
    // A position is the index the drawing ends at once it has been taken out: a to 2 turns a b c
    // into b c a. Position 3 equals the size and is out of range, so nothing moves, and -1 as
    // unsigned is a huge number that meets the same rule.
    Case const cases[] = {
        {"a to position 2", 0, Case::kPosition, 2, {1, 2, 0}},
        {"c to position 0", 2, Case::kPosition, 0, {2, 0, 1}},
        {"a to position 3", 0, Case::kPosition, 3, {0, 1, 2}},
        {"a to position 0", 0, Case::kPosition, 0, {0, 1, 2}},
        {"a to the begin", 0, Case::kBegin, 0, {0, 1, 2}},
        {"a to the end", 0, Case::kEnd, 0, {1, 2, 0}},
        {"c to the end", 2, Case::kEnd, 0, {0, 1, 2}},
        {"a to a negative position", 0, Case::kPosition, static_cast<unsigned>(-1), {0, 1, 2}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the list first matters because adding a listed drawing is ignored, so Fill
        // alone would keep the order of the previous case.
        kernel.Step([this] {
            for (TestDrawing* drawing : abc)
                owner->drRemove(drawing);
        });
        Fill();
        kernel.Step([&] {
            TestDrawing* drawing = abc[c.drawing];
            if (c.operation == Case::kBegin)
                owner->drPutToBegin(drawing);
            else if (c.operation == Case::kEnd)
                owner->drPutToEnd(drawing);
            else
                owner->drPutToPos(drawing, c.position);
        });
        std::vector<CQKDDrawing*> expected;
        for (int n : c.order)
            expected.push_back(abc[n]);
        EXPECT_EQ(Order(), expected);
    }
}

TEST_F(ListTest, FindByClassMatchesTheExactClassOnly)
{
    Fill();
    EXPECT_EQ(owner->drFindByClassID(&class_CTestDrawing), abc[0]);
    // All three drawings derive from this class, yet the base record matches none of them.
    EXPECT_EQ(owner->drFindByClassID(&class_CQKDDrawing), nullptr);
}

TEST_F(ListTest, APreStageIsHitBeforeTheDrawingsInFrontOfIt)
{
    kernel.Step([this] {
        for (TestDrawing* drawing : {abc[0], abc[1]}) {
            owner->drAdd(drawing);
            drawing->SetOrigin({0, 0});
            drawing->SetSize({50, 50});
        }
    });
    // Both squares cover the point, and b, added later, lies in front. The qualified call picks
    // the storage's own search whatever the drawing class overrides.
    EXPECT_EQ(owner->CQKDDrawingStorage::MouseOn(TQKPoint<double>(10, 10)), abc[1]);
    // c is in no list here; it is reached only through a, which lies behind b.
    abc[0]->SetPreStageHit(abc[2]);
    EXPECT_EQ(owner->CQKDDrawingStorage::MouseOn(TQKPoint<double>(10, 10)), abc[2]);
    // The search by rectangle returns both listed drawings, and b still comes first despite the
    // pre-stage of a.
    auto const hits = owner->CQKDDrawingStorage::MouseOn(TQKRect<double>(0, 0, 5, 5));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Get(), abc[1]);
}

TEST_F(ListTest, AListIsWrittenAsACountAndTheIDs)
{
    Fill();
    Bytes const bytes = StoreBytes([this](CQKArch* archive) {
        owner->CQKDDrawingStorage::Serialize(archive, kernel.GetObjectManager());
    });
    ByteWriter expected;
    expected.I32(3);
    for (TestDrawing* drawing : abc)
        expected.I32(drawing->GetID());
    EXPECT_EQ(bytes, expected.bytes);
}

TEST_F(ListTest, ChangesOfTheListAreUndone)
{
    Fill();
    kernel.Step([this] { owner->drPutToEnd(abc[0]); });
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    EXPECT_EQ(Order(), (std::vector<CQKDDrawing*>{abc[0], abc[1], abc[2]}));
}

TEST_F(ListTest, ATemporaryListHoldsReferencesOnly)
{
    CQKDTemporaryDrawingStorage list;
    list.drAdd(abc[0]);
    list.drAdd(abc[1]);
    list.drAdd(abc[0]);
    list.drAdd(nullptr);
    EXPECT_EQ(list.drSize(), 2u);
    // b being last shows that the second add of a did not move it to the end.
    EXPECT_EQ(*list.drRBegin(), abc[1]);
    // Deleting through a temporary list only drops the entry: a is gone from the list but is not
    // marked deleted.
    EXPECT_TRUE(list.drDelete(abc[0]));
    EXPECT_FALSE(list.drRemove(abc[0]));
    EXPECT_FALSE(abc[0]->IsDelete());
    list.drClear();
    EXPECT_TRUE(list.drEmpty());
}

// The search starts where the last one ended; the answer must not depend on
// that: every pair of a list longer than a shared chunk, asked in an order
// that throws the start about, agrees with positions found from the front.
TEST_F(ListTest, AMoveBeforeAnotherIsFoundWhereverTheLastSearchEnded)
{
    std::vector<TestDrawing*> drawings;
    kernel.Step([&] {
        for (int n = 0; n < 300; ++n) {
            drawings.push_back(new RecordedDrawing(kernel.GetContext()));
            drawings.back()->Init();
            owner->drAdd(drawings.back());
        }
    });
    for (std::size_t step = 0; step < 3000; ++step) {
        // Modulo 300 the factors act as 119 and 29, so step 1 asks for drawing 119 before drawing
        // 42 and expects the pair 119, 42. The two are never the same drawing, as 90 * step would
        // have to leave 13 modulo 300.
        CQKDDrawing const* drawing = drawings[(step * 7919) % drawings.size()];
        CQKDDrawing const* other = drawings[(step * 104729 + 13) % drawings.size()];
        int const ours = owner->drFind(drawing);
        int const theirs = owner->drFind(other);
        // This only works out the from and to positions; the list stays as it is until drMove is
        // called with them.
        auto const move = owner->drMoveBefore(drawing, other);
        if (theirs < ours) {
            ASSERT_TRUE(move.has_value()) << step;
            EXPECT_EQ(move->first, static_cast<unsigned>(ours));
            EXPECT_EQ(move->second, static_cast<unsigned>(theirs));
        } else {
            EXPECT_FALSE(move.has_value()) << step;
        }
    }
    EXPECT_FALSE(owner->drMoveBefore(abc[0], drawings[0]).has_value());  // not listed
    EXPECT_FALSE(owner->drMoveBefore(drawings[5], abc[0]).has_value());
    EXPECT_FALSE(owner->drMoveBefore(nullptr, drawings[0]).has_value());
    EXPECT_FALSE(owner->drMoveBefore(drawings[5], nullptr).has_value());
}

// Branch lines added after their topics and each put before one parent:
// moves that shift entries across several chunks of the list, every one an
// undo step; undoing them one by one brings back each earlier order.
TEST_F(ListTest, MovesBeforeOneParentAcrossChunksAreUndoneStepByStep)
{
    std::vector<TestDrawing*> drawings;
    kernel.Step([&] {
        for (int n = 0; n < 400; ++n) {
            drawings.push_back(new RecordedDrawing(kernel.GetContext()));
            drawings.back()->Init();
            owner->drAdd(drawings.back());
        }
    });
    CQKDDrawing* const parent = drawings[3];
    std::vector<std::vector<CQKDDrawing*>> orders{Order()};
    // Runs from 399 down to 201, which makes 23 moves. The first goes from 399 to 3, which pushes
    // the parent to 4, so the next takes drawing 390 from 391 to 4.
    for (std::size_t n = 399; n > 200; n -= 9) {
        kernel.Step([&] {
            auto const move = owner->drMoveBefore(drawings[n], parent);
            // A failed assertion here leaves only the lambda; the comparison of orders after the
            // step is what ends the test.
            ASSERT_TRUE(move.has_value());
            owner->drMove(move->first, move->second);
        });
        std::vector<CQKDDrawing*> expected = orders.back();
        expected.erase(std::find(expected.begin(), expected.end(), drawings[n]));
        // The parent is looked up again after the erase, since its index grows with every move.
        expected.insert(std::find(expected.begin(), expected.end(), parent), drawings[n]);
        ASSERT_EQ(expected, Order()) << n;
        orders.push_back(expected);
    }
    // orders[0] is the list before any move, so stopping at 1 leaves the step that added the
    // drawings in place.
    for (std::size_t n = orders.size() - 1; n > 0; --n) {
        ASSERT_TRUE(kernel.GetUndoManager()->Undo());
        EXPECT_EQ(orders[n - 1], Order()) << n;
    }
    for (std::size_t n = 1; n < orders.size(); ++n) {
        ASSERT_TRUE(kernel.GetUndoManager()->Redo());
        EXPECT_EQ(orders[n], Order()) << n;
    }
}
