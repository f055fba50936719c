#pragma once
// A bitmap paint: the picture's bytes as the file gives them and its size.

#include "CPaint.h"
#include "CQKHandle.h"
#include "CSize.h"

class CBmp : public CPaint {
public:
    CBmp() { m_line.linePattern = 0; }

    void Serialize(CArch* archive, int version) override;
    int GetIDClass() const override { return kBmp; }

    CQKHandle m_hBitmap;
    CSize m_Size;
};
