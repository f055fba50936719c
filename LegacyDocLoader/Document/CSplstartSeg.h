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

protected:
    bool ArrowAngleHere(CDPoint tip, double length, int direction, ArrowCut& answer) override;

private:
    bool HasNeighbours() const { return Neighbour(-1) != nullptr && Neighbour(+1) != nullptr; }
};
