#pragma once
// Creation-order identities. Link sets and deliveries are ordered by these
// numbers rather than by addresses, so that the order in which listeners
// hear a notification does not depend on where the allocator put them.

#include <cstdint>

using QKIdentity = std::uint64_t;

// A new identity, greater than every one handed out before.
QKIdentity QKNextIdentity();
