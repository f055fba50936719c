#pragma once
// A kernel with painted boxes made through the draw manager, for the
// drawing tests.

#include <gtest/gtest.h>

#include "KernelTestSupport.h"

namespace kerneltest {

class DrawingFixture : public ::testing::Test {
protected:
    DrawingFixture() : manager(kernel.Manager()) { manager->EnableSelection(); }

    // A top-level box, or a child of `parent`, at the rectangle (origin
    // relative to the parent).
    PaintedBox* Box(TQKRect<double> const& area, CQKDDrawing* parent = nullptr)
    {
        PaintedBox* box = nullptr;
        kernel.Step([&] {
            box = dynamic_cast<PaintedBox*>(manager->CreateDrawing(&class_CPaintedBox));
            if (parent != nullptr)
                parent->drAdd(box);
            box->SetSize(area.Size());
            box->SetOrigin(area.LeftTop());
        });
        return box;
    }
    template <class Change>
    void Step(Change&& change)
    {
        kernel.Step(std::forward<Change>(change));
    }
    bool Undo() { return kernel.GetUndoManager()->Undo(); }
    bool Redo() { return kernel.GetUndoManager()->Redo(); }

    TestKernel kernel;
    RecordingDrawManager* manager;
};

// Records what a drawing announces to its listeners.
class MessageListener : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        if (auto* move = dynamic_cast<CQKDInnerMessageAZChangeOrigin*>(n))
            moves.push_back(move->GetOffset());
        else if (dynamic_cast<CQKDInnerMessageChangeVisible*>(n) != nullptr)
            ++visibility;
        else if (dynamic_cast<CQKDInnerMessageDeleteDrawing*>(n) != nullptr)
            ++deletions;
        return 0;
    }
    std::vector<TQKPoint<double>> moves;
    int visibility = 0;
    int deletions = 0;
};

}  // namespace kerneltest
