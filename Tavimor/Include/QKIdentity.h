#pragma once
// Creation-order identities. Link sets and deliveries are ordered by these
// numbers rather than by addresses, so that the order in which listeners
// hear a notification does not depend on where the allocator put them.

#include <cstdint>

using QKIdentity = std::uint64_t;

// A new identity, never handed out before, and greater than every one
// handed out before on the same thread (where the objects of one document
// are made, so their order is the order they were made in).
QKIdentity QKNextIdentity();
