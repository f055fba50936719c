/*
 * Ties a recorded picture to a drawing on the page: it builds paths and bounds from the records,
 * sizes the drawing by them, and paints and hit-tests the result. The size is held in three
 * places, the drawing's zone, the picture and the undoable property, and most of the code keeps
 * these in step. A resize writes the property and then scales the records to it; undo and redo
 * restore the property and run the same scaling. Recording and copying go the other way, from new
 * bounds to a new size, without scaling. The drawing also serves as the style source for objects
 * that lack attributes.
 */
#include "QKDVectorDrawing.h"

#include "CQKObjectManagerT.h"
#include "IGYGraphics.h"
#include "QKDDrawManager.h"
#include "QKDStyleAttribVariant.h"
#include "QKDVectorPainter.h"
#include "QKDVectorStyleDefaults.h"

QK_IMPLEMENT_RTTI(CQKDVectorDrawing, CQKDDrawing)

namespace {

// The scale factor from one extent to another; 1.0 from or to nothing, so
// records never collapse into a point they cannot come back from (the
// state before a recording asks for no size, and the records stay).
double VectorScaleFactor(double from, double to)
{
    // From 200 to 100 gives 0.5; from 0 to 100, or from 200 to 0, gives 1.0.
    return from > 0 && to > 0 ? to / from : 1.0;
}

}  // namespace

CQKDVectorDrawing::CQKDVectorDrawing(Context* context) : CQKDVectorFormat(1.0, true), CQKDDrawing(context) {}

// --- Object ---------------------------------------------------------------------

void CQKDVectorDrawing::Init()
{
    CQKDDrawing::Init();
    // A store that is already set is kept here, whereas RestoreSerializedData takes the manager's
    // in any case.
    if (CQKDDrawManager* manager = GetDrawManager(); manager != nullptr && getRasterImagesManager() == nullptr)
        setRasterImagesManager(manager->GetRasterImagesManager());
    auto* objects = GetObjectManager();
    // Without an object manager the drawing counts as not loading and gets its handles.
    if (objects == nullptr || !objects->IsLoading())
        EnableResizing(kResizeAll);
}

void CQKDVectorDrawing::Serialize(CQKArch* archive)
{
    CQKDDrawing::Serialize(archive);
    // After an error the archive position cannot be relied on, so the picture is not attempted.
    if (archive == nullptr || archive->HasError())
        return;
    // The records just read already have the picture's size. Recording it as the target keeps
    // FollowPictureSize from scaling them again.
    if (CQKDVectorFormat::Serialize(*archive) && !archive->IsStoring())
        SetPictureSizeProp(getSize());
}

void CQKDVectorDrawing::RestoreSerializedData(CQKDStateManager* stateManager)
{
    CQKDDrawing::RestoreSerializedData(stateManager);
    if (CQKDDrawManager* manager = GetDrawManager())
        setRasterImagesManager(manager->GetRasterImagesManager());
    MakePaths();
    CountLogicBounds();
}

void CQKDVectorDrawing::OnUndoRedo(EQKUndoObjectEventType type)
{
    CQKDDrawing::OnUndoRedo(type);
    // A deleted drawing is left as it is.
    if (!IsDelete())
        FollowPictureSize();
}

void CQKDVectorDrawing::SetPictureSizeProp(TQKSize<double> const& size)
{
    if (auto* data = Write<CQKDVectorDrawingProp>())
        data->m_pictureSize = size;
}

void CQKDVectorDrawing::FollowPictureSize()
{
    // The property says what size the records should have, getSize what they were last brought to.
    // Held 200 by 100 and target 100 by 100 scale by 0.5 and 1.0. Undoing to a state with size 0
    // by 0 sets that size but scales by 1.0, and redo from there does the same, so the records
    // come back unchanged.
    TQKSize<double> const target = Read<CQKDVectorDrawingProp>().m_pictureSize;
    TQKSize<double> const held = getSize();
    if (target == held)
        return;
    setSize(target.Width(), target.Height());
    Scale(VectorScaleFactor(held.Width(), target.Width()), VectorScaleFactor(held.Height(), target.Height()));
    MakePaths();
}

CQKDDrawing& CQKDVectorDrawing::assign(CQKDDrawing const& other)
{
    auto const* picture = dynamic_cast<CQKDVectorDrawing const*>(&other);
    // Self-assignment must not reach Clear below, which would empty the source; a drawing of
    // another kind has no picture to copy.
    if (&other == this || picture == nullptr)
        return CQKDDrawing::assign(other);
    CQKDDrawing::assign(other);
    // The store is set before the records are copied, since rasters may name their bitmaps by an
    // ID in it.
    setRasterImagesManager(picture->getRasterImagesManager());
    // A copy replaces the picture; appending would draw both.
    Clear();
    CopyData(picture);
    return *this;
}

