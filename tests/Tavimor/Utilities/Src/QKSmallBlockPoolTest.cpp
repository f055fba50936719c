#include "QKSmallBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QK_POOL_TEST_ASAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define QK_POOL_TEST_ASAN 1
#endif

namespace {

struct SPoolTestBase {
    virtual ~SPoolTestBase() = default;
    QK_SMALL_BLOCK_POOLED
    std::int64_t base = 1;
};

struct SPoolTestDerived : SPoolTestBase {
    char payload[100] = {};
};

}  // namespace

// Every size up to the largest pooled one, and one past it, gets a block of
// its own that holds its bytes; released blocks come back for their size.
TEST(QKSmallBlockPool, BlocksHoldTheirBytesAndComeBackForTheirSize)
{
    std::vector<std::pair<char*, std::size_t>> blocks;
    for (std::size_t n = 1; n <= QKSmallBlockPool::kLargest + 1; ++n) {
        auto* p = static_cast<char*>(QKSmallBlockPool::Allocate(n));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << n;
        std::memset(p, static_cast<int>(n & 0xff), n);
        blocks.emplace_back(p, n);
    }
    for (auto const& [p, n] : blocks)
        EXPECT_EQ(std::count(p, p + n, static_cast<char>(n & 0xff)), static_cast<std::ptrdiff_t>(n)) << n;

    std::size_t const nBefore = QKSmallBlockPool::GetFreeCount(40);
    char* pReleased = blocks[39].first;
    QKSmallBlockPool::Release(pReleased, 40);
    blocks.erase(blocks.begin() + 39);
    if (QKSmallBlockPool::IsPooling()) {
        EXPECT_EQ(QKSmallBlockPool::GetFreeCount(40), nBefore + 1);
        EXPECT_EQ(QKSmallBlockPool::GetFreeCount(33), nBefore + 1) << "33 to 48 bytes share a class";
        EXPECT_EQ(QKSmallBlockPool::GetFreeCount(QKSmallBlockPool::kLargest + 1), 0u);
        void* pAgain = QKSmallBlockPool::Allocate(48);
        EXPECT_EQ(pAgain, pReleased);
        EXPECT_EQ(QKSmallBlockPool::GetFreeCount(40), nBefore);
        QKSmallBlockPool::Release(pAgain, 48);
    }
    for (auto const& [p, n] : blocks)
        QKSmallBlockPool::Release(p, n);
    QKSmallBlockPool::Release(nullptr, 16);
}

// A pooled class deleted through its base frees the derived object's size,
// and a block freed by another thread joins that thread's lists.
TEST(QKSmallBlockPool, ClassesFreeTheirDynamicSizeOnAnyThread)
{
    std::size_t const nDerived = sizeof(SPoolTestDerived);
    SPoolTestBase* pObject = new SPoolTestDerived;
    std::size_t const nBefore = QKSmallBlockPool::GetFreeCount(nDerived);
    delete pObject;
    if (QKSmallBlockPool::IsPooling()) {
        EXPECT_EQ(QKSmallBlockPool::GetFreeCount(nDerived), nBefore + 1);
    }

    std::vector<SPoolTestBase*> objects;
    for (int n = 0; n < 2000; ++n)
        objects.push_back(n % 2 == 0 ? new SPoolTestBase : new SPoolTestDerived);
    std::size_t const nHere = QKSmallBlockPool::GetFreeCount(nDerived);
    std::size_t nFreedThere = 0;
    std::thread other([&] {
        for (SPoolTestBase* p : objects)
            delete p;
        nFreedThere = QKSmallBlockPool::GetFreeCount(nDerived);
    });
    other.join();
    if (QKSmallBlockPool::IsPooling()) {
        EXPECT_EQ(nFreedThere, 1000u);
        EXPECT_EQ(QKSmallBlockPool::GetFreeCount(nDerived), nHere) << "this thread's lists are as they were";
    }
}

// Blocks of several sizes, more than a few slabs' worth, each keep the
// stamp written into them: no two overlap, across chunks and slabs.
TEST(QKSmallBlockPool, BlocksOfManySlabsKeepTheirBytes)
{
    constexpr std::size_t kSizes[] = {48, 304, QKSmallBlockPool::kLargest};
    std::vector<std::pair<std::uint32_t*, std::size_t>> blocks;
    for (std::uint32_t n = 0; n < 18000; ++n) {
        std::size_t const size = kSizes[n % 3];
        auto* p = static_cast<std::uint32_t*>(QKSmallBlockPool::Allocate(size));
        ASSERT_NE(p, nullptr);
        std::fill(p, p + size / sizeof(std::uint32_t), n);
        blocks.emplace_back(p, size);
    }
    for (std::uint32_t n = 0; n < blocks.size(); ++n) {
        auto const [p, size] = blocks[n];
        ASSERT_EQ(std::count(p, p + size / sizeof(std::uint32_t), n), static_cast<std::ptrdiff_t>(size / 4)) << n;
    }
    for (auto const& [p, size] : blocks)
        QKSmallBlockPool::Release(p, size);
}

