#pragma once
// The kernel: owns its object manager, context, event managers and messager;
// points to the document's undo manager. Its update bracket is the unit of
// change: the outermost close delivers the events (internal, then external)
// and then records the bracket's undo step.

#include <memory>

#include "CQKKernelEventManager.h"
#include "CQKKernelMessageBroadcaster.h"
#include "IQKKernel.h"
#include "QKEventOverrun.h"

class CQKKernel : public IQKKernel {
public:
    // Delivery rounds of one close before what is still queued is left for
    // the next close (and reported): only listeners that keep answering each
    // other's events get there.
    static constexpr QKLong kMaxFlushRounds = 100;

    // The undo manager is required and stays the document's.
    explicit CQKKernel(CQKStateUndoManager* undoManager);
    CQKKernel(CQKKernel const&) = delete;
    CQKKernel& operator=(CQKKernel const&) = delete;
    ~CQKKernel() override;

    bool InitKernel(CQKObjectManager_RTTITyped* objectManager) override;
    CQKStateUndoManager* GetUndoManager() const override { return m_pUndoManager; }
    void SetContext(CQKKernelContext* context) override;
    CQKObjectManager_RTTITyped* GetObjectManager() const override { return m_pObjectManager.get(); }
    CQKEventManagerT<CQKEventEnum>* GetExternalEventManager() override { return m_pExternal.get(); }
    CQKKernelMessageBroadcaster* GetMessager() override { return m_pMessager.get(); }
    // A cancel at an inner level makes the outermost close a cancellation.
    void BeginUpdate() override;
    void EndUpdate() override;
    void CancelUpdate() override;

    // Where the kernel's own managers listen and post.
    CQKKernelEventManager* GetInternalEventManager() { return m_pInternal.get(); }
    CQKKernelContext* GetContext() const { return m_pContext.get(); }
    QKLong GetUpdateDepth() const { return m_nDepth; }
    bool IsClosing() const { return m_bBusy != 0; }
    QKULong GetFlushOverrunCount() const { return m_nOverruns; }
    void SetOverrunReporter(QKEventOverrunReporter reporter) { m_reporter = std::move(reporter); }

private:
    void DeliverEvents();
    void CloseCancelled();

    CQKStateUndoManager* m_pUndoManager;
    std::unique_ptr<CQKKernelContext> m_pContext;
    std::unique_ptr<CQKObjectManager_RTTITyped> m_pObjectManager;
    std::unique_ptr<CQKKernelEventManager> m_pInternal;
    std::unique_ptr<CQKEventManagerT<CQKEventEnum>> m_pExternal;
    std::unique_ptr<CQKKernelMessageBroadcaster> m_pMessager;
    QKLong m_nDepth = 0;
    QKULong m_bBusy = 0;
    QKULong m_bCancelled = 0;
    QKULong m_nOverruns = 0;
    QKEventOverrunReporter m_reporter;
};

// Allocates a kernel over the undo manager.
IQKKernel* CreateQKKernel(CQKStateUndoManager* undoManager);
