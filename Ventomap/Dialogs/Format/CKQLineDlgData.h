#pragma once
// The data of the Line & Fill palette (dialog 10): the line and the fill
// of the selected drawings. Colours are colour words, 0xAABBGGRR (red in
// the low byte, alpha in the top byte, 255 opaque).

#include "CQKDlgData.h"
#include "QKTypes.h"

class CKQLineDlgData : public CQKDlgData {
public:
    enum EField {
        kColor = 0,
        kLineStyle = 1,
        kLineWeight = 2,
        kFGColor = 3,
        kBGColor = 4,
        kPattern = 5,
        kArrowBegin = 6,
        kArrowEnd = 7,
        kTransparency = 8,
    };

    CKQLineDlgData()
    {
        m_Color.Init(0xFF000000u);
        m_FGColor.Init(0xFFFFFFFFu);
        m_BGColor.Init(0xFF000000u);
    }

    void SetColor(QKULong value, EValueState state) { m_Color.Set(value, state); }
    void SetLineStyle(int value, EValueState state) { m_LineStyle.Set(value, state); }
    void SetLineWeight(int value, EValueState state) { m_LineWeight.Set(value, state); }
    void SetFGColor(QKULong value, EValueState state) { m_FGColor.Set(value, state); }
    void SetBGColor(QKULong value, EValueState state) { m_BGColor.Set(value, state); }
    void SetPattern(int value, EValueState state) { m_Pattern.Set(value, state); }
    void SetArrowBegin(int value, EValueState state) { m_ArrowBegin.Set(value, state); }
    void SetArrowEnd(int value, EValueState state) { m_ArrowEnd.Set(value, state); }
    void SetTransparency(int value, EValueState state) { m_Transparency.Set(value, state); }

    // Percent transparency of an alpha and back, each truncated: alpha 128
    // is 49 % (100 - 50.2), which gives back alpha 130.
    static int TransparencyOfAlpha(int alpha) { return static_cast<int>(100.0 - alpha * 100.0 / 255.0); }
    static int AlphaOfTransparency(int transparency) { return (100 - transparency) * 255 / 100; }

    CQKValueStateT<QKULong, kColor> m_Color;
    // 0 no line, 1 solid, 2 to 16 the dash patterns.
    CQKValueStateT<int, kLineStyle> m_LineStyle;
    // The width is the index + 1 (1 to 8).
    CQKValueStateT<int, kLineWeight> m_LineWeight;
    CQKValueStateT<QKULong, kFGColor> m_FGColor;
    CQKValueStateT<QKULong, kBGColor> m_BGColor;
    // 0 no fill, 1 solid, 2 to 38 hatches, 39 to 42 gradients.
    CQKValueStateT<int, kPattern> m_Pattern;
    // 0 none, 1 arrow, 2 circle, 3 diamond, 4 open arrow, 5 pointy arrow.
    CQKValueStateT<int, kArrowBegin> m_ArrowBegin;
    CQKValueStateT<int, kArrowEnd> m_ArrowEnd;
    CQKValueStateT<int, kTransparency> m_Transparency;
};
