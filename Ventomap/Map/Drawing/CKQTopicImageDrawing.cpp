/*
 * Paints, hit-tests, resizes, copies and stores the picture inside a topic. The picture holds an
 * ID and a size, while selection belongs to the topic that owns it. The resize handlers end in
 * mSetSize, which sets the size here and then has SetParentSize pass it to the topic and queue an
 * event. In WYSIWYG mode that report is left out, so a copy can change size without touching the
 * topic. Clone notes the topic's origin and SetOwner adds it when a WYSIWYG manager takes the
 * copy, so Clone has to come first.
 */
#include "CKQTopicImageDrawing.h"

#include "CGYPen.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKObjectManagerT.h"
#include "IGYGraphics.h"
#include "QKDInnerMessage.h"
#include "QKDWYSIWYGManager.h"
#include "QKUsualCast.h"

QK_IMPLEMENT_RTTI(CKQTopicImageDrawing, CQKDDrawing)

void CKQTopicImageDrawing::Init()
{
    CQKDDrawing::Init();
    auto* objects = GetObjectManager();
    // During loading neither the empty size nor the resize handles are set here.
    if (objects != nullptr && objects->IsLoading())
        return;
    // A topic's picture starts empty (its topic sets it so at once): its
    // handles are placed for that size as they are made, not for the size
    // every zone starts with and then again for the empty picture.
    SetSizeProp(TQKSize<double>(0.0, 0.0));
    EnableResizing(kResizeAll);
}

CKQTopicDrawing* CKQTopicImageDrawing::GetTopic() const
{
    // The cast answers whether the owner is a topic's drawing, without the
    // class walk for the topic drawing that nearly always owns the picture.
    return QKUsualCast<CKQTopicDrawing, CKQTopicDrawing>(GetOwner());
}

// Accepts an owner of any drawing class, where GetTopic wants a topic drawing. The result is null
// without an owner or with one that is no drawing.
CQKDDrawing* CKQTopicImageDrawing::GetDrawing() const
{
    CQKDObject* owner = GetOwner();
    return owner != nullptr && owner->IsKindOf(&class_CQKDDrawing) ? dynamic_cast<CQKDDrawing*>(owner) : nullptr;
}

CKQVozuDevDrawManager* CKQTopicImageDrawing::GetVozuDevDrawManager() const
{
    return QKUsualCast<CKQVozuDevDrawManager, CKQVozuDevDrawManager>(GetDrawManager());
}

void CKQTopicImageDrawing::SetImageID(int id)
{
    // Without writable data the old ID stays.
    if (auto* data = Write<CKQTopicImageDrawingProp>())
        data->m_imageID = id;
}

bool CKQTopicImageDrawing::IsSelected() const
{
    CKQTopicDrawing* topic = GetTopic();
    return topic != nullptr && topic->IsSelected();
}

// --- Painting ------------------------------------------------------------------------------

void CKQTopicImageDrawing::DrawSelf(IGYGraphics* graphics)
{
    CKQTopicDrawing* topic = GetTopic();
    // A WYSIWYG copy is not owned by a topic and must still paint, so the topic is required only
    // outside that mode.
    if (graphics == nullptr || (topic == nullptr && !IsInWYSIWYGMode()))
        return;
    TQKSize<double> const size = GetSize();
    double const w = size.Width();
    double const h = size.Height();
    CKQVozuDevDrawManager* manager = GetVozuDevDrawManager();
    int const id = GetImageID();
    // An ID of -1 skips the lookup. The picture keeps 2 units free on each side: a size of 100 by
    // 60 paints 96 by 56 at (2, 2).
    if (GYBMContext* picture = id != -1 && manager != nullptr ? manager->GetEmbImageByID(id) : nullptr)
        graphics->StretchImage(kInset, kInset, w - 2.0 * kInset, h - 2.0 * kInset, picture, nullptr, 1.0f);
    // The device in hand decides: a page shown in a window prints without
    // the frame too.
    bool const onPaper = graphics->IsPrinting() || (manager != nullptr && manager->IsPrinting());
    // The frame needs both the topic and the manager, and it stays off the copy, off a topic that
    // is itself a WYSIWYG copy, and off paper.
    bool const framed = !IsInWYSIWYGMode() && topic != nullptr && manager != nullptr && !onPaper &&
                        topic->GetImageSelected() && !topic->IsInWYSIWYGMode();
    if (!framed)
        return;
    GY_COLOR frame;
    frame = kFrameColour;
    graphics->BeginPath();
    graphics->AddRectangle(TQKPoint<double>(0.0, 0.0), TQKPoint<double>(w, h));
    graphics->EndPath(true);
    graphics->DrawPath(CGYPen(frame, 1.0, lpSolid));
}

