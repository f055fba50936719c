#pragma once
// Common part of every dialog field's value state: the manager it registered
// with, whether its value differs from the one it was filled with, and the
// field ID that names it to the listener.

#include "QKTypes.h"

class CQKValueStateManager;

enum EValueState : QKLong {
    eValueStateUnchanged = 0,
    eValueStateUpdated = 1,
    // The data stands for several targets that disagree on the field; only
    // the controller that filled the data sets it.
    eValueStateMixed = 2,
    // Only an argument of a data class's setter: keep what the assignment
    // made of the state.
    eValueStateKeep = 3,
};

class CQKBaseValueState {
public:
    CQKBaseValueState(const CQKBaseValueState&) = delete;
    CQKBaseValueState& operator=(const CQKBaseValueState&) = delete;
    virtual ~CQKBaseValueState();

    CQKValueStateManager* GetManager() const { return m_pManager; }
    EValueState GetState() const { return m_State; }
    void SetState(EValueState state) { m_State = state; }
    QKLong GetFieldID() const { return m_FieldID; }

protected:
    friend class CQKValueStateManager;

    // Registers with the current manager (the most recently constructed one
    // still alive), when there is one.
    explicit CQKBaseValueState(QKLong fieldID);

    // Moves the registration to another manager (null: none).
    void ChangeManager(CQKValueStateManager* manager);
    void Broadcast();

    CQKValueStateManager* m_pManager = nullptr;
    EValueState m_State = eValueStateUnchanged;
    QKLong m_FieldID;
};
