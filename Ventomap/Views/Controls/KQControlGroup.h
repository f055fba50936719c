#pragma once
// Buttons of which one at a time is active, like radio buttons: a button
// that activates itself asks its group to deactivate the others. The group
// holds its members without owning them, in the order they were added.

#include <vector>

class KQGroupMember;

class KQControlGroup {
public:
    // Null and members already in the group are ignored; a new one gets
    // its index (the count less one) and the group as parent.
    void AddControl(KQGroupMember* member);
    // Deactivates every active member whose index differs.
    void DeactivateOthers(int index);
    std::vector<KQGroupMember*> const& Members() const { return m_members; }

private:
    std::vector<KQGroupMember*> m_members;
};
