#pragma once
// A queued event: identifies itself by its code. Event classes of a kind
// answer IsKindOf for their kind's group code too, so that a listener can
// test for any event of a kind without knowing the operation.

#include "RTTITyped.h"

template <class E>
class CQKEventT : public RTTITyped<E> {
public:
    ~CQKEventT() override = default;

    E GetClassID() const override = 0;
    bool IsKindOf(E /*code*/) const override { return false; }
};
