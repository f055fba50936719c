#pragma once
// The picture of an embedded document, kept as opaque bytes.

#include "CPaint.h"
#include "CQKHandle.h"

class COlePaint : public CPaint {
public:
    COlePaint() { m_events.dblClickAction = 6; }

    void Serialize(CArch* archive, int version) override;
    int GetIDClass() const override { return kOle; }
    void DefaultDblClick() override { m_events.dblClickAction = 6; }

    CQKHandle m_hData;
};
