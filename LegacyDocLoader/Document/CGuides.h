#pragma once
// A guide line: horizontal (its position in origin Y) or vertical (origin X).

#include "CPaint.h"

class CGuides : public CPaint {
public:
    void Serialize(CArch* archive, int version) override;
    int GetIDClass() const override { return kGuides; }
    // A guide is an aid to placing, never part of what is shown or
    // exported.
    bool GetVisibleMinMax(CDPoint*, CDPoint*) const override { return false; }
    bool GetClipMinMaxForExport(CDPoint&, CDPoint&, bool&) const override { return false; }
    int MyConnectDotInGroup(CDPoint&, CPaint**, bool) override { return -1; }
    int GetConnectDotForBranch() override { return -1; }

    bool m_bHorizontal = false;
};
