#pragma once
// The drawing of a relation between two topics: a cubic curve from the
// source topic drawing to the destination, with an arrowhead of the style's
// kind at each end and, while selected, four handles (the two control
// points and the two ends). Its geometry is the same four values a relation
// position of the kernel stores: the two ends and the two control vectors.
// Ends sit 10 units outside the topics' bounding rectangles, where the
// control vector laid from the topic's centre leaves the rectangle.

#include <memory>
#include <tuple>

#include "GY_COLOR.h"
#include "IQKDPath.h"
#include "QKDDrawKernelEvent.h"
#include "QKDActiveZone.h"
#include "QKDConnector.h"

class IKQRelationManager;

class CKQRelationDrawingProp : public TQKDPropT<CKQRelationDrawingProp, CQKDConnectorProp> {
public:
    // The ends last set outside a live drag.
    CQKDDrawingRef m_pRealDestination;
    CQKDDrawingRef m_pRealSource;
    TQKPoint<double> m_ptBegin{0.0, 0.0};
    TQKPoint<double> m_ptEnd{0.0, 0.0};
    TQKPoint<double> m_ptRealEnd{0.0, 0.0};
    TQKPoint<double> m_ptRealBegin{0.0, 0.0};
    TQKPoint<double> m_ptEndArrow{0.0, 0.0};
    TQKPoint<double> m_ptBeginArrow{0.0, 0.0};
    TQKPoint<double> m_ptSourceCentre{0.0, 0.0};
    TQKPoint<double> m_ptDestCentre{0.0, 0.0};
    TQKPoint<double> m_ptBeginVector{0.0, 0.0};
    TQKPoint<double> m_ptEndVector{0.0, 0.0};
    TQKRect<double> m_rcReserved{0.0, 0.0, 0.0, 0.0};
    CQKDActiveZoneRef m_azOne;
    CQKDActiveZoneRef m_azTwo;
    CQKDActiveZoneRef m_azBegin;
    CQKDActiveZoneRef m_azEnd;
    GY_COLOR m_clrReserved;
    QKLong m_eSrcOrientH = 1;
    QKLong m_eSrcOrientV = 2;
    QKLong m_eDstOrientH = 1;
    QKLong m_eDstOrientV = 2;

    auto Own() const
    {
        return std::tie(m_pRealDestination, m_pRealSource, m_ptBegin, m_ptEnd, m_ptRealEnd, m_ptRealBegin,
                        m_ptEndArrow, m_ptBeginArrow, m_ptSourceCentre, m_ptDestCentre, m_ptBeginVector,
                        m_ptEndVector, m_rcReserved, m_azOne, m_azTwo, m_azBegin, m_azEnd, m_clrReserved,
                        m_eSrcOrientH, m_eSrcOrientV, m_eDstOrientH, m_eDstOrientV);
    }
};

class CKQRelationDrawing : public CQKDConnector {
    QK_DECLARE_RTTI(CKQRelationDrawing);

public:
    // The handles' cursor, "reln", and their size.
    static constexpr QKULong kHandleCursor = 0x72656C6E;
    static constexpr double kHandleSize = 10.0;
    // How far ends lie outside a topic's rectangle, and how much wider than
    // the line the hit stroke is.
    static constexpr double kEndGap = 10.0;
    static constexpr double kHitWidening = 15.0;
    // Handles of the zone list, in the order they are made.
    enum EHandle { kHandleOne = 0, kHandleTwo, kHandleBegin, kHandleEnd, kHandleCount };

