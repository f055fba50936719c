#pragma once
// One field of a dialog's data: its current value, the value it was filled
// with, and whether they differ. Assigning a new value tells the manager's
// listener at once, naming the field by N.

#include "CQKBaseValueState.h"

template <class T, QKLong N>
class CQKValueStateT : public CQKBaseValueState {
public:
    CQKValueStateT() : CQKBaseValueState(N) {}

    // Nothing happens when the value is the current one; otherwise the state
    // tells whether it differs from the initial value, and the listener hears.
    CQKValueStateT& operator=(const T& value)
    {
        if (value == m_Value) return *this;
        m_Value = value;
        m_State = m_Value == m_InitValue ? eValueStateUnchanged : eValueStateUpdated;
        Broadcast();
        return *this;
    }

    // Takes over the other's manager, state and values (not the field ID)
    // and tells the listener, changed or not.
    CQKValueStateT& operator=(const CQKValueStateT& other)
    {
        if (this != &other) {
            ChangeManager(other.m_pManager);
            m_State = other.m_State;
            m_Value = other.m_Value;
            m_InitValue = other.m_InitValue;
        }
        Broadcast();
        return *this;
    }

    // The setters of the data classes: assigns (the listener hears of a
    // change), then overwrites the state unless it is eValueStateKeep.
    void Set(const T& value, EValueState state)
    {
        *this = value;
        if (state != eValueStateKeep) m_State = state;
    }

    // The user's choice: like assigning, but the listener also hears a
    // choice of the value already current, which the targets may not all
    // carry as their own (mixed, or only shown).
    void Choose(const T& value)
    {
        if (value == m_Value) {
            Broadcast();
            return;
        }
        *this = value;
    }

    // Fills the field without telling anyone.
    void Init(const T& value, EValueState state = eValueStateUnchanged)
    {
        m_Value = value;
        m_InitValue = value;
        m_State = state;
    }

    const T& GetValue() const { return m_Value; }
    const T& GetInitValue() const { return m_InitValue; }
    operator const T&() const { return m_Value; }

    T m_Value{};
    T m_InitValue{};
};
