#include "Prefaulter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::memory::Prefaulter;

namespace prefaulter_test {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;

// An anonymous mapping of our own, unmapped at the end unless let go.
class Mapping {
public:
    explicit Mapping(std::size_t nBytes) : m_nBytes(nBytes)
    {
        void* mapped = mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_pBytes = mapped == MAP_FAILED ? nullptr : static_cast<unsigned char*>(mapped);
    }
    ~Mapping() { Unmap(); }
    Mapping(Mapping const&) = delete;
    Mapping& operator=(Mapping const&) = delete;

    unsigned char* Bytes() const { return m_pBytes; }
    std::size_t Size() const { return m_nBytes; }
    void Unmap()
    {
        if (m_pBytes != nullptr)
            munmap(m_pBytes, m_nBytes);
        m_pBytes = nullptr;
    }
    // Pages of the mapping the system holds in memory.
    std::size_t ResidentPages() const
    {
        std::size_t const page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        std::vector<unsigned char> resident((m_nBytes + page - 1) / page);
        if (mincore(m_pBytes, m_nBytes, resident.data()) != 0)
            return 0;
        std::size_t count = 0;
        for (unsigned char flags : resident)
            count += flags & 1;
        return count;
    }
    std::size_t Pages() const { return m_nBytes / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

private:
    unsigned char* m_pBytes = nullptr;
    std::size_t m_nBytes;
};

bool AllZero(Mapping const& mapping)
{
    for (std::size_t i = 0; i < mapping.Size(); ++i)
        if (mapping.Bytes()[i] != 0)
            return false;
    return true;
}

}  // namespace prefaulter_test

using prefaulter_test::AllZero;
using prefaulter_test::Mapping;

// Several ranges, queued at once, end up resident, cleared and untouched,
// whether one worker takes every chunk or several share them (a cap of 0
// still gets one).
TEST(PrefaulterTest, QueuedRangesBecomeResidentAndStayZero)
{
    if (!Prefaulter::IsSupported())
        GTEST_SKIP() << "the system cannot populate memory ahead";
    for (unsigned const mostWorkers : {0u, 1u, Prefaulter::kMostWorkers + 1}) {
        SCOPED_TRACE(mostWorkers);
        Mapping first(6 * prefaulter_test::kMebibyte + 4096);
        Mapping second(3 * prefaulter_test::kMebibyte);
        ASSERT_NE(first.Bytes(), nullptr);
        ASSERT_NE(second.Bytes(), nullptr);
        ASSERT_EQ(first.ResidentPages(), 0u);
        Prefaulter prefaulter(mostWorkers);
        prefaulter.Populate(first.Bytes(), first.Size());
        prefaulter.Populate(second.Bytes(), second.Size());
        prefaulter.Wait();
        EXPECT_EQ(first.ResidentPages(), first.Pages());
        EXPECT_EQ(second.ResidentPages(), second.Pages());
        EXPECT_EQ(prefaulter.GetPopulatedBytes(), first.Size() + second.Size());
        EXPECT_TRUE(AllZero(first));
        EXPECT_TRUE(AllZero(second));
    }
}

// Memory in use keeps its bytes; a range that cannot be populated (here
// closed to every access, which keeps its addresses from being reused as
// an unmapped range's would be), or covers no whole page, is passed over
// and the ranges after it are still populated.
TEST(PrefaulterTest, BytesInUseStayAndClosedRangesArePassedOver)
{
    if (!Prefaulter::IsSupported())
        GTEST_SKIP() << "the system cannot populate memory ahead";
    Mapping used(2 * prefaulter_test::kMebibyte);
    // Several chunks: the workers share them, and the first that fails ends the range.
    Mapping closed(9 * prefaulter_test::kMebibyte);
    Mapping later(prefaulter_test::kMebibyte);
    ASSERT_NE(used.Bytes(), nullptr);
    std::memset(used.Bytes(), 0x5A, used.Size() / 2);
    ASSERT_EQ(mprotect(closed.Bytes(), closed.Size(), PROT_NONE), 0);

    Prefaulter prefaulter;
    prefaulter.Populate(used.Bytes(), used.Size());
    prefaulter.Populate(closed.Bytes(), closed.Size());
    prefaulter.Populate(later.Bytes() + 1, 100);
    prefaulter.Populate(later.Bytes(), later.Size());
    prefaulter.Wait();

    for (std::size_t i = 0; i < used.Size(); ++i)
        ASSERT_EQ(used.Bytes()[i], i < used.Size() / 2 ? 0x5A : 0) << i;
    EXPECT_EQ(later.ResidentPages(), later.Pages());
    EXPECT_EQ(prefaulter.GetPopulatedBytes(), used.Size() + later.Size());
}

// Dropping a prefaulter with work queued returns at once and leaves the
// memory usable.
TEST(PrefaulterTest, DroppedWithWorkQueuedReturnsAtOnce)
{
    if (!Prefaulter::IsSupported())
        GTEST_SKIP() << "the system cannot populate memory ahead";
    Mapping big(64 * prefaulter_test::kMebibyte);
    ASSERT_NE(big.Bytes(), nullptr);
    {
        Prefaulter dropped;
        for (std::size_t at = 0; at < big.Size(); at += 2 * prefaulter_test::kMebibyte)
            dropped.Populate(big.Bytes() + at, 2 * prefaulter_test::kMebibyte);
    }
    big.Bytes()[big.Size() - 1] = 7;
    EXPECT_EQ(big.Bytes()[big.Size() - 1], 7);
}

// A forked child, whose parent's worker did not follow it, starts its own.
// Not under the sanitizers: their runtime may be left locked in a child
// forked while another thread of the parent is starting or leaving.
TEST(PrefaulterTest, AForkedChildStartsItsOwnWorker)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "fork with threads under the sanitizers";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "fork with threads under the sanitizers";
#endif
#endif
    if (!Prefaulter::IsSupported())
        GTEST_SKIP() << "the system cannot populate memory ahead";
    Prefaulter shared;
    Mapping before(2 * prefaulter_test::kMebibyte);
    shared.Populate(before.Bytes(), before.Size());
    // Forked while the worker waits for work, not while it holds the queue.
    shared.Wait();
    Mapping inChild(4 * prefaulter_test::kMebibyte);
    pid_t const child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        shared.Populate(inChild.Bytes(), inChild.Size());
        shared.Wait();
        _exit(inChild.ResidentPages() == inChild.Pages() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(before.ResidentPages(), before.Pages());
}
