#pragma once
// The reference counters of the value classes: add or take 1 and answer
// the new value, atomically.

inline long InterlockedIncrement(long* value)
{
    return __atomic_add_fetch(value, 1, __ATOMIC_ACQ_REL);
}

inline long InterlockedDecrement(long* value)
{
    return __atomic_sub_fetch(value, 1, __ATOMIC_ACQ_REL);
}
