#pragma once
// The document window's listener on the document kernel's queued events
// and on the undo manager's notes, registered only while a spelling check
// runs: a topic appearance of the checked page deleted by an edit, or by
// an undo or a redo, stops the check (its editor and its place are gone).
// Outside a check it hears nothing.

#include "CQKEventListenerT.h"
#include "CQKListener.h"
#include "CQKEventEnum.h"

class CQKStateUndoManager;
class IQKKernel;
class IKQSpellingWindow;
class KQSpellingClient;

class KQSpellingKernelListener : public CQKEventListenerT<CQKEventEnum>, public CQKListener {
public:
    KQSpellingKernelListener(IQKKernel* kernel, CQKStateUndoManager* undo, KQSpellingClient& client,
                             IKQSpellingWindow& window);
    ~KQSpellingKernelListener() override;
    KQSpellingKernelListener(KQSpellingKernelListener const&) = delete;
    KQSpellingKernelListener& operator=(KQSpellingKernelListener const&) = delete;

    void Enable();
    void Disable();
    bool IsEnabled() const { return m_registered; }

    QKLong OnEventHandler(CQKEventListenerT<CQKEventEnum>::Event* event) override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

private:
    IQKKernel* m_kernel;
    CQKStateUndoManager* m_undo;
    KQSpellingClient& m_client;
    IKQSpellingWindow& m_window;
    bool m_registered = false;
};
