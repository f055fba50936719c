#pragma once
// The document kernel of a map: the project and schedule kernel's managers
// and the mind-map kernel's in one object manager, with the defaults of a
// new map and nothing to undo.

#include "CQKManagerT.h"
#include "vj_ClassID.h"

#include <span>

class IQKKernel;
class CQKStateUndoManager;

struct SKQKernelManagerEntry {
    vj_ClassID m_nClassID;
    char const* m_szClassName;
    CQKManagerT<vj_ClassID>::Factory m_pfnCreate;
};

// The managers in registration order: each finds the ones before it.
std::span<SKQKernelManagerEntry const> KQKernelManagers();

// A new map kernel over the undo manager; the caller owns it.
IQKKernel* CreateKQKernel(CQKStateUndoManager* pUndoManager);
