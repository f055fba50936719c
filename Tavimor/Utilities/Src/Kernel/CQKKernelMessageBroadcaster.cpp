#include "CQKKernelMessageBroadcaster.h"

#include "IQKKernelMessageListener.h"

void CQKKernelMessageBroadcaster::AddListener(IQKKernelMessageListener* l)
{
    CObserverBroadcaster<_krnl_>::AddListener(l);
}

void CQKKernelMessageBroadcaster::RemoveListener(IQKKernelMessageListener* l)
{
    CObserverBroadcaster<_krnl_>::RemoveListener(l);
}

QKLong CQKKernelMessageBroadcaster::BroadcastKernelMessage(CQKKernelMessageBase* message)
{
    // Over the live list, by index: a listener that leaves during the walk
    // is no longer reached, and none is reached after it was destroyed.
    auto const& listeners = GetListeners();
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        auto* listener = dynamic_cast<IQKKernelMessageListener*>(listeners[i]);
        if (listener == nullptr || !listener->IsEnabled())
            continue;
        if (QKLong const answer = listener->QKOnKernelMessage(message))
            return answer;
    }
    return 0;
}
