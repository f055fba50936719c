#pragma once
// A receiver of kernel messages: answers non-zero when it answered the question.

#include "CObserverListener.h"
#include "CQKKernelMessageBase.h"
#include "QKTypes.h"

class IQKKernelMessageListener : public CObserverListener<_krnl_> {
public:
    virtual QKLong QKOnKernelMessage(CQKKernelMessageBase* /*message*/) { return 0; }

    bool IsEnabled() const { return m_bEnabled != 0; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled ? 1 : 0; }

private:
    QKULong m_bEnabled = 1;
};
