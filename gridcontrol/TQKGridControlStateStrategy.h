#pragma once
// The framework's strategy of one state: bound to a state of its own
// class (the validity flag says whether the one it was given was), it
// answers the framework's cursor for that state.

#include "CQKGridControlState.h"
#include "IQKGridControlStateStrategy.h"

template <class State, QKULong Cursor>
class TQKGridControlStateStrategy : public IQKGridControlStateStrategy {
public:
    using StateClass = State;
    static constexpr QKULong kCursor = Cursor;

    explicit TQKGridControlStateStrategy(CQKGridControlState* state) : m_state(dynamic_cast<State*>(state))
    {
        m_valid = m_state != nullptr ? 1 : 0;
    }

    QKULong GetCursor() const override { return Cursor; }
    bool IsValid() const { return m_valid != 0; }
    State* GetState() const { return m_state; }

private:
    QKULong m_valid = 0;
    State* m_state = nullptr;
};
