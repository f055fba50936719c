#pragma once
// Moving the selected rows within the tree: the row border under the
// pointer and the pointer's x against the tree's indentation give a new
// parent and a position among its sub-items; the owner may refuse the
// place (code 21) or move the rows itself (code 22).

#include <vector>

#include "CQKGridControlState.h"

class CQKGridControlNode;
class CQKGridControlRow;

class CQKGridControlStateDragRow : public CQKGridControlState {
public:
    static constexpr double kMarkerHalf = 2.0;

    explicit CQKGridControlStateDragRow(CQKGridControlStateManager* manager)
        : CQKGridControlState(manager, kGridStateDragRow)
    {
    }

    bool Initiate() override;
    void DeInitiate() override {}
    bool DoMMove(unsigned flags, TQKPoint<double> point) override;
    bool DoMLUp(unsigned flags, TQKPoint<double> point) override;
    bool DoMLDown(unsigned /*flags*/, TQKPoint<double> /*point*/) override { return false; }
    bool DoMExit(unsigned flags, TQKPoint<double> point) override;
    void DoDraw(IGYGraphics* graphics) override;

    // The target node (null for none) and the index among its sub-items.
    CQKGridControlNode* GetTargetNode() const;
    int GetTargetIndex() const { return m_index; }
    std::vector<CQKGridControlRow*> const& GetDraggedRows() { return DraggedRows(); }

private:
    bool FindPlaceRow();
    // The dragged rows that still exist, refreshed from their object IDs:
    // a batch between two events may have removed some.
    std::vector<CQKGridControlRow*>& DraggedRows();
    CQKGridControlNode* NodeByID(QKLong id) const;
    void InvalidateSubNode(CQKGridControlNode* node, int index) const;

    std::vector<QKLong> m_rowIDs;
    std::vector<CQKGridControlRow*> m_rows;
    QKLong m_nodeID = -1;
    int m_index = -1;
};