// --- Picture ----------------------------------------------------------------------

void CQKDVectorDrawing::BeginManagerUpdate()
{
    // The flag allows one open update per drawing, so a repeated call does not begin a second one.
    // It keeps no depth: the first EndManagerUpdate closes the update.
    if (CQKDDrawManager* manager = GetDrawManager(); manager != nullptr && !m_inManagerUpdate) {
        manager->BeginUpdate();
        m_inManagerUpdate = true;
    }
}

void CQKDVectorDrawing::EndManagerUpdate()
{
    if (CQKDDrawManager* manager = GetDrawManager(); manager != nullptr && m_inManagerUpdate) {
        // Cleared before the call, so that a call coming back in from EndUpdate does not end the
        // update twice.
        m_inManagerUpdate = false;
        manager->EndUpdate();
    }
}

void CQKDVectorDrawing::StartRecording()
{
    CQKDVectorFormat::StartRecording();
    BeginManagerUpdate();
}

void CQKDVectorDrawing::EndRecording()
{
    // Recording is finished first, as the paths, the bounds and the size are each made from the
    // step before.
    CQKDVectorFormat::EndRecording();
    MakePaths();
    CountLogicBounds();
    TQKRect<double> const& bounds = getBounds();
    // Bounds of (10,10)-(110,60) give 110 by 60 here, but 100 by 50 in CopyData.
    SetSizeOnly(TQKSize<double>(bounds.right, bounds.bottom));
    EndManagerUpdate();
}

void CQKDVectorDrawing::CopyData(CQKDVectorFormat const* source)
{
    BeginManagerUpdate();
    CQKDVectorFormat::CopyData(source);
    MakePaths();
    CountLogicBounds();
    TQKRect<double> const& bounds = getBounds();
    SetSizeOnly(TQKSize<double>(bounds.Width(), bounds.Height()));
    EndManagerUpdate();
}

void CQKDVectorDrawing::MakePaths()
{
    // The drawing is passed twice, as the picture and as the source of style defaults.
    m_paths.Build(*this, *this);
}

void CQKDVectorDrawing::CountLogicBounds()
{
    if (!m_paths.IsBuilt())
        MakePaths();
    setBounds(m_paths.GetLogicBounds());
}

void CQKDVectorDrawing::SetSizeOnly(TQKSize<double> const& size)
{
    // The qualified call avoids this class's SetSize, which would scale records that already have
    // the right size. The size is then read back, so that the picture and the property get what
    // the zone really holds.
    CQKDActiveZone::SetSize(size);
    TQKSize<double> const held = GetSize();
    setSize(held.Width(), held.Height());
    SetPictureSizeProp(held);
}

// --- Geometry ---------------------------------------------------------------------

void CQKDVectorDrawing::SetSize(TQKSize<double> const& size)
{
    // The size is compared before and after because the base decides what is accepted; an
    // unchanged size leaves the records and the undo property alone.
    TQKSize<double> const before = GetSize();
    CQKDDrawing::SetSize(size);
    TQKSize<double> const after = GetSize();
    if (after == before)
        return;
    // The property must be written first, as FollowPictureSize reads its target from there. Going
    // from 200 by 100 to 300 by 50 scales the records by 1.5 and 0.5.
    SetPictureSizeProp(after);
    FollowPictureSize();
}

// --- Painting and hit tests ---------------------------------------------------------

void CQKDVectorDrawing::DrawSelf(IGYGraphics* graphics)
{
    if (graphics == nullptr)
        return;
    if (CQKDVectorFormat::GetRecordCount() > 0)
        CQKDVectorPainter(*this, *this).Draw(*graphics);
    CQKDDrawManager* manager = GetDrawManager();
    bool const offscreen = manager != nullptr && manager->IsOffscreenRendering();
    // The selection frame is for the screen only and stays out of printed and offscreen output.
    if (IsSelected() && !graphics->IsPrinting() && !offscreen) {
        TQKSize<double> const size = GetSize();
        graphics->BeginPath();
        // The rectangle starts at the origin because drawing is done in the drawing's own
        // coordinates.
        graphics->AddRectangle(0, 0, size.Width(), size.Height());
        graphics->EndPath(false);
        CGYPen frame;
        GY_COLOR green;
        green = 0xFF00u;
        frame.SetColor(green);
        GY_ARGB translucent;
        translucent.alpha = 0x30;
        translucent.green = 0x80;
        GY_COLOR tint;
        tint.SetColorARGB(translucent);
        CGYBrush shade(CGYBrush::kSolid, tint, tint);
        graphics->DrawFillPath(frame, shade);
    }
    // Outside the selection test, so it also runs for unselected drawings and in print.
    DrawAttachLine(graphics);
}

