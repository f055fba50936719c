#pragma once
// A pool of released events, kept per code. No manager of the system is
// built with one; it exists for managers that want to reuse their events.

#include <map>
#include <memory>
#include <vector>

#include "CQKEventT.h"

template <class E>
class CQKEventContainerT {
public:
    using Event = CQKEventT<E>;

    void Release(Event* e)
    {
        if (e != nullptr)
            m_pool[e->GetClassID()].emplace_back(e);
    }

    std::size_t GetPooledCount(E code) const
    {
        auto found = m_pool.find(code);
        return found == m_pool.end() ? 0 : found->second.size();
    }

private:
    std::map<E, std::vector<std::unique_ptr<Event>>> m_pool;
};
