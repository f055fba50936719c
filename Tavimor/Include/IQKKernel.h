#pragma once
// The model of one document: its object system, the two event managers
// through which changes are announced, the undo manager that records them
// and a synchronous channel for questions to the views.

#include "CQKEventEnum.h"
#include "CQKEventManagerT.h"

class CQKKernelContext;
class CQKKernelMessageBroadcaster;
class CQKObjectManager_RTTITyped;
class CQKStateUndoManager;

class IQKKernel {
public:
    virtual ~IQKKernel() = default;

    virtual bool InitKernel(CQKObjectManager_RTTITyped* objectManager) = 0;
    virtual CQKStateUndoManager* GetUndoManager() const = 0;
    virtual void SetContext(CQKKernelContext* context) = 0;
    virtual CQKObjectManager_RTTITyped* GetObjectManager() const = 0;
    virtual CQKEventManagerT<CQKEventEnum>* GetExternalEventManager() = 0;
    virtual CQKKernelMessageBroadcaster* GetMessager() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void CancelUpdate() = 0;
};