void CQKDVectorDrawing::AdjustInvalidateRect(TQKRect<double>& rect)
{
    // The wider margin still applies just after deselection, so that what the selection drew
    // around the drawing is repainted too.
    if (IsSelected() || IsAfterDesect() || IsInWYSIWYGMode())
        rect.InflateRect(1, 1, 5, 5);
    else
        rect.InflateRect(1, 1, 1, 1);
    AdjustInvalidateRectForAttached(rect);
}

CQKDActiveZone* CQKDVectorDrawing::MouseOn(TQKPoint<double> const& point)
{
    if (!IsVisible())
        return nullptr;
    // An unselected drawing must be hit itself. A selected one goes on after a miss, because its
    // handles can reach past its edge.
    if (CQKDActiveZone::MouseOn(point) == nullptr && !IsSelected())
        return nullptr;
    TQKRect<double> reach = GetBoundRect();
    reach.InflateRect(0, 0, 6, 6);
    if (!reach.IsPointInRect(point))
        return nullptr;
    CQKDActiveZone* found = CQKDDrawing::MouseOn(point);
    // Only a selected drawing gives out the zone found inside it, such as a handle. Otherwise the
    // drawing itself is returned, also for a selected one where no inner zone was found within
    // reach.
    return found != nullptr && IsSelected() ? found : this;
}

CQKDActiveZoneRefs CQKDVectorDrawing::MouseOn(TQKRect<double> const& rect)
{
    CQKDActiveZoneRefs hits;
    // Touching the rectangle is enough; the drawing need not lie inside it.
    if (IsVisible() && GetBoundRect().IsIntersectedWithRect(rect))
        hits.emplace_back(this);
    return hits;
}

// --- Style defaults -------------------------------------------------------------------

TQKRect<double> CQKDVectorDrawing::StyleBox() const
{
    // The box is in the drawing's own coordinates, from the origin, as DrawSelf paints.
    return TQKRect<double>(TQKPoint<double>(0, 0), GetSize());
}

CGYPen CQKDVectorDrawing::getPen() const
{
    CQKDStyle* style = GetStyle(false);
    if (style == nullptr)
        return CQKDVectorStyleDefaults().getPen();
    // Selection swaps the line colour only; pattern and width stay the same.
    return style->MakePenByStyle(IsSelected() ? kQKDAttrSecondLineColor : kQKDAttrLineColor, kQKDAttrLinePattern,
                                 kQKDAttrLineWidth, false);
}

CGYBrush CQKDVectorDrawing::getBrush() const
{
    CQKDStyle* style = GetStyle(false);
    if (style == nullptr)
        return CQKDVectorStyleDefaults().getBrush();
    // A named copy is needed because the style takes the box by address.
    TQKRect<double> box = StyleBox();
    return style->MakeBrushByStyle(kQKDAttrFillForeColor, kQKDAttrFillBackColor, kQKDAttrFillPattern,
                                   IsInWYSIWYGMode(), &box);
}

CGYFont CQKDVectorDrawing::getFont() const
{
    CQKDStyle* style = GetStyle(false);
    if (style == nullptr)
        return CQKDVectorStyleDefaults().getFont();
    return style->MakeFontByStyle(kQKDAttrFontFace, kQKDAttrFontSize, kQKDAttrFontStyle, kQKDAttrFontFourth);
}

CGYBrush CQKDVectorDrawing::getFontColors() const
{
    CQKDStyle* style = GetStyle(false);
    if (style == nullptr)
        return CQKDVectorStyleDefaults().getFontColors();
    TQKRect<double> box = StyleBox();
    // The fill's foreground colour serves as the second colour behind the text, and the WYSIWYG
    // argument is fixed to false, unlike in getBrush.
    return style->MakeBrushByStyle(kQKDAttrTextColor, kQKDAttrFillForeColor, kQKDAttrFillPattern, false, &box);
}

CGYBrush CQKDVectorDrawing::getShadow(double& angle, double& distance) const
{
    CQKDStyle* style = GetStyle(false);
    if (style == nullptr)
        return CQKDVectorStyleDefaults().getShadow(angle, distance);
    // An attribute that is missing or not a variant reads as 0.0, so both output values are set in
    // any case.
    auto read = [style](EQKDStyleAttribID id) {
        auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(style->GetAttribIn(id, false, false));
        return attrib != nullptr ? attrib->GetValue().AsDouble() : 0.0;
    };
    angle = read(kQKDAttrShadowAngle);
    distance = read(kQKDAttrShadowSize);
    TQKRect<double> box = StyleBox();
    return style->MakeBrushByStyle(kQKDAttrShadowForeColor, kQKDAttrShadowBackColor, kQKDAttrShadowPattern,
                                   IsInWYSIWYGMode(), &box);
}