namespace {

// Pages of [first, first + bytes) the system holds for the process.
std::size_t ResidentPages(void* first, std::size_t bytes)
{
    std::size_t const page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto const start = reinterpret_cast<std::uintptr_t>(first) & ~(page - 1);
    std::size_t const pages = (reinterpret_cast<std::uintptr_t>(first) + bytes - start + page - 1) / page;
    std::vector<unsigned char> resident(pages);
    if (mincore(reinterpret_cast<void*>(start), pages * page, resident.data()) != 0)
        return pages;
    return static_cast<std::size_t>(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; }));
}

}  // namespace

// Once a burst's blocks are released, the pages they covered go back to
// the system; pages a live block shares with released ones stay, and so do
// the live blocks' bytes. Released blocks are taken again afterwards, the
// lowest first, and hold what is written into them.
TEST(QKSmallBlockPool, ReleasedBlocksGiveTheirPagesBack)
{
    if (!QKSmallBlockPool::IsPooling())
        GTEST_SKIP() << "this build leaves every size to the global operators";
    constexpr std::size_t kBlock = 1024;
    constexpr std::uint32_t kBlocks = 8192;  // 8 MB, four slabs
    std::thread burst([] {
        std::vector<std::uint32_t*> blocks;
        for (std::uint32_t n = 0; n < kBlocks; ++n) {
            auto* p = static_cast<std::uint32_t*>(QKSmallBlockPool::Allocate(kBlock));
            std::fill(p, p + kBlock / 4, n);
            blocks.push_back(p);
        }
        // Every fourth block lives on: no page of 1 KB blocks is all free.
        for (std::uint32_t n = 0; n < kBlocks; ++n)
            if (n % 4 != 0)
                QKSmallBlockPool::Release(blocks[n], kBlock);
        // What goes back is never a page of a live block.
        QKSmallBlockPool::GiveBackFreeMemory();
        for (std::uint32_t n = 0; n < kBlocks; n += 4)
            ASSERT_EQ(std::count(blocks[n], blocks[n] + kBlock / 4, n), static_cast<std::ptrdiff_t>(kBlock / 4)) << n;

        for (std::uint32_t n = 0; n < kBlocks; n += 4)
            QKSmallBlockPool::Release(blocks[n], kBlock);
        std::size_t const nAll = QKSmallBlockPool::GiveBackFreeMemory();
        EXPECT_GE(nAll, std::size_t{kBlocks} * kBlock - (std::size_t{64} << 10));
        // Inside a slab: where the sanitizer's heap gave it, its first page
        // may hold that heap's own header.
        EXPECT_EQ(ResidentPages(blocks[kBlocks / 2 + 64], 16 * kBlock), 0u);

        std::uint32_t* pLowest = *std::min_element(blocks.begin(), blocks.end());
        auto* pAgain = static_cast<std::uint32_t*>(QKSmallBlockPool::Allocate(kBlock));
        EXPECT_EQ(pAgain, pLowest);
        std::fill(pAgain, pAgain + kBlock / 4, 7u);
        EXPECT_EQ(std::count(pAgain, pAgain + kBlock / 4, 7u), static_cast<std::ptrdiff_t>(kBlock / 4));
        QKSmallBlockPool::Release(pAgain, kBlock);
    });
    burst.join();
}

// A size that does not divide a chunk leaves its end unused: once every
// block is free, that end's page goes back with the rest of the chunk
// (it stayed resident, a sixteenth of each chunk of such sizes).
TEST(QKSmallBlockPool, AFullChunksUnusedEndGoesBackWithItsBlocks)
{
    if (!QKSmallBlockPool::IsPooling())
        GTEST_SKIP() << "this build leaves every size to the global operators";
    constexpr std::size_t kChunk = 64 * 1024;
    for (std::size_t const size : {std::size_t{224}, std::size_t{272}, std::size_t{1008}}) {
        std::thread burst([size] {
            std::size_t const perChunk = kChunk / size;
            std::vector<char*> blocks;
            for (std::size_t n = 0; n < 3 * perChunk + 1; ++n) {
                auto* p = static_cast<char*>(QKSmallBlockPool::Allocate(size));
                std::memset(p, 1, size);
                blocks.push_back(p);
            }
            char* first = *std::min_element(blocks.begin(), blocks.end());
            for (char* p : blocks)
                QKSmallBlockPool::Release(p, size);
            QKSmallBlockPool::GiveBackFreeMemory();
            // The first two chunks, full, with the ends no block reached.
            EXPECT_EQ(ResidentPages(first, 2 * kChunk), 0u) << size;
        });
        burst.join();
    }
}

#if defined(QK_POOL_TEST_ASAN)
// Under AddressSanitizer the pool still pools, and the sanitizer sees its
// blocks: a byte read after release, or past the size asked for, is
// reported.
TEST(QKSmallBlockPoolDeathTest, TheSanitizerSeesReleasedAndOverrunBlocks)
{
    EXPECT_TRUE(QKSmallBlockPool::IsPooling());
    auto* p = static_cast<char volatile*>(QKSmallBlockPool::Allocate(40));
    p[39] = 1;
    EXPECT_DEATH(static_cast<void>(p[40]), "use-after-poison");
    QKSmallBlockPool::Release(const_cast<char*>(p), 40);
    EXPECT_DEATH(static_cast<void>(p[0]), "use-after-poison");
}
#endif
