/*
 * Compares the box index with a plain scan over the same boxes: what the scan finds to meet a
 * probe, the index has to offer. Extra boxes are allowed as long as they belong to the current
 * build and come once. A single index and a single random sequence with a fixed seed run through
 * all the builds, so state left by one would show in the next.
 */
#include "KQBoxIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

using KQTestBoxList = std::vector<CKQBoxIndex::SEntry>;

// Ids are the places in the list, 0 to nCount - 1. The test relies on this to recognise a box from
// a larger, earlier build.
KQTestBoxList KQRandomBoxes(std::mt19937& random, std::size_t nCount, double dExtent)
{
    std::uniform_real_distribution<double> place(-dExtent, dExtent);
    std::uniform_real_distribution<double> size(5.0, 60.0);
    KQTestBoxList aBoxes;
    for (std::size_t n = 0; n < nCount; ++n) {
        double const x = place(random);
        double const y = place(random);
        aBoxes.push_back({x, y, x + size(random), y + size(random), n});
    }
    return aBoxes;
}

std::set<std::size_t> KQMeeting(KQTestBoxList const& aBoxes, double l, double t, double r, double b)
{
    std::set<std::size_t> ids;
    // Boxes that merely touch count as meeting. A NaN edge makes its comparison false, so such a
    // box is not expected here and gets its own check in the test.
    for (auto const& box : aBoxes)
        if (box.left <= r && l <= box.right && box.top <= b && t <= box.bottom)
            ids.insert(box.id);
    return ids;
}

// An index built again over other boxes (fewer, a different extent, one
// not finite, then none) answers as a fresh one would: no cell, stamp or
// wide box of the earlier build survives, and the caller's list comes back
// empty.
TEST(BoxIndex, ABuildOverOtherBoxesForgetsTheEarlierOnes)
{
    std::mt19937 random(30);
    CKQBoxIndex index;
    for (auto [nCount, dExtent] : {std::pair<std::size_t, double>{2000, 5000.0}, {300, 200.0}, {50, 1e6}, {0, 1.0}}) {
        KQTestBoxList aBoxes = KQRandomBoxes(random, nCount, dExtent);
        if (nCount == 300)
            aBoxes[7] = {NAN, 0.0, 10.0, 10.0, 7};
        // The copy must be taken before Build, which empties the list it is given.
        KQTestBoxList const aExpected = aBoxes;
        index.Build(aBoxes);
        EXPECT_TRUE(aBoxes.empty());
        for (int nQuery = 0; nQuery < 200; ++nQuery) {
            KQTestBoxList const probe = KQRandomBoxes(random, 1, dExtent);
            std::set<std::size_t> found;
            index.AnyNear(probe[0].left, probe[0].top, probe[0].right, probe[0].bottom,
                          [&](CKQBoxIndex::SEntry const& entry) {
                              EXPECT_EQ(found.count(entry.id), 0u) << "each box is offered once";
                              found.insert(entry.id);
                              // False keeps the search going, so all the boxes on offer are
                              // collected; true would end it.
                              return false;
                          });
            for (std::size_t nID : KQMeeting(aExpected, probe[0].left, probe[0].top, probe[0].right, probe[0].bottom))
                EXPECT_EQ(found.count(nID), 1u) << nCount << " boxes, box " << nID << " missed";
            // Builds shrink from 2000 to 300 to 50 to 0, so an id of 1500 during the second can
            // only be a leftover.
            for (std::size_t nID : found)
                EXPECT_LT(nID, nCount) << "a box of an earlier build came back";
        }
        // The probe lies far outside the extent of 200, so only the box with the NaN edge can
        // answer it.
        if (nCount == 300) {
            EXPECT_TRUE(index.AnyNear(1e9, 1e9, 1e9 + 1.0, 1e9 + 1.0,
                                      [](CKQBoxIndex::SEntry const& entry) { return entry.id == 7; }))
                << "a box that is not finite is always offered";
        }
    }
}

}  // namespace
