#include "QKIdentity.h"

#include <atomic>

// Each thread takes its identities from a block of its own: one locked add
// per object made every earlier store wait, and a document's load makes
// hundreds of thousands of broadcasters and listeners.
QKIdentity QKNextIdentity()
{
    constexpr QKIdentity kBlock = 4096;
    static std::atomic<QKIdentity> s_nextBlock{1};
    thread_local QKIdentity next = 0;
    thread_local QKIdentity end = 0;
    if (next == end) {
        next = s_nextBlock.fetch_add(kBlock, std::memory_order_relaxed);
        end = next + kBlock;
    }
    return next++;
}
