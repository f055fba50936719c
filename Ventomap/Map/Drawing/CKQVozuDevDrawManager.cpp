/*
 * Runs a mind-map page: it creates the map's drawings, keeps free shapes beneath the topics, moves
 * the selection by keyboard, looks up pictures and answers mouse, key and text editor messages.
 * The layering rests on m_shapesBorder, a count of the shapes at the bottom of the current layer,
 * which adding, removing, deleting, reordering and loading all keep up to date. Input arrives in
 * OnNotify, which offers it to the handlers here before the library. Most of them act on the first
 * selected drawing, whether they scroll, reorder or repaint.
 */
#include "CKQVozuDevDrawManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "CKQRelationActiveZone.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicImageDrawing.h"
#include "CKQTopicTail.h"
#include "CQKCustomInplaceEdit.h"
#include "CQKNotificationKey.h"
#include "CQKNotificationMouse.h"
#include "CQKRichTextNotificationMessage.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "GYBMContext.h"
#include "GYVectorFormatManager.h"
#include "IKQApplicationPictures.h"
#include "IQKRichTextService.h"
#include "QKDLayer.h"
#include "QKDSelectionManager.h"
#include "QKDShapeDrawing.h"
#include "QKDStateManager.h"
#include "QKDStateWYSIWYG.h"
#include "QKDVectorDrawing.h"
#include "QKDrawKernelNotificationMessage.h"

QK_IMPLEMENT_RTTI(CKQVozuDevDrawManager, CQKDDrawManager)

