#pragma once
// Every topic of a tree, parents before their children and children in
// their order, without recursion: an imported tree may be thousands of
// levels deep.

#include <type_traits>
#include <vector>

#include "VORERecords.h"

namespace mm5 {

// Calls visit on the topic and on every topic under it. A visit that
// answers true ends the walk, and its topic is returned. A visit may change
// the topic's own children: the walk goes on with those it leaves.
template <typename Visit>
VORE_TOPIC* WalkTopics(VORE_TOPIC* topic, Visit visit)
{
    std::vector<VORE_TOPIC*> pending{topic};
    while (!pending.empty()) {
        VORE_TOPIC* current = pending.back();
        pending.pop_back();
        if (current == nullptr)
            continue;
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, VORE_TOPIC*>, bool>) {
            if (visit(current))
                return current;
        } else {
            visit(current);
        }
        pending.insert(pending.end(), current->m_arChildren.rbegin(), current->m_arChildren.rend());
    }
    return nullptr;
}

}  // namespace mm5
