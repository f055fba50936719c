#pragma once
// The branch line from a parent topic to one of its subtopics: a connector
// whose source is the subtopic and whose destination is the parent. It
// keeps both end points in page and in its own coordinates (undoable) and
// draws one of eight line styles, chosen by the parent's attribute 286, in
// the subtopic's line colour and width. The mouse never finds it.

#include <tuple>

#include "GY_COLOR.h"
#include "KQMapStyleAttribs.h"
#include "QKDConnector.h"

class CGYPen;
class CKQTopicDrawing;

class CKQTopicTailProp : public TQKDPropT<CKQTopicTailProp, CQKDConnectorProp> {
public:
    TQKPoint<double> m_beginPoint{0.0, 0.0};
    TQKPoint<double> m_endPoint{0.0, 0.0};
    TQKPoint<double> m_pageBeginPoint{0.0, 0.0};
    TQKPoint<double> m_pageEndPoint{0.0, 0.0};
    QKLong m_connectionStyle = eConnectionStraight;
    GY_COLOR m_lineColour;

    auto Own() const
    {
        return std::tie(m_beginPoint, m_endPoint, m_pageBeginPoint, m_pageEndPoint, m_connectionStyle, m_lineColour);
    }
};

class CKQTopicTail : public CQKDConnector {
    QK_DECLARE_RTTI(CKQTopicTail);

public:
    static constexpr double kCornerDistance = 20.0;
    static constexpr double kRepaintMargin = 10.0;

    explicit CKQTopicTail(Context* context);
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CKQTopicTail(context); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQTopicTailProp; }
    using CQKDConnector::Serialize;
    void Serialize(CQKArch* archive) override;
    // Joins its topics again when it comes back after them (see the topic's).
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    bool IsPointInBound(TQKPoint<double> const& /*point*/) const override { return false; }
    CQKDActiveZone* MouseOn(TQKPoint<double> const& /*point*/) override { return nullptr; }
    bool GetHitReach(TQKRect<double>& reach) const override;
    void iShow() override;
    void DrawSelf(IGYGraphics* graphics) override;
    void SetSource(CQKDDrawing* drawing) override;
    void SetDestination(CQKDDrawing* drawing) override;
    virtual void InitConnector(CQKDDrawing* source, CQKDDrawing* destination, QKULong cursor);

    // Recalculates the line; with subBoundsOnly only the parent's extents.
    void UpdateAll(bool subBoundsOnly);
    void UpdateBegin();
    // The halves a parent runs for all its lines at once.
    void UpdateEnd();
    void UpdateBeginAndBound();
    bool RecalcBeginPoint();
    bool RecalcEndPoint();
    void RecalcBound();
    bool CalcViaPoints(TQKPoint<double>& via1, TQKPoint<double>& via2) const;
    // Marks the line changed in the current undo step.
    void TouchForUndo() { Write<CKQTopicTailProp>(); }

    CKQTopicTailProp const& TailProps() const { return Read<CKQTopicTailProp>(); }
    TQKPoint<double> GetBeginPoint() const { return TailProps().m_beginPoint; }
    TQKPoint<double> GetEndPoint() const { return TailProps().m_endPoint; }
    TQKPoint<double> GetPageBeginPoint() const { return TailProps().m_pageBeginPoint; }
    TQKPoint<double> GetPageEndPoint() const { return TailProps().m_pageEndPoint; }
    EConnectionStyle GetConnectionStyle() const { return static_cast<EConnectionStyle>(TailProps().m_connectionStyle); }
    bool IsDrawable() const { return m_drawable; }
    CKQTopicDrawing* GetSourceTopic() const;
    CKQTopicDrawing* GetDestinationTopic() const;
    // Whether the open branch-line batch already holds the line: the batch's
    // own mark, kept on the line so noting it is no look-up.
    bool IsInLineBatch() const { return m_inLineBatch; }
    void SetInLineBatch(bool noted) { m_inLineBatch = noted; }

    // A style attribute colour as the line is drawn: a plain 0xAABBGGRR
    // value takes its alpha from the top byte.
    static GY_COLOR LineColourOf(GY_COLOR const& colour);

    void DrawTailNoLine(IGYGraphics* graphics, CGYPen const& pen);
    void DrawTailStraight(IGYGraphics* graphics, CGYPen const& pen);
    void DrawTailArc(IGYGraphics* graphics, CGYPen const& pen);
    void DrawTailCurve(IGYGraphics* graphics, CGYPen const& pen);
    void DrawTailElbow(IGYGraphics* graphics, CGYPen const& pen);
    void DrawTailRoundedElbow(IGYGraphics* graphics, CGYPen const& pen);
    void DrawTailShearedElbow(IGYGraphics* graphics, CGYPen const& pen);
    void DrawTailAngle(IGYGraphics* graphics, CGYPen const& pen);

private:
    template <class Edit>
    void Change(Edit&& change)
    {
        if (auto* data = Write<CKQTopicTailProp>())
            change(*data);
    }
    void PlaceOnPage();

    bool m_drawable = false;
    bool m_inLineBatch = false;
};
