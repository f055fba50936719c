#pragma once
// What a state manager tells its listeners around a change of state: kind
// 0 with the old state object before, kind 1 with the new one after.

#include "CQKNotification.h"

class CQKDState;

class CQKDStateManagerNotification : public CQKNotification {
    QK_DECLARE_RTTI(CQKDStateManagerNotification);

public:
    static constexpr int kBeforeChange = 0;
    static constexpr int kAfterChange = 1;

    CQKDStateManagerNotification(int kind, CQKDState* state) : CQKNotification(0), m_kind(kind), m_state(state) {}

    int GetKind() const { return m_kind; }
    CQKDState* GetState() const { return m_state; }

private:
    int m_kind;
    CQKDState* m_state;
};
