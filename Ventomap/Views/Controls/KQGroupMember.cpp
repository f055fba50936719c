/*
 * Switches a member's state and reports it through the callback.
 */
#include "KQGroupMember.h"

#include "KQControlGroup.h"

void KQGroupMember::Activate()
{
    // Set before the others are deactivated, so their callbacks already find this one active.
    m_active = true;
    if (m_parent != nullptr)
        m_parent->DeactivateOthers(m_index);
    Changed();
}

void KQGroupMember::Deactivate()
{
    m_active = false;
    Changed();
}

void KQGroupMember::Click()
{
    if (!m_active)
        Activate();
}

void KQGroupMember::Changed() const
{
    if (m_changed)
        m_changed();
}
