#pragma once
// The line and fill look of a shape drawing as plain numbers: what the
// next shape a drawing tool makes looks like, and what the line and fill
// palette hands to a shape. Colours are 0xAABBGGRR (red in the low byte,
// alpha in the top byte).

#include <cstdint>

class CQKDShapeFormatData {
public:
    void SetColor(unsigned long colour) { m_lineColor = static_cast<uint32_t>(colour); }
    void SetLineStyle(int style) { m_lineStyle = style; }
    void SetLineWeight(int weight) { m_lineWeight = weight; }
    void SetFGColor(unsigned long colour) { m_fgColor = static_cast<uint32_t>(colour); }
    void SetBGColor(unsigned long colour) { m_bgColor = static_cast<uint32_t>(colour); }
    void SetPattern(int pattern) { m_pattern = pattern; }
    void SetArrowBegin(int kind) { m_arrowBegin = kind; }
    void SetArrowEnd(int kind) { m_arrowEnd = kind; }

    uint32_t m_lineColor = 0;
    int32_t m_lineStyle = 0;
    int32_t m_lineWeight = 0;
    uint32_t m_fgColor = 0;
    uint32_t m_bgColor = 0;
    int32_t m_pattern = 0;
    int32_t m_arrowBegin = 0;
    int32_t m_arrowEnd = 0;
};