void CKQTopicImageDrawing::InvalidateSelf()
{
    CQKDDrawing::InvalidateSelf();
    CKQTopicDrawing* topic = GetTopic();
    // 0 is a picture like any other.
    if (GetImageID() >= 0 && topic != nullptr)
        topic->RecalcImageSelected();
}

// --- Selecting the picture -----------------------------------------------------------------

CQKDActiveZone* CKQTopicImageDrawing::MouseOn(TQKPoint<double> const& point)
{
    CKQTopicDrawing* topic = GetTopic();
    if (topic == nullptr || !topic->IsSelected())
        return nullptr;
    TQKRect<double> const bound = GetBoundRect();
    // Written as a negated test so that a bound with NaN in it is turned away as well as an empty
    // one.
    if (!(bound.right > bound.left && bound.bottom > bound.top))
        return nullptr;
    if (topic->GetImageSelected())
        return CQKDDrawing::MouseOn(point);
    // Until the picture is selected, the zone's own hit test is called directly, passing over the
    // one in CQKDDrawing.
    return CQKDActiveZone::MouseOn(point);
}

void CKQTopicImageDrawing::mClickMe(TQKPoint<double> const& /*point*/)
{
    CKQTopicDrawing* topic = GetTopic();
    // A click on a picture already selected changes nothing and causes no repaint.
    if (topic == nullptr || !topic->IsSelected() || topic->GetImageSelected())
        return;
    topic->SetImageSelected(true);
    topic->Invalidate();
}

// --- Resizing --------------------------------------------------------------------------------

double CKQTopicImageDrawing::UsableShrink(double delta, double length, double minimum)
{
    if (length - delta >= minimum)
        return delta;
    double const room = length - minimum;
    return room > 0.0 ? room : 0.0;
}

void CKQTopicImageDrawing::OnResizeRight(double delta, bool proportional)
{
    if (delta == 0.0)
        return;
    TQKSize<double> const size = GetSize();
    // A zero width gives no ratio to keep, so it takes the plain path below instead of dividing by
    // zero.
    if (proportional && size.Width() > 0.0) {
        // At 100 by 50 a delta of 20 gives d = 10: top and bottom each move out by 5, then the
        // width grows, ending at 120 by 60. The inner calls pass false, which ends the recursion,
        // and each reads the size afresh, so the new height is kept.
        double const d = delta * size.Height() / size.Width();
        OnResizeTop(-d / 2.0, false);
        OnResizeBottom(d / 2.0, false);
        OnResizeRight(delta, false);
        return;
    }
    double const width = std::max(size.Width() + delta, GetObjectMinSize().Width());
    mSetSize(TQKSize<double>(width, size.Height()));
}

void CKQTopicImageDrawing::OnResizeLeft(double delta, bool proportional)
{
    if (delta == 0.0)
        return;
    TQKSize<double> const size = GetSize();
    if (proportional && size.Width() > 0.0) {
        // A positive delta moves the left side inward, so the signs are opposite to those in
        // OnResizeRight: 100 by 50 with a delta of 20 ends at 80 by 40.
        double const d = delta * size.Height() / size.Width();
        OnResizeTop(d / 2.0, false);
        OnResizeBottom(-d / 2.0, false);
        OnResizeLeft(delta, false);
        return;
    }
    // Width and origin must change by the same cut amount, or the right side would drift once the
    // minimum is reached. From width 50 with minimum 20, a delta of 40 moves the origin by 30 and
    // leaves width 20.
    double const used = UsableShrink(delta, size.Width(), GetObjectMinSize().Width());
    TQKPoint<double> origin = GetOrigin();
    origin.x += used;
    mSetSize(TQKSize<double>(size.Width() - used, size.Height()));
    // Only the WYSIWYG copy moves itself; a picture in its topic is placed by the topic.
    if (IsInWYSIWYGMode())
        SetOrigin(origin);
}

void CKQTopicImageDrawing::OnResizeBottom(double delta, bool proportional)
{
    if (delta == 0.0)
        return;
    TQKSize<double> const size = GetSize();
    if (proportional && size.Height() > 0.0) {
        // The width follows the height here: 100 by 50 with a delta of 10 gives d = 20, so left
        // and right each move out by 10 and the result is 120 by 60.
        double const d = delta * size.Width() / size.Height();
        OnResizeLeft(-d / 2.0, false);
        OnResizeRight(d / 2.0, false);
        OnResizeBottom(delta, false);
        return;
    }
    double const height = std::max(size.Height() + delta, GetObjectMinSize().Height());
    mSetSize(TQKSize<double>(size.Width(), height));
}

