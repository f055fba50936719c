#pragma once
// The link sets of broadcasters and listeners: each side keeps the other
// side's members ordered by their creation-order identity (QKIdentity.h).

#include <set>

template <class T>
struct QKIdentityLess {
    bool operator()(T const* a, T const* b) const { return a->GetIdentity() < b->GetIdentity(); }
};

class CQKListener;
class CQKBroadcaster;

using CQKListenerSet = std::set<CQKListener*, QKIdentityLess<CQKListener>>;
using CQKBroadcasterSet = std::set<CQKBroadcaster*, QKIdentityLess<CQKBroadcaster>>;
