#pragma once
// The data of the Format Topic dialog (dialog 0): the geometry of the
// selected topics. Lengths are millimetres; the controller converts them
// to drawing units. Field ID 5 is not used; `UseLeftMargin` (ID 0) is the
// window's own and changes nothing in the map.

#include "CQKDlgData.h"

// Inner margins of a topic, in millimetres.
struct SKQTopicMargins {
    double left = 5.0;
    double top = 5.0;
    double right = 5.0;
    double bottom = 5.0;

    bool operator==(SKQTopicMargins const&) const = default;
    bool AllEqual() const { return left == top && top == right && right == bottom; }
};

class CKQFormatTopicDlgData : public CQKDlgData {
public:
    enum EField {
        kUseLeftMargin = 0,
        kImageAlignment = 1,
        kTextnImageAlignment = 2,
        kLineStyle = 3,
        kLineAnchor = 4,
        kFromParent = 6,
        kBetween = 7,
        kMargins = 8,
        kShape = 9,
        kImageID = 10,
        kPadding = 11,
        kWidth = 12,
    };
    // The shape a callout holds for "Automatic", and the picture shapes.
    static constexpr int kAutomaticShape = -1;
    static constexpr int kTopicCustomImage = 8;
    static constexpr int kCalloutOvalBalloon = 13;
    static constexpr int kCalloutCustomImage = 17;

    CKQFormatTopicDlgData()
    {
        m_FromParent.Init(5.0);
        m_Between.Init(8.0);
        m_Margins.Init(SKQTopicMargins{});
        m_UseLeftMargin.Init(true);
        m_ImageID.Init(-1);
        m_Padding.Init(1.0);
        m_Width.Init(60.0);
    }

    void SetImageAlignment(int value, EValueState state) { m_ImageAlignment.Set(value, state); }
    void SetTextnImageAlignment(int value, EValueState state) { m_TextnImageAlignment.Set(value, state); }
    void SetLineStyle(int value, EValueState state) { m_LineStyle.Set(value, state); }
    void SetLineAnchor(int value, EValueState state) { m_LineAnchor.Set(value, state); }
    void SetFromParent(double value, EValueState state) { m_FromParent.Set(value, state); }
    void SetBetween(double value, EValueState state) { m_Between.Set(value, state); }
    void SetMargins(SKQTopicMargins const& value, EValueState state) { m_Margins.Set(value, state); }
    void SetUseLeftMargin(bool value) { m_UseLeftMargin.Set(value, eValueStateKeep); }
    void SetShape(int value, EValueState state) { m_Shape.Set(value, state); }
    void SetImageID(int value, EValueState state) { m_ImageID.Set(value, state); }
    void SetPadding(double value, EValueState state) { m_Padding.Set(value, state); }
    void SetWidth(double value, EValueState state) { m_Width.Set(value, state); }

    // 0 left of the text, 1 right, 2 above, 3 below.
    CQKValueStateT<int, kImageAlignment> m_ImageAlignment;
    // 0 top, 1 middle, 2 bottom (picture beside); 3 left, 4 centre, 5 right
    // (picture above or below).
    CQKValueStateT<int, kTextnImageAlignment> m_TextnImageAlignment;
    // 0 no line, 1 straight, 2 arc, 3 curve, 4 elbow, 5 sheared elbow,
    // 6 rounded elbow, 7 angle.
    CQKValueStateT<int, kLineStyle> m_LineStyle;
    CQKValueStateT<int, kLineAnchor> m_LineAnchor;
    CQKValueStateT<double, kFromParent> m_FromParent;
    CQKValueStateT<double, kBetween> m_Between;
    CQKValueStateT<SKQTopicMargins, kMargins> m_Margins;
    CQKValueStateT<bool, kUseLeftMargin> m_UseLeftMargin;
    // -1 automatic, 0 to 8 the topic shapes, 9 to 17 the callout shapes.
    CQKValueStateT<int, kShape> m_Shape;
    // The shape's picture in the document's background pictures; -1 none.
    CQKValueStateT<int, kImageID> m_ImageID;
    CQKValueStateT<double, kPadding> m_Padding;
    CQKValueStateT<double, kWidth> m_Width;
};
