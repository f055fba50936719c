#pragma once
// A queued event: identifies itself by its code. Event classes of a kind
// answer IsKindOf for their kind's group code too, so that a listener can
// test for any event of a kind without knowing the operation.
//
// An event may wait in more than one queue at once (a kernel's event and
// its views'): each further queue takes a share, and the last queue to let
// go destroys it. A queued event is never changed, so the queues cannot
// tell the shared event from a copy. A copy is a new event, unshared.

#include <cstdint>

#include "RTTITyped.h"

template <class E>
class CQKEventT : public RTTITyped<E> {
public:
    CQKEventT() = default;
    CQKEventT(CQKEventT const& other) : RTTITyped<E>(other) {}
    CQKEventT& operator=(CQKEventT const& other)
    {
        RTTITyped<E>::operator=(other);
        return *this;
    }
    ~CQKEventT() override = default;

    E GetClassID() const override = 0;
    bool IsKindOf(E /*code*/) const override { return false; }

    // Another queue holds the event from now on.
    void Share() const { ++m_nFurtherHolders; }
    // A queue lets go; true when it was the last, which destroys the event.
    bool LetGo() const
    {
        if (m_nFurtherHolders == 0)
            return true;
        --m_nFurtherHolders;
        return false;
    }

private:
    mutable std::uint32_t m_nFurtherHolders = 0;
};
