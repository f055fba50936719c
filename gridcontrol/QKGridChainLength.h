#pragma once
// The length of a chain of links (a node's parents, a style's masters) that
// a damaged store may have made loop: the number of distinct objects met
// from the first one on, found in constant memory (Brent's cycle search),
// so that a walk over a big tree makes no set of visited objects per node.

#include <cstddef>

template <class Node, class Next>
std::size_t QKGridChainLength(Node* first, Next&& next)
{
    if (first == nullptr)
        return 0;
    // The hare runs ahead; the tortoise waits at powers of two. If the hare
    // reaches the end, every object it passed was new.
    std::size_t power = 1;
    std::size_t loop = 1;
    std::size_t count = 1;
    Node* tortoise = first;
    Node* hare = next(first);
    while (hare != tortoise) {
        if (hare == nullptr)
            return count;
        if (power == loop) {
            tortoise = hare;
            power *= 2;
            loop = 0;
        }
        hare = next(hare);
        ++loop;
        ++count;
    }
    // A loop of `loop` objects; the lead-in before it is as long as the
    // steps two walkers `loop` apart take to meet.
    Node* lead = first;
    Node* behind = first;
    for (std::size_t step = 0; step < loop; ++step)
        lead = next(lead);
    std::size_t leadIn = 0;
    while (lead != behind) {
        lead = next(lead);
        behind = next(behind);
        ++leadIn;
    }
    return leadIn + loop;
}
