#pragma once
// The segment that introduces a smooth curve: of zero length, it sits on
// the end point of the segment before it and carries the curve's first
// handle in A, B. It needs a segment before it and a piece after it; one
// without either draws nothing.

#include "CParSegment.h"

class CSplstartSeg : public CParSegment {
public:
    explicit CSplstartSeg(std::int32_t kind = kSplineStart) : CParSegment(kSplineStartClass, kind) {}

    void CompileFormulas() override;
    void RefreshParam() override;
    void RebuildFormula() override;
    void SetDrawPoint() override;
    void GetBegCoor(double length, ArrowCut& answer, bool filled) override;
    int GetIDClass() const override { return 5; }
    CSheetItem* GetSheetItem(SI_type which) override;
    // Aims the curve's first handle at the next piece's incoming handle.
    void UpdateKnot() override;
    // Its point without transform; nothing with it.
    void MinMax(CPos const* pos, CDPoint* min, CDPoint* max, bool transform) override;
    void SetFormulasByControl(int n) override;
    bool CheckCrossedWithSegment(CDPoint const&, CDPoint const&, CDPoint&, CPoint&) const override { return false; }
    bool CheckCrossedWithSegmentReverse(CDPoint const&, CDPoint const&, CDPoint&, CPoint&) const override
    {
        return false;
    }
    int CheckCrossed(GEOMETRY const*, CDPoint&, CPoint&) const override { return -1; }
    int CheckCrossedReverse(GEOMETRY const*, CDPoint&, CPoint&) const override { return -1; }

protected:
    bool ArrowAngleHere(CDPoint tip, double length, int direction, ArrowCut& answer) override;

private:
    bool HasNeighbours() const { return Neighbour(-1) != nullptr && Neighbour(+1) != nullptr; }
};
