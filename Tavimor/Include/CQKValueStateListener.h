#pragma once
// Told at once when a dialog field's value changes; dialog controllers
// implement it and read the new value from their dialog data.

#include "QKTypes.h"

class CQKBaseValueState;

class CQKValueStateListener {
public:
    CQKValueStateListener() = default;
    CQKValueStateListener(const CQKValueStateListener&) = default;
    CQKValueStateListener& operator=(const CQKValueStateListener&) = default;
    virtual ~CQKValueStateListener() = default;

    virtual void OnChangeValueState(CQKBaseValueState* /*state*/, QKLong /*fieldID*/) {}

    // A controller switches itself off while it fills its data, so that its
    // own assignments do not come back to it as edits.
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }

private:
    bool m_bEnabled = true;
};
