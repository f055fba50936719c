#pragma once
// A removal batch of a draw manager for the scope (none without a manager):
// the top-level drawings removed in it leave their lists together at its end.

#include "QKDDrawManager.h"

class CQKDRemovalBatch {
public:
    explicit CQKDRemovalBatch(CQKDDrawManager* manager) : m_manager(manager)
    {
        if (m_manager != nullptr)
            m_manager->BeginRemovalBatch();
    }
    ~CQKDRemovalBatch()
    {
        if (m_manager != nullptr)
            m_manager->EndRemovalBatch();
    }
    CQKDRemovalBatch(CQKDRemovalBatch const&) = delete;
    CQKDRemovalBatch& operator=(CQKDRemovalBatch const&) = delete;

private:
    CQKDDrawManager* m_manager;
};
