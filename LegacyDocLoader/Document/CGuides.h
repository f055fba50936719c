#pragma once
// A guide line: horizontal (its position in origin Y) or vertical (origin X).

#include "CPaint.h"

class CGuides : public CPaint {
public:
    void Serialize(CArch* archive, int version) override;
    int GetIDClass() const override { return kGuides; }

    bool m_bHorizontal = false;
};
