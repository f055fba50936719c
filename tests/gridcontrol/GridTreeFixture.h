#pragma once
// A kernel with the stand-in grid control, and steps wrapped in undo groups
// the way the grid's commands run.

#include <gtest/gtest.h>

#include "CQKStateUndoManager.h"
#include "GridKernelStore.h"
#include "TestTreeGrid.h"

class GridTreeFixture : public ::testing::Test {
protected:
    void SetUp() override { kernel = MakeKernel<CQKTestGridKernel>(); }

    CQKTestTreeGrid* Grid() const { return kernel->Grid(); }
    CQKGridControlRoot* Root() const { return kernel->Root(); }
    CQKStateUndoManager* Undo() const { return kernel->GetUndoManager(); }
    template <class Change>
    void Step(Change&& change)
    {
        Undo()->BeginGroup(L"step");
        change();
        Undo()->EndGroup();
    }

    std::unique_ptr<CQKTestGridKernel> kernel;
};
