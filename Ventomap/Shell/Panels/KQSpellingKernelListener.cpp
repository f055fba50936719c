#include "KQSpellingKernelListener.h"

#include "CKQVozuDevViewController.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "IKQBranchPos.h"
#include "IKQSpellingWindow.h"
#include "IQKKernel.h"
#include "KQEvents.h"
#include "KQSpellingClient.h"

KQSpellingKernelListener::KQSpellingKernelListener(IQKKernel* kernel, CQKStateUndoManager* undo,
                                                   KQSpellingClient& client, IKQSpellingWindow& window)
    : m_kernel(kernel), m_undo(undo), m_client(client), m_window(window)
{
    SetHandledCodes({static_cast<CQKEventEnum>(CKQEventBranchPosDel::kCode)});
}

KQSpellingKernelListener::~KQSpellingKernelListener()
{
    Disable();
}

void KQSpellingKernelListener::Enable()
{
    if (m_registered)
        return;
    m_registered = true;
    if (m_kernel != nullptr)
        m_kernel->GetExternalEventManager()->AddListener(this);
    if (m_undo != nullptr)
        m_undo->AddListener(this);
}

void KQSpellingKernelListener::Disable()
{
    if (!m_registered)
        return;
    m_registered = false;
    if (m_kernel != nullptr)
        m_kernel->GetExternalEventManager()->RemoveListener(this);
    if (m_undo != nullptr)
        m_undo->RemoveListener(this);
}

QKLong KQSpellingKernelListener::OnEventHandler(CQKEventListenerT<CQKEventEnum>::Event* event)
{
    auto* deleted = dynamic_cast<CKQEventBranchPosDel*>(event);
    if (deleted == nullptr)
        return -1;
    CKQVozuDevViewController* page = m_window.SpelledPage();
    if (m_client.IsSpellingNow() && page != nullptr && deleted->m_pPage == page->GetProject())
        m_client.Stop();
    return 0;
}

QKLong KQSpellingKernelListener::OnNotify(CQKBroadcaster const*, CQKNotification* n)
{
    auto* note = n != nullptr ? QKRttiCast<CQKStateUndoNotification>(n) : nullptr;
    if (note == nullptr || !m_client.IsSpellingNow())
        return 0;
    if (note->GetCommand() != kQKStateUndoDone && note->GetCommand() != kQKStateRedoDone)
        return 1;
    if (CQKStateUndoObjectEvents const* events = note->GetObjectEventArray())
        for (auto const& [type, object] : *events)
            if (type == kQKUndoObjectDeleted && dynamic_cast<IKQBranchPos*>(object) != nullptr) {
                m_client.Stop();
                break;
            }
    return 1;
}
