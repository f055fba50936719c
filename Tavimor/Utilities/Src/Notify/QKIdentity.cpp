#include "QKIdentity.h"

#include <atomic>

QKIdentity QKNextIdentity()
{
    static std::atomic<QKIdentity> s_next{1};
    return s_next.fetch_add(1, std::memory_order_relaxed);
}
