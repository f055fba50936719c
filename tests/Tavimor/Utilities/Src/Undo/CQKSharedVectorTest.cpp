#include "CQKSharedVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "CQKStateUndoManager.h"

namespace {

using Shared = CQKSharedVector<int>;
constexpr int kChunk = static_cast<int>(Shared::kChunkSize);

Shared Filled(int nCount)
{
    Shared values;
    for (int n = 0; n < nCount; ++n)
        values.push_back(n);
    return values;
}

// Every change, applied to a shared vector and to a plain one, over lists
// that span several chunks; after each change every earlier copy must still
// hold what it held when it was taken.
TEST(CQKSharedVector, BehavesAsAVectorWhileCopiesKeepTheirValues)
{
    std::mt19937 random(12);
    Shared shared;
    std::vector<int> plain;
    std::vector<std::pair<Shared, std::vector<int>>> snapshots;
    for (int nStep = 0; nStep < 3000; ++nStep) {
        int const nSize = static_cast<int>(plain.size());
        int const nAt = nSize > 0 ? static_cast<int>(random() % static_cast<unsigned>(nSize)) : 0;
        switch (random() % 8) {
        case 0:
        case 1:
        case 2:
            shared.push_back(nStep);
            plain.push_back(nStep);
            break;
        case 3:
            shared.insert(shared.begin() + nAt, nStep);
            plain.insert(plain.begin() + nAt, nStep);
            break;
        case 4:
            if (nSize > 0) {
                shared.erase(shared.begin() + nAt);
                plain.erase(plain.begin() + nAt);
            }
            break;
        case 5:
            if (nSize > 0) {
                shared[static_cast<std::size_t>(nAt)] = -nStep;
                plain[static_cast<std::size_t>(nAt)] = -nStep;
            }
            break;
        case 6:
            if (nSize > 0) {
                int const nEnd = std::min(nSize, nAt + 3 * kChunk / 2);
                shared.erase(shared.begin() + nAt, shared.begin() + nEnd);
                plain.erase(plain.begin() + nAt, plain.begin() + nEnd);
            }
            break;
        default: {
            auto const odd = [nStep](int n) { return (n + nStep) % 7 == 0; };
            EXPECT_EQ(std::erase_if(plain, odd), erase_if(shared, odd));
            break;
        }
        }
        ASSERT_EQ(plain, shared.ToVector()) << "step " << nStep;
        if (nStep % 50 == 0)
            snapshots.emplace_back(shared, plain);
    }
    for (auto const& [copy, expected] : snapshots)
        EXPECT_EQ(expected, copy.ToVector());
}

TEST(CQKSharedVector, CopiesShareUntilOneOfThemChangesAndThenOnlyTheChangedChunk)
{
    Shared const original = Filled(4 * kChunk);
    Shared copy = original;
    EXPECT_TRUE(copy.IsSharedWith(original));
    EXPECT_TRUE(copy == original);

    // Reading, searching and comparing through a non-const vector copies nothing.
    EXPECT_EQ(kChunk + 3, *std::find(copy.begin(), copy.end(), kChunk + 3));
    EXPECT_EQ(7, std::as_const(copy).at(7));
    EXPECT_TRUE(copy.IsSharedWith(original));

    std::size_t const nChunks = original.SharedChunkCount(original);
    copy[static_cast<std::size_t>(kChunk + 5)] = -1;
    EXPECT_FALSE(copy.IsSharedWith(original));
    EXPECT_EQ(nChunks - 1, copy.SharedChunkCount(original));
    EXPECT_EQ(kChunk + 5, original[static_cast<std::size_t>(kChunk + 5)]);
    EXPECT_FALSE(copy == original);

    // Appending copies only the last chunk.
    Shared appended = original;
    appended.push_back(99);
    EXPECT_EQ(nChunks, appended.SharedChunkCount(original));
    EXPECT_EQ(original.size() + 1, appended.size());

    // Equal contents in separate storage still compare equal.
    Shared rebuilt = Filled(4 * kChunk);
    EXPECT_FALSE(rebuilt.IsSharedWith(original));
    EXPECT_TRUE(rebuilt == original);
    EXPECT_TRUE(Shared() == Shared{});
    EXPECT_FALSE(Shared() == Shared{0});
}

// Moves within, across and between the small first chunks and the full ones,
// both ways: the order matches a rotation of a plain vector, every earlier
// copy keeps its values, and chunks outside the moved range stay shared.
TEST(CQKSharedVector, AMoveShiftsOnlyTheChunksBetweenItsEnds)
{
    std::vector<int> plain(static_cast<std::size_t>(3 * kChunk + 5));
    std::iota(plain.begin(), plain.end(), 0);
    Shared shared = Filled(static_cast<int>(plain.size()));
    int const nLast = static_cast<int>(plain.size()) - 1;
    std::pair<int, int> const moves[] = {
        {0, 1},          {1, 0},           {3, 40},          {40, 3},       {7, 8},
        {8, 7},          {nLast, 0},       {0, nLast},       {kChunk - 1, kChunk},
        {kChunk + 1, 2}, {2, 2 * kChunk},  {nLast, kChunk},  {5, 5},
    };
    std::vector<std::pair<Shared, std::vector<int>>> snapshots;
    for (auto const& [nFrom, nTo] : moves) {
        snapshots.emplace_back(shared, plain);
        shared.Move(static_cast<std::size_t>(nFrom), static_cast<std::size_t>(nTo));
        auto const from = plain.begin() + nFrom;
        auto const to = plain.begin() + nTo;
        if (nFrom < nTo)
            std::rotate(from, from + 1, to + 1);
        else
            std::rotate(to, from, from + 1);
        ASSERT_EQ(plain, shared.ToVector()) << nFrom << " to " << nTo;
    }
    for (auto const& [copy, expected] : snapshots)
        EXPECT_EQ(expected, copy.ToVector());

    // A move within the last chunk leaves every other chunk shared.
    Shared const before = shared;
    shared.Move(static_cast<std::size_t>(nLast), static_cast<std::size_t>(nLast - 3));
    EXPECT_EQ(before.SharedChunkCount(before) - 1, shared.SharedChunkCount(before));
    EXPECT_EQ(before[static_cast<std::size_t>(nLast)], shared[static_cast<std::size_t>(nLast - 3)]);
}

// Readers register the addresses of elements (references to rebind after a
// store is read) and keep them while the list grows; the small first chunks
// must not move their elements either.
TEST(CQKSharedVector, ElementsStayWhereTheyAreWhileTheListGrows)
{
    Shared values;
    std::vector<int const*> addresses;
    for (int n = 0; n < 3 * kChunk + 7; ++n) {
        values.push_back(n);
        addresses.push_back(&values.back());
    }
    for (std::size_t n = 0; n < addresses.size(); ++n) {
        ASSERT_EQ(addresses[n], &std::as_const(values)[n]) << "position " << n;
        EXPECT_EQ(static_cast<int>(n), *addresses[n]);
    }
    // Cut back inside a small chunk and grown again, the vector keeps the
    // elements before the cut in place.
    values.erase(values.begin() + 11, values.end());
    for (int n = 0; n < kChunk; ++n)
        values.push_back(-n);
    for (std::size_t n = 0; n < 11; ++n)
        EXPECT_EQ(addresses[n], &std::as_const(values)[n]) << "position " << n;
    EXPECT_EQ(static_cast<std::size_t>(11 + kChunk), values.size());
    EXPECT_EQ(-(kChunk - 1), values.back());
}

TEST(CQKSharedVector, ClearAndEraseLeaveWhatOthersShare)
{
    Shared const original = Filled(2 * kChunk + 1);
    Shared cleared = original;
    cleared.clear();
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(static_cast<std::size_t>(2 * kChunk + 1), original.size());

    Shared shrunk = original;
    shrunk.pop_back();
    shrunk.erase(shrunk.begin());
    EXPECT_EQ(1, shrunk.front());
    EXPECT_EQ(2 * kChunk - 1, shrunk.back());
    EXPECT_EQ(0, original.front());
    EXPECT_EQ(2 * kChunk, original.back());
    EXPECT_THROW(shrunk.at(shrunk.size()), std::out_of_range);
}

// An undoable object whose record holds a list, as a manager's does.
struct CListProp : CQKStateUndoObjectDataT<CListProp> {
    Shared values;
    auto Fields() const { return std::tie(values); }
};

class CList : public CQKStateUndoObject {
public:
    explicit CList(CQKStateUndoManager* pManager) : CQKStateUndoObject(pManager) {}
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CListProp; }
    Shared& Values() { return data_t<CListProp>()->values; }
    std::vector<int> Snapshot() const { return data_t<CListProp>()->values.ToVector(); }
};

