#include "KQObjectMap.h"
#include "MindMapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace kernel_test {
namespace {

class ObjectMap : public MindMap {
protected:
    using TaskMap = CKQObjectMap<CKJTask, CKJTask>;

    // Tasks whose IDs are known, so that a reference map can follow them.
    std::vector<CKJTask*> NewTasks(int nCount)
    {
        CKJTask* pCentral = NewMap();
        std::vector<CKJTask*> aTasks;
        for (int n = 0; n < nCount; ++n)
            aTasks.push_back(NewTask(pCentral, L"Topic"));
        return aTasks;
    }

    static void ExpectSame(TaskMap const& map, std::map<QKLong, CKJTask*> const& reference,
                           std::vector<CKJTask*> const& aTasks)
    {
        ASSERT_EQ(map.size(), reference.size());
        auto it = reference.begin();
        for (auto const& [key, value] : map) {
            ASSERT_EQ(key.GetID(), it->first) << "entries stay ordered by object ID";
            EXPECT_EQ(value.Get(), it->second);
            ++it;
        }
        for (CKJTask* pTask : aTasks) {
            auto const found = reference.find(pTask->GetID());
            EXPECT_EQ(map.Find(pTask), found != reference.end() ? found->second : nullptr);
        }
    }
};

// Random sets and erases over colliding keys (the index grows several times
// and erasing shifts probe chains back) leave the map equal to a plain one;
// a copy taken midway keeps its own entries while the original changes.
TEST_F(ObjectMap, FollowsSetsAndErasesAndCopiesStayApart)
{
    std::vector<CKJTask*> const aTasks = NewTasks(300);
    TaskMap map;
    std::map<QKLong, CKJTask*> reference;
    std::mt19937 random(30);
    TaskMap copy;
    std::map<QKLong, CKJTask*> referenceOfCopy;
    for (int nStep = 0; nStep < 6000; ++nStep) {
        CKJTask* pKey = aTasks[random() % aTasks.size()];
        if (random() % 3 == 0) {
            map.Erase(pKey);
            reference.erase(pKey->GetID());
        } else {
            CKJTask* pValue = aTasks[random() % aTasks.size()];
            map.Set(pKey, pValue);
            reference[pKey->GetID()] = pValue;
        }
        if (nStep == 3000) {
            copy = map;
            referenceOfCopy = reference;
        }
    }
    ExpectSame(map, reference, aTasks);
    ExpectSame(copy, referenceOfCopy, aTasks);
    EXPECT_FALSE(copy == map);

    for (CKJTask* pTask : aTasks)
        map.Erase(pTask);
    EXPECT_EQ(map.size(), 0u);
    for (CKJTask* pTask : aTasks)
        EXPECT_EQ(map.Find(pTask), nullptr);
    EXPECT_EQ(map.Find(nullptr), nullptr);
}

// Runs of erases with no read between them (a deletion of many topics)
// leave the ordered entries together; a copy taken while erased keys still
// wait keeps them erased, and each side goes on by itself.
TEST_F(ObjectMap, RunsOfErasesLeaveTogetherAndCopiesTakeThemAlong)
{
    std::vector<CKJTask*> const aTasks = NewTasks(400);
    TaskMap map;
    std::map<QKLong, CKJTask*> reference;
    for (CKJTask* pTask : aTasks) {
        map.Set(pTask, pTask);
        reference[pTask->GetID()] = pTask;
    }
    std::mt19937 random(78);
    std::vector<CKJTask*> aShuffled = aTasks;
    std::shuffle(aShuffled.begin(), aShuffled.end(), random);
    for (std::size_t n = 0; n < 150; ++n) {
        map.Erase(aShuffled[n]);
        reference.erase(aShuffled[n]->GetID());
        EXPECT_EQ(map.Find(aShuffled[n]), nullptr) << "an erased key is gone from look-ups at once";
    }
    map.Erase(aShuffled.front());  // erased twice
    TaskMap copy = map;
    std::map<QKLong, CKJTask*> referenceOfCopy = reference;
    for (std::size_t n = 150; n < 250; ++n) {
        map.Erase(aShuffled[n]);
        reference.erase(aShuffled[n]->GetID());
    }
    copy.Set(aShuffled[0], aTasks[7]);
    referenceOfCopy[aShuffled[0]->GetID()] = aTasks[7];
    copy.Erase(aShuffled[300]);
    referenceOfCopy.erase(aShuffled[300]->GetID());
    ExpectSame(map, reference, aTasks);
    ExpectSame(copy, referenceOfCopy, aTasks);

    TaskMap built;
    for (auto const& [nID, pValue] : reference)
        for (CKJTask* pTask : aTasks)
            if (pTask->GetID() == nID)
                built.Set(pTask, pValue);
    for (std::size_t n = 250; n < 260; ++n)
        map.Erase(aShuffled[n]);
    for (std::size_t n = 250; n < 260; ++n)
        built.Erase(aShuffled[n]);
    EXPECT_TRUE(map == built);
    EXPECT_FALSE(map == copy);
}

// Filling at once from pairs in shuffled order, with keys given more than
// once, keeps the first pair of each key, as Set guarded by Find does; the
// filled map then follows later sets and erases like any other.
TEST_F(ObjectMap, AssignKeepsTheFirstPairOfEachKeyAndStaysEditable)
{
    std::vector<CKJTask*> const aTasks = NewTasks(200);
    std::mt19937 random(53);
    // Pairs in any order, and pairs already in key order (as a load mostly
    // finds them), repeated keys included.
    struct Case {
        std::size_t nPairs;
        bool bKeyOrder;
    };
    for (Case const c : {Case{0, false}, Case{1, false}, Case{7, false}, Case{500, false}, Case{1, true},
                         Case{7, true}, Case{500, true}}) {
        SCOPED_TRACE(testing::Message() << c.nPairs << (c.bKeyOrder ? " in key order" : " in any order"));
        std::vector<std::pair<CKJTask*, CKJTask*>> aPairs;
        for (std::size_t n = 0; n < c.nPairs; ++n)
            aPairs.emplace_back(aTasks[random() % aTasks.size()], aTasks[random() % aTasks.size()]);
        if (c.bKeyOrder)
            std::stable_sort(aPairs.begin(), aPairs.end(),
                             [](auto const& a, auto const& b) { return a.first->GetID() < b.first->GetID(); });
        TaskMap byOne;
        for (auto const& [pKey, pValue] : aPairs)
            if (byOne.Find(pKey) == nullptr)
                byOne.Set(pKey, pValue);
        std::map<QKLong, CKJTask*> reference;
        for (auto const& [pKey, pValue] : aPairs)
            reference.emplace(pKey->GetID(), pValue);

        TaskMap map;
        map.Set(aTasks.front(), aTasks.back());
        map.Assign(aPairs);
        ExpectSame(map, reference, aTasks);
        EXPECT_TRUE(map == byOne);

        for (std::size_t n = 0; n < aTasks.size(); n += 3) {
            map.Erase(aTasks[n]);
            reference.erase(aTasks[n]->GetID());
        }
        map.Set(aTasks[1], aTasks[2]);
        reference[aTasks[1]->GetID()] = aTasks[2];
        ExpectSame(map, reference, aTasks);
    }
}

}  // namespace
}  // namespace kernel_test
