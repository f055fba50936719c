#include "KQClipartOrigin.h"

#include <atomic>

namespace {

// None yet: no change count is negative.
std::atomic<std::int64_t> g_copied{-1};

}  // namespace

void KQClipartOrigin::Copied(std::int64_t changeCount)
{
    g_copied = changeCount;
}

bool KQClipartOrigin::IsOurs(std::int64_t changeCount)
{
    return changeCount >= 0 && changeCount == g_copied;
}