namespace {

// Key codes as the host view hands them over, and modifier bits.
constexpr QKLong kKeyHome = 0x73;
constexpr QKLong kKeyPageUp = 0x74;
constexpr QKLong kKeyEnd = 0x77;
constexpr QKLong kKeyPageDown = 0x79;
constexpr QKLong kKeyLeft = 0x7B;
constexpr QKLong kKeyRight = 0x7C;
constexpr QKLong kKeyDown = 0x7D;
constexpr QKLong kKeyUp = 0x7E;
constexpr QKLong kKeyBracketRight = 0x1E;
constexpr QKLong kKeyBracketLeft = 0x21;
constexpr QKLong kKeyMinus = 0x1B;
constexpr QKLong kKeyZero = 0x1D;
constexpr QKULong kModShift = 1;
constexpr QKULong kModControl = 2;

// Reads the bounds without a null check, so callers test the drawing first. Bounds from 10 to 30
// across give a centre of 20.
TQKPoint<double> DrawingCentreOf(CQKDDrawing const* drawing)
{
    TQKRect<double> const r = drawing->GetBoundRect();
    return TQKPoint<double>((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
}

// The record says what the drawing is; a cast through the type system
// would compare type names across libraries on every candidate of a walk.
CKQTopicDrawing* TopicOfDrawing(CQKDDrawing* drawing)
{
    // Null in gives null out, so the result of GetFirstSelectedDrawing can be passed in unchecked.
    return drawing != nullptr && drawing->IsKindOf(&class_CKQTopicDrawing) ? static_cast<CKQTopicDrawing*>(drawing)
                                                                            : nullptr;
}

// This test decides which drawings the shapes border applies to; null counts as no shape.
bool IsFreeShapeDrawing(CQKDDrawing const* drawing)
{
    return drawing != nullptr &&
           (drawing->IsKindOf(&class_CQKDShapeDrawing) || drawing->IsKindOf(&class_CQKDVectorDrawing));
}

// The best candidates of a keyboard walk.
struct SKQNavigationPick {
    // Set through family ties, a child or a sibling of the current topic; it wins over nearest
    // even when it lies farther away.
    CQKDDrawing* preferred = nullptr;
    CQKDDrawing* nearest = nullptr;
    TQKPoint<double> preferredCentre{0.0, 0.0};
    double nearestDistance = 0.0;

    // The first candidate is taken whatever mayReplace says, so that a walk with any candidate
    // finds something. Later ones must be allowed to replace and be strictly nearer; at equal
    // distance the earlier one stays.
    void OfferNearest(CQKDDrawing* candidate, double distance, bool mayReplace)
    {
        if (nearest == nullptr || (mayReplace && distance < nearestDistance)) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
};

}  // namespace

CKQVozuDevDrawManager::CKQVozuDevDrawManager(Context* context) : CQKDDrawManager(context)
{
    m_richText.reset(IQKRichTextService::Create(this, false, false, false));
    m_iconDelegate = std::make_unique<CZVIconDelegate>(this);
    // The base class gets a bare pointer while m_iconDelegate keeps the ownership.
    SetSpecialImageProvider(m_iconDelegate.get());
}

CKQVozuDevDrawManager::~CKQVozuDevDrawManager()
{
    // Withdrawn before the members are destroyed: the delegate dies ahead of the base class, which
    // would otherwise still point at it.
    SetSpecialImageProvider(nullptr);
}

void CKQVozuDevDrawManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    // The library's factories go in first, so an entry below replaces one made for the same class
    // record.
    CQKDDrawManager::GetObjectCreatePtrList(factories);
    factories[&class_CKQTopicDrawing] = &CKQTopicDrawing::Create;
    factories[&class_CKQTopicImageDrawing] = &CKQTopicImageDrawing::Create;
    factories[&class_CKQTopicTail] = &CKQTopicTail::Create;
    factories[&class_CKQRelationDrawing] = &CKQRelationDrawing::Create;
    factories[&class_CKQRelationActiveZoneOne] = &CKQRelationActiveZoneOne::Create;
    factories[&class_CKQRelationActiveZoneTwo] = &CKQRelationActiveZoneTwo::Create;
    factories[&class_CKQRelationActiveZoneBegin] = &CKQRelationActiveZoneBegin::Create;
    factories[&class_CKQRelationActiveZoneEnd] = &CKQRelationActiveZoneEnd::Create;
}

// --- Topic drawings ---------------------------------------------------------------

CKQTopicDrawing* CKQVozuDevDrawManager::CreateTopicDrawing()
{
    // Goes through the class record, so a failed creation or a drawing of another class both come
    // back as null.
    return TopicOfDrawing(CreateDrawing(&class_CKQTopicDrawing));
}

IKQTopicDrawing* CKQVozuDevDrawManager::iCreateTopicDrawing()
{
    return CreateTopicDrawing();
}

// --- Shapes beneath the topics ----------------------------------------------------------

void CKQVozuDevDrawManager::drAdd(CQKDDrawing* drawing)
{
    // True for everything the border does not concern: a page without one, a topic or null, and a
    // drawing that is already listed. The list must be asked before the library adds the drawing,
    // as afterwards it would be found there.
    bool const keepsPlace =
        !m_useShapesBorder || !IsFreeShapeDrawing(drawing) || CQKDDrawingStorage::drFind(drawing) != -1;
    // Undo gives the layer back its order but not the count: the count
    // never reaches past the shapes that really lie at the bottom.
    CQKDLayer* layer = GetCurrentLayer();
    // Counted before the drawing is added, so the new shape is not part of its own limit.
    int const range = layer != nullptr ? ShapesRangeOf(layer) : 0;
    CQKDDrawManager::drAdd(drawing);
    // Null drawings have already been caught by keepsPlace. A drawing that ended up on another
    // layer is left alone, since the position below counts in the current one.
    if (keepsPlace || layer == nullptr || drawing->GetLayer() != layer)
        return;
    // With a border of 3 but only 2 shapes left at the bottom, the new shape goes to position 2,
    // right above them, and the border becomes 3 again.
    int const position = std::clamp(m_shapesBorder, 0, range);
    layer->drPutToPos(drawing, static_cast<unsigned>(position));
    m_shapesBorder = position + 1;
}

// Counts the unbroken run of shapes from the bottom and stops at the first other entry, an empty
// one included. The order shape, shape, topic, shape gives 2.
int CKQVozuDevDrawManager::ShapesRangeOf(CQKDLayer const* layer)
{
    int count = 0;
    for (CQKDDrawingRef const& entry : layer->drEntries()) {
        if (!IsFreeShapeDrawing(entry.Get()))
            break;
        ++count;
    }
    return count;
}

// The shape must not be null. Every move ends with a new count of the bottom run, because a move
// may bring a shape into it.
void CKQVozuDevDrawManager::ReorderShape(CQKDDrawing* shape, EKQShapeOrder order)
{
    CQKDLayer* layer = shape->GetLayer();
    // Stays -1 without a layer, which makes kept false and leaves the move to the library.
    int const position = layer != nullptr ? layer->drFind(shape) : -1;
    int const range = layer != nullptr ? ShapesRangeOf(layer) : 0;
    // A shape among the shapes at the bottom stays among them, beneath
    // every topic; the library's moves serve a page that keeps no border
    // and a shape an older document left among the topics.
    bool const kept = m_useShapesBorder && position >= 0 && position < range;
    // Position of the highest shape in the bottom run. With four shapes there top is 3, so
    // bringing the one at position 1 to the front raises it by 2 and it stays under the topics.
    int const top = range - 1;
    switch (order) {
    case EKQShapeOrder::kToFront:
        if (!kept)
            shape->SendToForeground();
        else if (position < top)
            shape->IncreasePosition(static_cast<unsigned>(top - position));
        break;
    // Moving down cannot carry a shape out of the bottom run, so neither this case nor the next
    // needs the limit.
    case EKQShapeOrder::kToBack: shape->SendToBackground(); break;
    case EKQShapeOrder::kBackward: shape->DecreasePosition(1); break;
    case EKQShapeOrder::kForward:
        // The topmost shape of the run stays put, as one more step would lift it over a topic.
        if (!kept || position < top)
            shape->IncreasePosition(1);
        break;
    }
    // The border describes the current layer alone, so a move on another layer must not change it.
    if (m_useShapesBorder && layer != nullptr && layer == GetCurrentLayer())
        m_shapesBorder = ShapesRangeOf(layer);
}

bool CKQVozuDevDrawManager::IsBelowShapesBorder(CQKDDrawing* drawing) const
{
    // These early exits spare the search through the layer when the answer cannot be yes.
    if (!m_useShapesBorder || !IsFreeShapeDrawing(drawing) || m_shapesBorder <= 0)
        return false;
    CQKDLayer* layer = drawing->GetLayer();
    int const position = layer != nullptr ? layer->drFind(drawing) : -1;
    // Only a shape that lies below the border moves it.
    return position >= 0 && position < m_shapesBorder;
}

bool CKQVozuDevDrawManager::drRemove(CQKDDrawing* drawing)
{
    // Asked before the library removes the drawing, while its position can still be looked up.
    if (IsBelowShapesBorder(drawing))
        --m_shapesBorder;
    return CQKDDrawManager::drRemove(drawing);
}

bool CKQVozuDevDrawManager::drDelete(CQKDDrawing* drawing)
{
    // A deleted drawing may leave the lists without passing drRemove.
    int const border = m_shapesBorder;
    // Taken before the deletion too, since the position is lost with it.
    bool const below = IsBelowShapesBorder(drawing);
    bool const deleted = CQKDDrawManager::drDelete(drawing);
    // An unchanged border shows that drRemove was not passed on the way. If it was, a border of 3
    // is already 2 and must not drop a second time.
    if (deleted && below && m_shapesBorder == border)
        --m_shapesBorder;
    return deleted;
}

void CKQVozuDevDrawManager::AfterLoading()
{
    CQKDDrawManager::AfterLoading();
    // Follows the library's own step, so that the count sees the layers as loaded.
    RecountShapesBorder();
}

void CKQVozuDevDrawManager::RecountShapesBorder()
{
    // The shapes at the bottom of the current layer, as a read left them.
    CQKDLayer* layer = GetCurrentLayer();
    // A page without a current layer starts with no shapes below the border.
    m_shapesBorder = layer != nullptr ? ShapesRangeOf(layer) : 0;
}

// The types are bits that may be combined, and one match is enough. Null matches nothing.
bool CKQVozuDevDrawManager::IsOfTypes(CQKDDrawing const* drawing, unsigned types)
{
    if (drawing == nullptr)
        return false;
    // The map's own classes first: most drawings of a page are topics and
    // their lines, which a walk through the class records would visit whole.
    ClassID const* record = drawing->GetClassID();
    // A plain topic is judged by the topic bit alone, whatever other bits are set.
    if (record == &class_CKQTopicDrawing)
        return (types & kTypeTopic) != 0;
    // The lines to the topics belong to none of the types, so neither a walk nor an update by type
    // reaches them.
    if (record == &class_CKQTopicTail)
        return false;
    // Classes derived from these are matched here, among them any derived from the topic.
    return ((types & kTypeShape) != 0 && drawing->IsKindOf(&class_CQKDShapeDrawing)) ||
           ((types & kTypeVector) != 0 && drawing->IsKindOf(&class_CQKDVectorDrawing)) ||
           ((types & kTypeTopic) != 0 && drawing->IsKindOf(&class_CKQTopicDrawing)) ||
           ((types & kTypeRelation) != 0 && drawing->IsKindOf(&class_CKQRelationDrawing));
}

void CKQVozuDevDrawManager::UpdateDrawingByType(unsigned types, bool selectedOnly)
{
    for (CQKDDrawingRef const& entry : drEntries()) {
        CQKDDrawing* drawing = entry.Get();
        // With selectedOnly set, drawings of the right type that are not selected are left
        // unpainted.
        if (IsOfTypes(drawing, types) && (!selectedOnly || drawing->IsSelected()))
            drawing->Invalidate();
    }
}

// --- Keyboard navigation ------------------------------------------------------------------

CQKDDrawing* CKQVozuDevDrawManager::GetFirstSelectedDrawing() const
{
    // Null stands for both an empty selection and a missing selection manager, and callers treat
    // the two alike.
    CQKDSelectionManager* selection = GetSelectionManager();
    return selection != nullptr && selection->drSize() > 0 ? selection->drGet(0) : nullptr;
}

// Finds the drawing an arrow step leads to, or null if there is none. A topic's parent, children
// and siblings take precedence over plain distance. It empties the selection on the way, so a
// caller that wants to fall back on the old one must read it beforehand.
CQKDDrawing* CKQVozuDevDrawManager::FindNearestDrawing(int direction)
{
    CQKDDrawing* current = GetFirstSelectedDrawing();
    if (current == nullptr)
        return nullptr;
    // Null for a free shape, which switches off all the family rules below and leaves distance to
    // decide.
    CKQTopicDrawing* const currentTopic = TopicOfDrawing(current);
    CQKDDrawing* const parent = currentTopic != nullptr ? currentTopic->GetParentTopic() : nullptr;
    // Comes after current has been read, because the selection is where current was found.
    if (CQKDSelectionManager* selection = GetSelectionManager())
        selection->drClear(true);
    TQKPoint<double> const c = DrawingCentreOf(current);
    if (parent != nullptr) {
        double const px = DrawingCentreOf(parent).x;
        // A step towards the parent goes straight to it. With the topic's centre at 300 and the
        // parent's at 100, a step left returns the parent, however near other drawings are.
        if ((direction == kSearchRight && c.x < px) || (direction == kSearchLeft && c.x > px))
            return parent;
    }
    SKQNavigationPick pick;
    bool const sideways = direction == kSearchRight || direction == kSearchLeft;
    bool const upDown = direction == kSearchUp || direction == kSearchDown;
    bool const up = direction == kSearchUp;
    // A step looks at every drawing of the page: what is the same for all
    // of them is worked out once, and each candidate's place is read once.
    TQKRect<double> const own = current->GetBoundRect();
    double const parentX = parent != nullptr ? DrawingCentreOf(parent).x : 0.0;
    // The entries read once: each positional read looks the list up again.
    for (CQKDDrawingRef const& entry : drEntries()) {
        CQKDDrawing* d = entry.Get();
        // Leaves out hidden drawings, relations and the lines between topics, so a step does not
        // land on them.
        if (d == nullptr || d == current || !IsOfTypes(d, kTypeShape | kTypeVector | kTypeTopic) || !d->IsVisible())
            continue;
        TQKRect<double> const other = d->GetBoundRect();
        TQKPoint<double> const dc((other.left + other.right) / 2.0, (other.top + other.bottom) / 2.0);
        double const dx = dc.x - c.x;
        double const dy = dc.y - c.y;
        if (sideways) {
            bool const onSide = direction == kSearchRight ? dc.x > c.x : dc.x < c.x;
            // A candidate level with the current centre lies on neither side and is passed over.
            if (!onSide)
                continue;
            double const distance = std::hypot(dx, dy);
            CKQTopicDrawing* const topic = currentTopic != nullptr ? TopicOfDrawing(d) : nullptr;
            // Of the children on this side the topmost is preferred, so a step outwards from a
            // parent enters its branch at the upper end.
            if (topic != nullptr && topic->GetParentTopic() == current &&
                (pick.preferred == nullptr || dc.y < pick.preferredCentre.y)) {
                pick.preferred = d;
                pick.preferredCentre = dc;
            }
            // To replace an earlier find, a candidate must lie at least as far sideways as up or
            // down: offsets of 40 and 10 qualify, 10 and 40 do not.
            pick.OfferNearest(d, distance, std::fabs(dx) >= std::fabs(dy));
        } else if (upDown) {
            bool const beyond = up ? dc.y < c.y : dc.y > c.y;
            if (!beyond)
                continue;
            double const distance = std::hypot(dx, dy);
            CKQTopicDrawing* const topic =
                currentTopic != nullptr && parent != nullptr ? TopicOfDrawing(d) : nullptr;
            // Siblings are compared by height alone. From a centre at 100, a step up past siblings
            // at 80 and 40 takes the one at 80.
            if (topic != nullptr && topic->GetParentTopic() == parent) {
                // Keeps the step on one side of the parent. A topic centred exactly on the
                // parent's x has no side, so no sibling is preferred and distance decides.
                bool const sameSide = (c.x < parentX && dc.x < parentX) || (c.x > parentX && dc.x > parentX);
                bool const nearer =
                    pick.preferred == nullptr || (up ? dc.y > pick.preferredCentre.y : dc.y < pick.preferredCentre.y);
                if (sameSide && nearer) {
                    pick.preferred = d;
                    pick.preferredCentre = dc;
                }
            }
            bool const inQuarter = std::fabs(dy) > std::fabs(dx);
            // Lets in a drawing outside the upright quarter if one of its side edges falls
            // strictly between those of the current drawing: an edge at 150 does for a drawing
            // from 100 to 200.
            bool const overlaps = (other.left > own.left && other.left < own.right) ||
                                  (other.right > own.left && other.right < own.right);
            if (inQuarter || overlaps)
                pick.OfferNearest(d, distance, true);
        }
    }
    return pick.preferred != nullptr ? pick.preferred : pick.nearest;
}

void CKQVozuDevDrawManager::SelectInDirection(int direction)
{
    // Must be read first, since FindNearestDrawing clears the selection.
    CQKDDrawing* const remembered = GetFirstSelectedDrawing();
    CQKDDrawing* found = FindNearestDrawing(direction);
    // At the edge of the map the step finds nothing, and the old drawing is selected again so that
    // the keyboard keeps its starting point.
    if (found == nullptr)
        found = remembered;
    if (found == nullptr)
        return;
    if (CQKDSelectionManager* selection = GetSelectionManager())
        selection->drAdd(found);
    iScrollToDrawing(found, false, false);
}

void CKQVozuDevDrawManager::SelectOutline(int /*direction*/)
{
    // Narrows a multiple selection down to its first drawing. That one is read before the
    // clearing, which would lose it; the direction plays no part.
    CQKDDrawing* first = GetFirstSelectedDrawing();
    if (first == nullptr)
        return;
    if (CQKDSelectionManager* selection = GetSelectionManager()) {
        selection->drClear(true);
        selection->drAdd(first);
    }
    iScrollToDrawing(first, false, false);
}

// --- Pictures --------------------------------------------------------------------------------

void CKQVozuDevDrawManager::SetShapeOutlines(GYVectorFormatManager* outlines)
{
    // Without writable data the call does nothing and the former pointer stays; the two setters
    // below behave the same.
    if (auto* data = Write<CKQVozuDevDrawManagerProp>())
        data->m_shapeOutlines = outlines;
}

void CKQVozuDevDrawManager::SetBackgroundImages(CVJImageList* images)
{
    if (auto* data = Write<CKQVozuDevDrawManagerProp>())
        data->m_backgroundImages = images;
}

void CKQVozuDevDrawManager::SetEmbeddedImages(CVJImageList* images)
{
    if (auto* data = Write<CKQVozuDevDrawManagerProp>())
        data->m_embeddedImages = images;
}

GYVectorFormat* CKQVozuDevDrawManager::GetShape(int id) const
{
    GYVectorFormatManager* outlines = MapProps().m_shapeOutlines;
    return outlines != nullptr ? outlines->GetVectorFormat(id) : nullptr;
}

GYBMContext* CKQVozuDevDrawManager::GetBGImageByID(int id) const
{
    CVJImageList* images = MapProps().m_backgroundImages;
    return images != nullptr ? images->GetImageByID(id) : nullptr;
}

// One range of IDs serves two sources: those below kFirstEmbeddedImageID are the application's
// clip art, the rest come from the page's own list under the same, unshifted ID. A negative ID
// means no picture.
GYBMContext* CKQVozuDevDrawManager::GetEmbImageByID(int id) const
{
    if (id < 0)
        return nullptr;
    if (id < kFirstEmbeddedImageID)
        return m_appPictures != nullptr ? m_appPictures->GetClipartImage(id) : nullptr;
    CVJImageList* images = MapProps().m_embeddedImages;
    return images != nullptr ? images->GetImageByID(id) : nullptr;
}

// Fits a picture into a square of kMaxEmbeddedSide, keeping its proportions and never enlarging
// it, and adds the frame afterwards. A picture twice the limit wide and exactly the limit high
// comes out at the full limit by half of it, each plus kEmbeddedFrame.
TQKSize<double> CKQVozuDevDrawManager::EmbeddedDimOf(double w, double h)
{
    if (w <= kMaxEmbeddedSide && h <= kMaxEmbeddedSide)
        return TQKSize<double>(w + kEmbeddedFrame, h + kEmbeddedFrame);
    double const framed = kMaxEmbeddedSide + kEmbeddedFrame;
    // At least one side is over the limit here and the larger one is the divisor, so the division
    // cannot meet a zero.
    if (w <= h)
        return TQKSize<double>(w * kMaxEmbeddedSide / h + kEmbeddedFrame, framed);
    return TQKSize<double>(framed, h * kMaxEmbeddedSide / w + kEmbeddedFrame);
}

TQKSize<double> CKQVozuDevDrawManager::CalcEmbeddedImageDim(int id) const
{
    GYBMContext* bitmap = GetEmbImageByID(id);
    // A missing picture takes no room at all, not even that of the frame.
    if (bitmap == nullptr)
        return TQKSize<double>(0.0, 0.0);
    return EmbeddedDimOf(bitmap->GetWidth(), bitmap->GetHeight());
}

GYBMContext* CKQVozuDevDrawManager::GetIconByID(int id) const
{
    return m_appPictures != nullptr ? m_appPictures->GetSymbolImage(id) : nullptr;
}

GYBMContext* CKQVozuDevDrawManager::GetSpecialImage(int id) const
{
    // Searches without adding an entry. For an unknown ID the null result makes a topic leave out
    // the button's picture.
    auto const found = m_specialImages.find(id);
    return found != m_specialImages.end() ? found->second : nullptr;
}

// --- Modes ---------------------------------------------------------------------------------------

void CKQVozuDevDrawManager::SetFreehandMode(bool on)
{
    // Set before the message goes out, so a listener that asks back sees the new mode. The message
    // is sent even if the mode was already the same, and it lives on the stack, so no receiver may
    // keep it.
    m_freehandMode = on;
    CQKDrawKernelNotificationMessage message(kMessageFreehandMode, on ? 1 : 0, 0);
    NotifyAll(&message);
}

void CKQVozuDevDrawManager::SetFloatingMode(bool on)
{
    m_floatingMode = on;
    CQKDrawKernelNotificationMessage message(kMessageFloatingMode, on ? 1 : 0, 0);
    NotifyAll(&message);
}

// --- User drag of a topic ---------------------------------------------------------------------

void CKQVozuDevDrawManager::DoUserDrag_Initialize()
{
    // The drag is measured from the centre of the first selected drawing, not from the pointer.
    if (CQKDDrawing* first = GetFirstSelectedDrawing())
        m_dragPoint = DrawingCentreOf(first);
    InvalidateRect(nullptr, false);
}

void CKQVozuDevDrawManager::DoUserDrag_Move(unsigned /*flags*/, TQKPoint<double> const& point)
{
    // Covers the former and the new point with a margin of 5. Moving from (100, 50) to (120, 40)
    // repaints 95 to 125 across and 35 to 55 down.
    TQKRect<double> rect(std::min(m_dragPoint.x, point.x) - 5.0, std::min(m_dragPoint.y, point.y) - 5.0,
                         std::max(m_dragPoint.x, point.x) + 5.0, std::max(m_dragPoint.y, point.y) + 5.0);
    InvalidateRect(&rect, false);
    // Stored last, because the rectangle above still needs the former point.
    m_dragPoint = point;
}

void CKQVozuDevDrawManager::DoUserDrag_LBUp(unsigned /*flags*/, TQKPoint<double> const& point)
{
    // Only freehand mode groups what the drop changes into one undo step. The pointer is kept in a
    // local, so the group is closed even if the mode changes while the event is handled.
    CQKStateUndoManager* undo = m_freehandMode ? GetKernelUndoManager() : nullptr;
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    auto* event = new CQKDDrawKernelEventEndUserDrag;
    event->m_drawing = GetFirstSelectedDrawing();
    event->m_point = point;
    // Hands the event over; it is not deleted here.
    AddEvent(event, true);
    if (undo != nullptr)
        undo->EndGroup();
}

void CKQVozuDevDrawManager::DoUserDrag_Finalize()
{
    if (CQKDDrawing* first = GetFirstSelectedDrawing())
        first->SetHighlighted(false);
    // The library keeps the drop target's mark as the overlapped drawing.
    if (CQKDDrawing* target = GetOverlappedDrawing())
        target->SetHighlighted(false);
    // Cleared once its highlight is off, so the next drag does not begin with an old target.
    SetOverlappedDrawing(nullptr);
    InvalidateRect(nullptr, false);
}

bool CKQVozuDevDrawManager::IsChangeState(TQKPoint<double> const& /*point*/)
{
    CQKDStateManager* states = GetStateManager();
    // All three must hold: freehand mode, a live preview under way and a topic as the first
    // selected drawing. The point has no say.
    return m_freehandMode && states != nullptr && states->GetStateNumber() == kQKDStateWYSIWYG &&
           TopicOfDrawing(GetFirstSelectedDrawing()) != nullptr;
}

void CKQVozuDevDrawManager::CancelWYSIWYG()
{
    CQKDStateManager* states = GetStateManager();
    if (states == nullptr || states->GetStateNumber() != kQKDStateWYSIWYG)
        return;
    // Must come before the change of state, after which GetState would no longer return the
    // preview.
    if (auto* live = dynamic_cast<CQKDStateWYSIWYG*>(states->GetState()))
        live->Cancel();
    // Leaving the state drops the preview; only a release moves the model.
    states->SetState(kQKDStateNothing);
}

// --- In-place editors ---------------------------------------------------------------------------

void CKQVozuDevDrawManager::ReplaceInplaceEdit(int id, CQKCustomInplaceEdit* editor)
{
    CQKCustomInplaceEdit* const previous = GetInplaceEdit(id);
    // Putting in the same editor again skips the farewell, which would post its text and detach it
    // from its host.
    if (previous != nullptr && previous != editor) {
        // The host must not keep an editor its owner is about to delete,
        // and the text typed into it is the user's.
        if (GetActiveInplaceEdit() == previous)
            PostEdit();
        // An editor that has meanwhile moved to another host keeps that one.
        if (previous->GetHost() == static_cast<CQKSubstrateInplaceEdit*>(this))
            previous->SetHost(nullptr);
    }
    PutInplaceEdit(id, editor);
    AddCustomInplaceEdit(editor);
}

// --- Notifications ------------------------------------------------------------------------------

QKLong CKQVozuDevDrawManager::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    // The first handler to claim the message ends the search, and 1 reports it as dealt with. A
    // handler returns false for kinds not its own, so the rest reaches the library.
    if (n != nullptr && (OnRichTextMessage(n) || OnMouse(n) || OnKey(n)))
        return 1;
    return CQKDDrawManager::OnNotify(source, n);
}

bool CKQVozuDevDrawManager::OnRichTextMessage(CQKNotification* n)
{
    auto* message = QKRttiCast<CQKRichTextNotificationMessage>(n);
    if (message == nullptr)
        return false;
    switch (message->GetID()) {
    case kRichTextPost: PostEdit(); return true;
    case kRichTextCancel: {
        CancelEdit();
        // A topic does not paint its text while it is being edited, so its area is repainted once
        // the editor is gone.
        if (CKQTopicDrawing* topic = TopicOfDrawing(GetFirstSelectedDrawing())) {
            TQKRect<double> const bounds = topic->GetBoundRect();
            InvalidateRect(&bounds, false);
        }
        return true;
    }
    case CQKRichTextNotificationMessage::kNotKeyID: KeepGrowingEditorInView(*message); return true;
    default: return false;
    }
}

// Scrolls so that the topic stays in view at the size it would have with the text typed so far.
// The topic itself is not resized here.
void CKQVozuDevDrawManager::KeepGrowingEditorInView(CQKRichTextNotificationMessage const& message)
{
    CKQTopicDrawing* topic = TopicOfDrawing(GetFirstSelectedDrawing());
    if (topic == nullptr)
        return;
    TQKSize<double> text(0.0, 0.0);
    topic->CalcTextDim(text, -1.0);
    TQKSize<double> const size = topic->GetSize();
    // The message carries the editor's size, and what it exceeds the measured text by is added to
    // the topic. A topic 120 wide with text of 80 and an editor of 100 counts as 140.
    double const width = size.Width() + (static_cast<double>(message.GetFirst()) - text.Width());
    double const height = size.Height() + (static_cast<double>(message.GetSecond()) - text.Height());
    TQKPoint<double> const origin = topic->GetGlobalOrigin();
    // In content units, as ScrollToRect compares them.
    ScrollToRect(TQKRect<double>(origin.x, origin.y, origin.x + width, origin.y + height), false, false);
}

void CKQVozuDevDrawManager::ScrollBy(double dx, double dy)
{
    TQKPoint<double> position = GetScrollPos();
    position.x += dx;
    position.y += dy;
    ScrollTo(position, true, true);
}

bool CKQVozuDevDrawManager::OnMouse(CQKNotification* n)
{
    auto* mouse = QKRttiCast<CQKNotificationMouse>(n);
    if (mouse == nullptr)
        return false;
    if (mouse->m_Command == qkMouseLBUp) {
        TQKPoint<double> point = mouse->m_Point;
        // The mouse reports view coordinates while the search for a drawing works in content
        // coordinates.
        ViewPoint2ContentPoint(point);
        if (CQKDDrawing* under = FindDrawingByPos(point, false, nullptr))
            iScrollToDrawing(under, false, false);
        // Not claimed, so the library still handles the release after the scrolling.
        return false;
    }
    if (mouse->m_Command != qkMouseWheel)
        return false;
    double const delta = mouse->m_Count;
    // Control is tested before Shift, so with both held the wheel zooms.
    if ((mouse->m_Flags & kModControl) != 0) {
        // A wheel event without movement asks for no zoom at all.
        if (delta != 0.0) {
            SKQZoomRequest request;
            request.point = mouse->m_Point;
            ViewPoint2ContentPoint(request.point);
            // Only the sign of the movement counts: a large turn in one event zooms by the same
            // single step as a small one.
            double const step = delta < 0 ? -kZoomStep : kZoomStep;
            request.scaleX = GetZoomX() + step;
            request.scaleY = GetZoomY() + step;
            // The zoom is merely requested, and listeners carry it out. The request lies on the
            // stack, so they must read it while the message is being delivered.
            CQKDrawKernelNotificationMessage message(kMessageZoom, reinterpret_cast<QKParam>(&request), 0);
            Notify(&message);
        }
    } else if ((mouse->m_Flags & kModShift) != 0) {
        ScrollBy(-delta, 0.0);
    } else {
        // A positive count lowers the scroll position: 120 moves the view 120 units towards the
        // top.
        ScrollBy(0.0, -delta);
    }
    mouse->StopDelivery();
    return true;
}

bool CKQVozuDevDrawManager::OnKey(CQKNotification* n)
{
    auto* key = QKRttiCast<CQKNotificationKey>(n);
    if (key == nullptr)
        return false;
    bool const control = (key->m_Flags & kModControl) != 0;
    bool const shift = (key->m_Flags & kModShift) != 0;
    // Without Control a key release matters only for Page Up and Page Down, which scroll by the
    // height of the frame; other releases are passed on.
    if (key->m_Command == qkKeyUp && !control) {
        double const page = GetFrame().Height();
        if (key->m_Key != kKeyPageUp && key->m_Key != kKeyPageDown)
            return false;
        ScrollBy(0.0, key->m_Key == kKeyPageUp ? -page : page);
        InvalidateRect(nullptr, false);
        return true;
    }
    if (key->m_Command == qkKeyUp) {
        TQKRect<double> const content = GetContentFrame();
        if (key->m_Key == kKeyHome)
            ScrollTo(TQKPoint<double>(content.left, content.top), true, true);
        else if (key->m_Key == kKeyEnd)
            ScrollTo(TQKPoint<double>((content.left + content.right) / 2.0, (content.top + content.bottom) / 2.0),
                     true, true);
        CQKDDrawing* first = GetFirstSelectedDrawing();
        // Null fails this test too, so the order keys do nothing when no free shape is selected
        // first.
        if (IsFreeShapeDrawing(first)) {
            std::optional<EKQShapeOrder> order;
            // The brackets need Shift along with Control, while minus and zero work with or
            // without it.
            if (shift && key->m_Key == kKeyBracketRight)
                order = EKQShapeOrder::kToFront;
            else if (shift && key->m_Key == kKeyBracketLeft)
                order = EKQShapeOrder::kToBack;
            else if (key->m_Key == kKeyMinus)
                order = EKQShapeOrder::kBackward;
            else if (key->m_Key == kKeyZero)
                order = EKQShapeOrder::kForward;
            // Stays empty when no order key was pressed, and then nothing is moved or repainted.
            if (order) {
                ReorderShape(first, *order);
                InvalidateRect(nullptr, false);
            }
        }
        // Any key released with Control held is claimed here, even one that did nothing, so the
        // library does not see it.
        return true;
    }
    // The arrows scroll only while nothing is selected. With a selection they are left unclaimed
    // and go on to the library.
    if (key->m_Command == qkKeyDown && GetFirstSelectedDrawing() == nullptr) {
        switch (key->m_Key) {
        case kKeyLeft: ScrollBy(-kArrowScrollStep, 0.0); return true;
        case kKeyRight: ScrollBy(kArrowScrollStep, 0.0); return true;
        case kKeyUp: ScrollBy(0.0, -kArrowScrollStep); return true;
        case kKeyDown: ScrollBy(0.0, kArrowScrollStep); return true;
        default: break;
        }
    }
    return false;
}