TEST(CQKSharedVector, UndoAndRedoRestoreAListRecordedOneElementPerStep)
{
    RegisterFrameworkClassRecords();
    CQKStateUndoManager manager;
    CList* pList = nullptr;
    manager.BeginGroup(nullptr);
    pList = new CList(&manager);
    manager.EndGroup();
    int const nSteps = 3 * kChunk;
    for (int n = 0; n < nSteps; ++n) {
        manager.BeginGroup(nullptr);
        pList->Values().push_back(n);
        manager.EndGroup();
    }
    manager.BeginGroup(nullptr);
    pList->Values().erase(pList->Values().begin() + 1);
    pList->Values()[0] = -5;
    manager.EndGroup();
    // A step that only reads the list records nothing.
    std::size_t const nRecorded = manager.GetUndoCount();
    manager.BeginGroup(nullptr);
    EXPECT_EQ(-5, std::as_const(pList->Values())[0]);
    manager.EndGroup();
    EXPECT_EQ(nRecorded, manager.GetUndoCount());

    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Filled(nSteps).ToVector(), pList->Snapshot());
    for (int n = 0; n < kChunk + 1; ++n)
        ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Filled(nSteps - kChunk - 1).ToVector(), pList->Snapshot());
    for (int n = 0; n < kChunk + 1; ++n)
        ASSERT_TRUE(manager.Redo());
    EXPECT_EQ(Filled(nSteps).ToVector(), pList->Snapshot());
    ASSERT_TRUE(manager.Redo());
    std::vector<int> expected = Filled(nSteps).ToVector();
    expected.erase(expected.begin() + 1);
    expected[0] = -5;
    EXPECT_EQ(expected, pList->Snapshot());
}

}  // namespace
