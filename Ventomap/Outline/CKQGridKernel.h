#pragma once
// The grid kernel of one page: the framework's grid kernel whose grid is
// the page's outline pane. Made without an undo manager it makes its own
// and switches its recording off: the outline keeps no undo history; its
// brackets still make one transaction each.

#include "CQKGridKernel.h"

class CKQGridControl;

class CKQGridKernel : public CQKGridKernel {
public:
    explicit CKQGridKernel(CQKStateUndoManager* undoManager = nullptr);

    // Registers the outline pane; false when one is registered already.
    bool RegisterGrid() override;
    CKQGridControl* GetGrid() const;
};