    explicit CKQRelationDrawing(Context* context) : CQKDConnector(context) {}
    ~CKQRelationDrawing() override;
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CKQRelationDrawing(context); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQRelationDrawingProp; }
    void Init() override;
    using CQKDConnector::Serialize;
    void Serialize(CQKArch* archive) override;
    void RestoreSerializedData(CQKDStateManager* stateManager) override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    using CQKDActiveZone::assign;
    CQKDDrawing& assign(CQKDDrawing const& other) override;
    virtual void assign(CKQRelationDrawing const& other);

    // --- Ends ----------------------------------------------------------------
    void Connect(CQKDDrawing* source, CQKDDrawing* destination) override;
    void SetSource(CQKDDrawing* drawing) override;
    void SetDestination(CQKDDrawing* drawing) override;
    CQKDDrawing* GetRealSource() const { return Rel().m_pRealSource.Get(); }
    CQKDDrawing* GetRealDestination() const { return Rel().m_pRealDestination.Get(); }
    void SetSourceOrientation(QKLong horizontal, QKLong vertical);
    void SetDestinationOrientation(QKLong horizontal, QKLong vertical);
    void GetSourceOrientation(QKLong& horizontal, QKLong& vertical) const;
    void GetDestinationOrientation(QKLong& horizontal, QKLong& vertical) const;
    void SetRelationManager(IKQRelationManager* manager) { m_pRelationManager = manager; }
    IKQRelationManager* GetRelationManager() const { return m_pRelationManager; }
    void SetNewConnect(bool on) { m_bNewConnect = on; }
    bool GetNewConnect() const { return m_bNewConnect; }
    void MoveActivePoint(TQKPoint<double> const& /*point*/) { m_bNewConnect = false; }

    // --- Geometry ----------------------------------------------------------------
    void UpdateAll();
    void iShow() override;
    void RecalcBeginPoint();
    void RecalcEndPoint();
    void RecalcConnectionPoints(bool fresh);
    // Where a curve leaving the drawing's centre at the angle ends, 10
    // outside its bounding rectangle; the arrow tip on the rectangle goes
    // to arrowPoint. (0, 0) and arrowPoint untouched without a drawing.
    TQKPoint<double> FindBoundPoint(CQKDDrawing const* drawing, double angle, TQKPoint<double>* arrowPoint) const;
    void RecalcBound();
    IQKDPath* GetPathObject();
    void ResetPath() { m_pPath.reset(); }
    bool IsBoundValid() const { return m_bBoundValid; }
    // The direction of a page vector, counter-clockwise as seen on screen.
    static double GetAngle(TQKPoint<double> const& vector);
    static TQKPoint<double> GetPointOnRect(TQKRect<double> const& rect, TQKPoint<double> const& point);

    TQKPoint<double> GetBeginPoint() const { return Rel().m_ptBegin; }
    TQKPoint<double> GetEndPoint() const { return Rel().m_ptEnd; }
    TQKPoint<double> GetRealBeginPoint() const { return Rel().m_ptRealBegin; }
    TQKPoint<double> GetRealEndPoint() const { return Rel().m_ptRealEnd; }
    TQKPoint<double> GetBeginVectorPoint() const { return Rel().m_ptBeginVector; }
    TQKPoint<double> GetEndVectorPoint() const { return Rel().m_ptEndVector; }
    TQKPoint<double> GetBeginArrowPoint() const { return Rel().m_ptBeginArrow; }
    TQKPoint<double> GetEndArrowPoint() const { return Rel().m_ptEndArrow; }
    TQKPoint<double> GetSourceCentre() const { return Rel().m_ptSourceCentre; }
    TQKPoint<double> GetDestCentre() const { return Rel().m_ptDestCentre; }
    void SetBeginPoint(TQKPoint<double> const& point);
    void SetEndPoint(TQKPoint<double> const& point);
    void SetBeginVectorPoint(TQKPoint<double> const& vector);
    void SetEndVectorPoint(TQKPoint<double> const& vector);
    void SetBeginArrowPoint(TQKPoint<double> const& point);
    void SetEndArrowPoint(TQKPoint<double> const& point);
    // The handle of the zone list, null when it is missing.
    CQKDActiveZone* GetHandle(EHandle handle) const;

    // --- Handles ------------------------------------------------------------------------
    // A handle of a relation moved by a drag step; a preview (the live copy)
    // raises no event, the applied step reports what changed.
    static void OffsetHandle(CQKDActiveZone& handle, TQKPoint<double> const& offset);
    void OffsetControlHandle(bool begin, TQKPoint<double> const& offset);
    void OffsetEndHandle(bool begin, TQKPoint<double> const& offset);
    void DoChangeOriginAZBegin(CQKDActiveZone* zone, TQKPoint<double> const& offset);
    void DoChangeOriginAZEnd(CQKDActiveZone* zone, TQKPoint<double> const& offset);
    // Takes the orientation pair of the topic's last relation, from the end
    // of that relation at which the topic sits.
    void CopyOrientFromLastRelationOfTopic(IQKDDrawing* topic, bool source);
    void UpdateDrawingLinksAfterReconnection(CQKDDrawing* oldTopic, CQKDDrawing* newTopic, bool source);
    void NotifyForUpdatePos();
    // Asks the page for a new relation between two drawings, in this
    // relation's style.
    void AddRelationEvent(IQKDDrawing* source, IQKDDrawing* destination, bool flag);
    void DoDelete() override;
    // The topic under a dragged end, while the drag lasts.
    CQKDDrawing* GetDropTarget() const;

    // --- Hits and painting ------------------------------------------------------------
    CQKDActiveZone* MouseOn(TQKPoint<double> const& point) override;
    CQKDActiveZoneRefs MouseOn(TQKRect<double> const& rect) override;
    CQKDActiveZone* PreMouseOn(TQKPoint<double> const& point) override;
    bool IsPointInBound(TQKPoint<double> const& /*point*/) const override { return false; }
    // The live copy of a dragged relation is never selected itself, yet
    // shows the handles the drag moves.
    bool HasPreStage() const override
    {
        return CQKDConnector::HasPreStage() && (IsSelected() || IsInWYSIWYGMode());
    }
    bool GetHitReach(TQKRect<double>& reach) const override;
    void DrawSelf(IGYGraphics* graphics) override;
    void PreDrawSelf(IGYGraphics* graphics) override;
    void AdjustInvalidateRect(TQKRect<double>& rect) override;

    CKQRelationDrawingProp const& Rel() const { return Read<CKQRelationDrawingProp>(); }

private:
    template <class Edit>
    void Change(Edit&& change)
    {
        if (auto* data = Write<CKQRelationDrawingProp>())
            change(*data);
    }
    static CQKDActiveZoneRef CKQRelationDrawingProp::* HandleField(EHandle handle);
    double StyleNumber(int id, double fallback) const;
    double HitStrokeWidth() const;
    bool IsObjectManagerReading() const;
    CQKDDrawing* DrawingByID(QKLong id) const;
    void SetDropTarget(CQKDDrawing* drawing);
    void ClearMark(CQKDDrawing* topic);
    void ChangeEndByDrag(bool begin, TQKPoint<double> const& offset);
    void QueueEvent(CQKDDrawKernelEvent* event);

    bool m_bNewConnect = false;
    IKQRelationManager* m_pRelationManager = nullptr;
    std::unique_ptr<IQKDPath> m_pPath;
    bool m_bBoundValid = false;
    // By object ID, so that a topic freed under a drag is never touched.
    QKLong m_dropTargetID = -1;
};
