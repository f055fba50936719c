#pragma once
// The kernel's repositioning stays off while an import adds its topics,
// and comes back as it was.

#include "IKQBranchManager.h"

class KQRepositionOff {
public:
    explicit KQRepositionOff(IKQBranchManager* branches)
        : m_branches(branches), m_mode(branches->SetRepositionMode(0))
    {
    }
    ~KQRepositionOff() { m_branches->SetRepositionMode(m_mode); }
    KQRepositionOff(KQRepositionOff const&) = delete;
    KQRepositionOff& operator=(KQRepositionOff const&) = delete;

private:
    IKQBranchManager* m_branches;
    int m_mode;
};
