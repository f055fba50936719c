#pragma once
// The picture of a topic: a child drawing of its topic drawing that paints
// the picture of its ID from the draw manager's pictures, becomes the
// selected part of its topic with a click, resizes with its handles and
// reports a committed size to the topic and, as event 18, to the page's
// controller. A clone of it stands in for it while the user resizes.

#include <tuple>

#include "QKDDrawing.h"

class CKQTopicDrawing;
class CKQVozuDevDrawManager;

class CKQTopicImageDrawingProp : public TQKDPropT<CKQTopicImageDrawingProp, CQKDDrawingProp> {
public:
    // -1: none. The topic sets it before it is used.
    QKLong m_imageID = -1;

    auto Own() const { return std::tie(m_imageID); }
};

class CKQTopicImageDrawing : public CQKDDrawing {
    QK_DECLARE_RTTI(CKQTopicImageDrawing);

public:
    static constexpr double kInset = 2.0;
    static constexpr QKULong kFrameColour = 0xAAFFAA;

    explicit CKQTopicImageDrawing(Context* context) : CQKDDrawing(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CKQTopicImageDrawing(context); }

    void Init() override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQTopicImageDrawingProp; }
    using CQKDDrawing::Serialize;
    void Serialize(CQKArch* archive) override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    void SetOwner(CQKDObject* owner) override;
    void mClickMe(TQKPoint<double> const& point) override;
    CQKDDrawing* GetDrawing() const override;
    CQKDActiveZone* MouseOn(TQKPoint<double> const& point) override;
    using CQKDDrawing::MouseOn;
    CQKDDrawing* Clone() override;
    bool IsSelected() const override;
    void DrawSelf(IGYGraphics* graphics) override;
    void InvalidateSelf() override;
    void OnResizeLeft(double delta, bool proportional) override;
    void OnResizeRight(double delta, bool proportional) override;
    void OnResizeTop(double delta, bool proportional) override;
    void OnResizeBottom(double delta, bool proportional) override;
    using CQKDDrawing::assign;
    virtual CKQTopicImageDrawing& assign(CKQTopicImageDrawing const& other);
    void mSetSize(TQKPoint<double> const& size) override;
    virtual void mSetSize(TQKSize<double> const& size) { mSetSize(TQKPoint<double>(size.Width(), size.Height())); }
    void SetParentSize(TQKSize<double> const& size);

    void SetImageID(int id);
    int GetImageID() const { return static_cast<int>(Read<CKQTopicImageDrawingProp>().m_imageID); }
    CKQVozuDevDrawManager* GetVozuDevDrawManager() const;
    // The owner when it is a topic drawing.
    CKQTopicDrawing* GetTopic() const;
    TQKPoint<double> GetPlacementOffset() const { return m_placementOffset; }

private:
    // The movement a shrinking side may take: cut at the minimum size.
    static double UsableShrink(double delta, double length, double minimum);

    TQKPoint<double> m_placementOffset{0.0, 0.0};
};
