#pragma once
// The project kernel's assembly: a kernel that holds only the project,
// schedule, calendar, resource and assignment model, used to read a project
// document into a temporary kernel.

#include "CQKManagerT.h"
#include "vj_ClassID.h"

#include <span>

class IQKKernel;
class CQKStateUndoManager;

// One manager of the assembly, in registration order. A row without a
// factory names a manager whose class is not part of this build yet; the
// assembly passes over it.
struct SKJKernelManagerEntry {
    vj_ClassID m_nClassID;
    char const* m_szClassName;
    CQKManagerT<vj_ClassID>::Factory m_pfnCreate;
};

std::span<SKJKernelManagerEntry const> KJKernelManagers();

// A new project kernel over the undo manager, with nothing to undo. The
// caller owns it.
IQKKernel* CreateKJKernel(CQKStateUndoManager* pUndoManager);
