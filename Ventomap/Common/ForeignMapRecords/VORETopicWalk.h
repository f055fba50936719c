#pragma once
// Walks a tree of exchange records with an explicit stack, so a chain of
// any depth is walked: visit(topic, parent) for every topic under the
// root, the root first with a null parent, parents before their children,
// children in order. A topic met again (a reader that linked a tree into
// itself) is passed over with its subtree, so the walk ends.

#include <unordered_set>
#include <utility>
#include <vector>

#include "VORERecords.h"

template <typename Visit>
void ForEachVORETopic(VORE_TOPIC* root, Visit&& visit)
{
    std::vector<std::pair<VORE_TOPIC*, VORE_TOPIC*>> pending{{root, nullptr}};
    std::unordered_set<VORE_TOPIC const*> seen;
    while (!pending.empty()) {
        auto const [topic, parent] = pending.back();
        pending.pop_back();
        if (topic == nullptr || !seen.insert(topic).second)
            continue;
        visit(*topic, parent);
        for (auto child = topic->m_arChildren.rbegin(); child != topic->m_arChildren.rend(); ++child)
            pending.emplace_back(*child, topic);
    }
}
