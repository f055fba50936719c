/*
 * Carries just the ID of the changed property, set at construction, and not its value, so a
 * listener must look the value up elsewhere.
 */
#pragma once
// A kernel property changed (event code 1).

#include "CQKKernelEventBase.h"

class CQKEventUpdateKernelProp : public CQKKernelEventBase {
public:
    explicit CQKEventUpdateKernelProp(QKLong propertyID) : m_nPropertyID(propertyID) {}

    CQKEventEnum GetClassID() const override { return kQKEventUpdateKernelProp; }
    // Answers to its own code alone, with no group code, so a listener testing for a group does
    // not match it.
    bool IsKindOf(CQKEventEnum code) const override { return code == kQKEventUpdateKernelProp; }
    // The copy is a separate heap object with the same property ID, and whoever receives it must
    // see to its release.
    CQKKernelEventBase* Duplicate() const override { return new CQKEventUpdateKernelProp(*this); }

    QKLong GetPropertyID() const { return m_nPropertyID; }

private:
    QKLong m_nPropertyID;
};
