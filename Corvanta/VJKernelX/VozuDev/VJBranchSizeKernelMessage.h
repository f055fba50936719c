#pragma once
// The question the branch manager asks the views after an event batch: the
// size of the topic of an appearance. A view that answers writes the size
// and returns non-zero; nobody answering leaves the default 50 x 50.

#include "CQKKernelMessageBase.h"
#include "TQKSize.h"

class IKQBranchPos;

class CVJBranchSizeKernelMessage : public CQKKernelMessageBase {
public:
    static constexpr int kCode = 4096;

    int m_nCode = kCode;
    IKQBranchPos* m_pBranchPos = nullptr;
    TQKSize<double> m_szSize{50.0, 50.0};
    bool m_bUseDefaultSize = true;
};
