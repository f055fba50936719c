/*
 * Runs the kernel's update transactions: nested begin and end calls share one undo group, and
 * closing the outermost one delivers the queued events or throws them away. Depth, busy flag and
 * cancelled flag carry the state between the calls. SetContext has to come before InitKernel,
 * which passes the context on to the object manager. The kernel owns both of these, as well as its
 * event managers and its message broadcaster.
 */
#include "CQKKernel.h"

#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"

CQKKernel::CQKKernel(CQKStateUndoManager* undoManager)
    : m_pUndoManager(undoManager),
      m_pInternal(std::make_unique<CQKKernelEventManager>()),
      m_pExternal(std::make_unique<CQKEventManagerT<CQKEventEnum>>(false)),
      m_pMessager(std::make_unique<CQKKernelMessageBroadcaster>())
{
    // The kernel's own managers may post while they react, until they stop.
    m_pInternal->m_bLockWhileFlushing = 0;
    m_pInternal->m_bRepeat = 1;
    m_pExternal->m_bBounded = 1;
    m_pInternal->SetMirror(m_pExternal.get());
}

CQKKernel::~CQKKernel()
{
    // The objects go first, while the context, the broadcaster and both event managers still exist
    // for their destructors to use.
    m_pObjectManager.reset();
    m_pContext.reset();
    m_pMessager.reset();
    m_pInternal.reset();
    m_pExternal.reset();
}

void CQKKernel::SetContext(CQKKernelContext* context)
{
    m_pContext.reset(context);
}

bool CQKKernel::InitKernel(CQKObjectManager_RTTITyped* objectManager)
{
    m_pObjectManager.reset(objectManager);
    if (m_pObjectManager)
        m_pObjectManager->SetContextT(m_pContext.get());
    // With no update open, this empty update delivers whatever events are already waiting.
    BeginUpdate();
    EndUpdate();
    return true;
}

void CQKKernel::BeginUpdate()
{
    if (m_bBusy)
        return;
    // Only the outermost call opens an undo group: two nested calls take the depth to 2 but open
    // one group.
    if (++m_nDepth == 1)
        m_pUndoManager->BeginGroup(nullptr);
}

void CQKKernel::EndUpdate()
{
    if (m_bBusy)
        return;
    if (--m_nDepth != 0)
        return;
    // While listeners run, their own begin, end and cancel calls return at once, so the depth
    // stays at 0 and the group is not closed twice.
    m_bBusy = 1;
    // One inner cancel dooms the whole update: begin, begin, cancel, end goes through depths 1, 2,
    // 1, 0, and this last end discards everything.
    if (m_bCancelled) {
        CloseCancelled();
    } else {
        DeliverEvents();
        // After the deliveries: what listeners changed joins this step.
        m_pUndoManager->EndGroup();
    }
    m_bBusy = 0;
}

void CQKKernel::CancelUpdate()
{
    if (m_bBusy)
        return;
    if (m_nDepth <= 0) {
        // Unbalanced: there is no transaction to cancel.
        --m_nDepth;
        return;
    }
    m_bCancelled = 1;
    if (--m_nDepth != 0)
        return;
    m_bBusy = 1;
    CloseCancelled();
    m_bBusy = 0;
}

void CQKKernel::CloseCancelled()
{
    m_pInternal->ClearEvents();
    m_pExternal->ClearEvents();
    m_pUndoManager->CancelGroup();
    m_bCancelled = 0;
}

void CQKKernel::DeliverEvents()
{
    QKLong rounds = 0;
    // Listeners may queue new events while they react, so both queues are flushed until they are
    // empty; the limit ends the loop when listeners keep triggering each other.
    while ((m_pInternal->IsWaitingEvents() || m_pExternal->IsWaitingEvents()) && rounds < kMaxFlushRounds) {
        m_pInternal->FlushEvents();
        m_pExternal->FlushEvents();
        ++rounds;
    }
    if (!m_pInternal->IsWaitingEvents() && !m_pExternal->IsWaitingEvents())
        return;
    // Still queued: they wait for the next close rather than being lost.
    ++m_nOverruns;
    std::size_t const waiting = m_pInternal->GetCurrentEventArray().size() + m_pExternal->GetCurrentEventArray().size();
    if (m_reporter)
        m_reporter(rounds, waiting);
    else
        QKReportEventOverrun("CQKKernel", rounds, waiting);
}

IQKKernel* CreateQKKernel(CQKStateUndoManager* undoManager)
{
    return new CQKKernel(undoManager);
}
