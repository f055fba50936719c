#pragma once
// What the small-block pool holds, for benchmarks of memory per object.

#include <cstddef>

namespace QKSmallBlockPool {

// Bytes of the blocks the calling thread has cut and not got back on its
// own lists (by size class): what its live objects hold, where they are
// freed by the thread that made them.
std::size_t GetLiveBytes();

}  // namespace QKSmallBlockPool
