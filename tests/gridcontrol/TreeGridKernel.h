#pragma once
// A grid kernel whose grid is the real tree grid control (or a class
// derived from it that the tests make instead).

#include "CQKGridControl.h"
#include "CQKGridKernel.h"
#include "CQKObjectManagerT.h"

template <class Grid = CQKGridControl>
class TQKTreeGridKernel : public CQKGridKernel {
public:
    using CQKGridKernel::CQKGridKernel;

    bool RegisterGrid() override
    {
        return GetObjectManager()->RegisterManagerT(&class_CQKGridControl, &QKGridFactory<Grid>) != 0;
    }
    Grid* Grid_() const { return dynamic_cast<Grid*>(GetGrid()); }
};
