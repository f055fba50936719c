#pragma once
// A drawing whose content is a recorded vector picture: the drawing is the
// picture. Pictures pasted or dropped onto a page become vector drawings
// holding one raster object; pictures of imported topics are copied into
// one. The drawing plays its records each time it is drawn, taking what an
// object lacks from its style; it sizes itself from the bounds of the
// paths it builds per pen width after recording or copying; it scales its
// records whenever its size changes, after undo and redo too (the records
// are outside the snapshot and follow the restored size); and it saves the
// picture after the drawing's own data.

#include "IQKDVectorStyle.h"
#include "QKDDrawing.h"
#include "QKDVectorFormat.h"
#include "QKDVectorPaths.h"

// The records are outside the snapshot; what the snapshot keeps is the
// size they are to be scaled to in each state, so that undo and redo bring
// them there (and leave them alone where a state had no picture yet).
class CQKDVectorDrawingProp : public TQKDPropT<CQKDVectorDrawingProp, CQKDDrawingProp> {
public:
    TQKSize<double> m_pictureSize{0.0, 0.0};

    auto Own() const { return std::tie(m_pictureSize); }
};

class CQKDVectorDrawing : public CQKDVectorFormat, public CQKDDrawing, public IQKDVectorStyle {
    QK_DECLARE_RTTI(CQKDVectorDrawing);

public:
    explicit CQKDVectorDrawing(Context* context);
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDVectorDrawing(context); }

    // --- Object -------------------------------------------------------------
    // Every side's handles, unless the store is being read.
    void Init() override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDVectorDrawingProp; }
    // The drawing's archive form, then the picture's.
    using CQKDDrawing::Serialize;
    void Serialize(CQKArch* archive) override;
    // Takes the draw manager's raster store and builds paths and bounds.
    void RestoreSerializedData(CQKDStateManager* stateManager) override;
    // Brings the records in line with the restored size.
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    // The drawing, then a copy of the other's picture in place of its own.
    using CQKDDrawing::assign;
    CQKDDrawing& assign(CQKDDrawing const& other) override;

    // --- Picture ------------------------------------------------------------
    // Recording and copying inside one update of the draw manager; both
    // end with the paths, the bounds and the size made from them: from the
    // origin to the far corner of the bounds after recording, the bounds'
    // own width and height after copying.
    void StartRecording();
    void EndRecording();
    void CopyData(CQKDVectorFormat const* source);
    TQKRect<double> const& GetLogicBounds() const { return getBounds(); }
    CQKDVectorPaths const& GetPaths() const { return m_paths; }

    // --- Geometry -----------------------------------------------------------
    // Scales the records by the change (by 1.0 from a zero size).
    void SetSize(TQKSize<double> const& size) override;

    // --- Painting and hit tests -----------------------------------------------
    void DrawSelf(IGYGraphics* graphics) override;
    void AdjustInvalidateRect(TQKRect<double>& rect) override;
    CQKDActiveZone* MouseOn(TQKPoint<double> const& point) override;
    CQKDActiveZoneRefs MouseOn(TQKRect<double> const& rect) override;

    // --- Style defaults (IQKDVectorStyle) ---------------------------------------
    CGYPen getPen() const override;
    CGYBrush getBrush() const override;
    CGYFont getFont() const override;
    CGYBrush getFontColors() const override;
    CGYBrush getShadow(double& angle, double& distance) const override;

private:
    void MakePaths();
    void CountLogicBounds();
    void BeginManagerUpdate();
    void EndManagerUpdate();
    // The zone's own size, without the drawing's resize behaviour or the
    // scaling of records; the records are taken to be at that size.
    void SetSizeOnly(TQKSize<double> const& size);
    // Records the size the records are to have in this state.
    void SetPictureSizeProp(TQKSize<double> const& size);
    // Scales the records from the size they have to the one the state
    // asks for, and builds the paths again.
    void FollowPictureSize();
    TQKRect<double> StyleBox() const;

    CQKDVectorPaths m_paths;
    bool m_inManagerUpdate = false;
};
