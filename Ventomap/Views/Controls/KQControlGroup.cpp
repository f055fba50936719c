/*
 * Keeps the member list and gives each member the index by which it is later spared from
 * deactivation.
 */
#include "KQControlGroup.h"

#include <algorithm>

#include "KQGroupMember.h"

void KQControlGroup::AddControl(KQGroupMember* member)
{
    if (member == nullptr || std::find(m_members.begin(), m_members.end(), member) != m_members.end())
        return;
    m_members.push_back(member);
    // Taken after the push, so the third member gets 2.
    member->m_index = static_cast<int>(m_members.size()) - 1;
    member->m_parent = this;
}

void KQControlGroup::DeactivateOthers(int index)
{
    for (KQGroupMember* member : m_members)
        if (member->Index() != index && member->IsActive())
            member->Deactivate();
}