void CKQTopicImageDrawing::OnResizeTop(double delta, bool proportional)
{
    if (delta == 0.0)
        return;
    TQKSize<double> const size = GetSize();
    if (proportional && size.Height() > 0.0) {
        double const d = delta * size.Width() / size.Height();
        OnResizeLeft(d / 2.0, false);
        OnResizeRight(-d / 2.0, false);
        OnResizeTop(delta, false);
        return;
    }
    // Works as in OnResizeLeft, on the vertical axis: the bottom side stays where it is.
    double const used = UsableShrink(delta, size.Height(), GetObjectMinSize().Height());
    TQKPoint<double> origin = GetOrigin();
    origin.y += used;
    mSetSize(TQKSize<double>(size.Width(), size.Height() - used));
    if (IsInWYSIWYGMode())
        SetOrigin(origin);
}

void CKQTopicImageDrawing::mSetSize(TQKPoint<double> const& size)
{
    // Only a size with both sides zero is ignored; one zero side still goes through.
    if (size.x == 0.0 && size.y == 0.0)
        return;
    CQKDDrawManager* manager = GetDrawManager();
    // The picture's size and the topic's change within one update. Begin and End hang on the same
    // pointer, so they stay paired.
    if (manager != nullptr)
        manager->CQKUpdaterBase::BeginUpdate();
    TQKSize<double> const newSize(size.x, size.y);
    SetSize(newSize);
    SetParentSize(newSize);
    if (manager != nullptr)
        manager->CQKUpdaterBase::EndUpdate();
}

void CKQTopicImageDrawing::SetParentSize(TQKSize<double> const& size)
{
    CKQTopicDrawing* topic = GetTopic();
    if (IsInWYSIWYGMode() || topic == nullptr)
        return;
    // The topic has the new size before the event that announces it is queued.
    topic->SetEmbImageSize(size);
    if (CQKDDrawManager* manager = GetDrawManager()) {
        auto* event = new CQKDDrawKernelEventTopicUdpateImage(topic);
        event->m_size = size;
        manager->AddEvent(event);
    }
}

// --- Copies -------------------------------------------------------------------------------------

CKQTopicImageDrawing& CKQTopicImageDrawing::assign(CKQTopicImageDrawing const& other)
{
    CQKDDrawing::assign(other);
    SetImageID(other.GetImageID());
    return *this;
}

CQKDDrawing* CKQTopicImageDrawing::Clone()
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    auto* copy = dynamic_cast<CKQTopicImageDrawing*>(objects->CreateObjectByClassID(&class_CKQTopicImageDrawing));
    if (copy == nullptr)
        return nullptr;
    copy->assign(*this);
    // The origin is relative to the topic, which the copy will not have as its owner, so the
    // topic's position is kept for SetOwner. assign does not carry this offset over.
    if (CKQTopicDrawing* topic = GetTopic())
        copy->m_placementOffset = topic->GetOrigin();
    return copy;
}

void CKQTopicImageDrawing::SetOwner(CQKDObject* owner)
{
    CQKDDrawing::SetOwner(owner);
    // A topic at (100, 40) with its picture at (10, 5) puts the copy at (110, 45). The offset is
    // added on every call with such an owner, so hand the copy over once.
    if (owner != nullptr && owner->IsKindOf(&class_CQKDWYSIWYGManager)) {
        TQKPoint<double> const origin = GetOrigin();
        SetOrigin(TQKPoint<double>(origin.x + m_placementOffset.x, origin.y + m_placementOffset.y));
    }
}

QKLong CKQTopicImageDrawing::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    // A topic's own picture is placed by the topic: the cast across the
    // broadcaster's virtual base is asked only of a picture without one.
    auto* moved = QKRttiCast<CQKDInnerMessageAZChangeOrigin>(n);
    if (moved != nullptr && GetTopic() == nullptr) {
        auto const* zone = dynamic_cast<CQKDObject const*>(source);
        TQKRect<double> const bound = GetBoundRect();
        bool const shown = bound.right > bound.left && bound.bottom > bound.top;
        // Only a move of the owner itself counts, and an empty picture stays put. The picture then
        // shifts by the same offset and keeps its place relative to the owner.
        if (zone != nullptr && zone == GetOwner() && shown) {
            TQKPoint<double> const origin = GetOrigin();
            TQKPoint<double> const offset = moved->GetOffset();
            SetOrigin(TQKPoint<double>(origin.x + offset.x, origin.y + offset.y));
        }
    }
    return CQKDDrawing::OnNotify(source, n);
}

// --- Store ----------------------------------------------------------------------------------------

void CKQTopicImageDrawing::Serialize(CQKArch* archive)
{
    CQKDDrawing::Serialize(archive);
    // The ID follows the base data in both directions; the order of reading must match the order
    // of writing.
    if (archive->IsStoring()) {
        *archive << Read<CKQTopicImageDrawingProp>().m_imageID;
        return;
    }
    QKLong id = -1;
    *archive >> id;
    SetImageID(static_cast<int>(id));
}
