#pragma once
// The value states of one dialog data object and the listener (the dialog
// controller) that hears of their changes. A dialog data object constructs
// its manager before its value-state fields: the fields join the manager
// constructed most recently.

#include "CQKBaseValueState.h"
#include "CQKValueStateListener.h"

#include <vector>

class CQKValueStateManager {
public:
    CQKValueStateManager();
    CQKValueStateManager(const CQKValueStateManager&) = delete;
    CQKValueStateManager& operator=(const CQKValueStateManager&) = delete;
    ~CQKValueStateManager();

    // The manager that new value states join: the most recently constructed
    // one still alive; null when there is none.
    static CQKValueStateManager* GetCurrent();

    void SetListener(CQKValueStateListener* listener) { m_pListener = listener; }
    CQKValueStateListener* GetListener() const { return m_pListener; }

    // Tells the listener, when there is one and it is enabled.
    void DoBroadcast(CQKBaseValueState* state, QKLong fieldID);
    // Sets the state of the first value state with the field ID; false when none.
    bool SetValueState(QKLong fieldID, EValueState state);
    // Whether any field is updated; mixed fields do not count.
    bool IsUpdated() const;
    void ResetUpdated();

    void Register(CQKBaseValueState* state);
    void Unregister(CQKBaseValueState* state);

private:
    CQKValueStateListener* m_pListener = nullptr;
    std::vector<CQKBaseValueState*> m_States;
};
