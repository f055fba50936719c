#pragma once
// Base of every kernel object: an object of the kernel's object system and
// an undoable object registered with the kernel's undo manager. A deleted
// object is not saved.

#include "CQKObject_RTTITyped.h"
#include "CQKStateUndoObject.h"
#include "IQKKernelObject.h"
#include "QKSmallBlockPool.h"

class CQKKernel;
class CQKKernelContext;

class CQKKernelObject : public CQKObject_RTTITyped, public CQKStateUndoObject, public virtual IQKKernelObject {
public:
    // Registers with the object manager, then with the kernel's undo manager
    // (accepted only inside an update bracket).
    explicit CQKKernelObject(CQKKernelContext* context);
    ~CQKKernelObject() override = default;
    // A plan's tasks, tree items and a map's branches are read by the
    // hundred thousand: they come from the pool of small blocks.
    QK_SMALL_BLOCK_POOLED

    bool IsCanSerialize() override { return !IsDelete(); }
    QKLong GetID() const override { return CQKObject_RTTITyped::GetID(); }
    bool IsDelete() const override { return CQKStateUndoObject::IsDelete(); }

    CQKKernelContext* GetKernelContext() const;
    CQKKernel* GetKernel() const;
};
