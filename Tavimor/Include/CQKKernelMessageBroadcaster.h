#pragma once
// The kernel's synchronous channel for questions to the views.

#include "CObserverBroadcaster.h"
#include "CQKKernelMessageBase.h"
#include "QKTypes.h"

class IQKKernelMessageListener;

class CQKKernelMessageBroadcaster : public CObserverBroadcaster<_krnl_> {
public:
    void AddListener(IQKKernelMessageListener* l);
    void RemoveListener(IQKKernelMessageListener* l);
    // Asks the enabled listeners in registration order; the first non-zero
    // answer is returned, 0 when nobody answers.
    QKLong BroadcastKernelMessage(CQKKernelMessageBase* message);
};
