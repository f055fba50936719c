/*
 * Draws one topic of the mind map and holds what its picture is made of: text, number, icons,
 * sizes and origins, click zones, its line to the parent, the lines of its sub-topics and its
 * relations. These fields sit in one record, read through TopicProps and written through Change. A
 * new topic gets its line and picture drawing in Init; a loaded one gets them from Serialize, and
 * RestoreSerializedData then puts right what the load renumbered. The parent is not stored: it is
 * whatever drawing the topic's own line leads to. Sub-topics are known by their lines, whose
 * deletion arrives in OnNotify.
 */
#include "CKQTopicDrawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CKQRelationDrawing.h"
#include "CKQTopicImageDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "IKQTopicSizeCalculator.h"
#include "QKDEditTextActiveZone.h"
#include "QKDInnerMessage.h"
#include "QKDSelectionManager.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribVariant.h"
#include "QKDTriggerActiveZone.h"
#include "QKDWYSIWYGManager.h"
#include "RtfTailRepair.h"
#include "QKUsualCast.h"

QK_IMPLEMENT_RTTI(CKQTopicDrawing, CQKDDrawing)

namespace {

// The attributes whose own value makes a topic's format its own.
constexpr int kTopicFormatAttribs[] = {1, 3, 11, 14, 15, 16, 4, 286, 5, 6, 7, 17, 20, 285};

// A count read from outside bytes: never negative, never beyond the bytes
// left; otherwise the read fails and nothing is allocated.
bool TopicRecordCountFits(CQKArch* archive, QKLong count, QKULong bytesPerItem)
{
    // The sign is tested before the cast, since a count of -1 cast to an unsigned type would
    // become a huge positive number. The error is set on the archive as well, so the failure does
    // not rest on the return value alone.
    if (count < 0) {
        archive->SetError(EQKArchError::InvalidValue);
        return false;
    }
    return archive->CheckCountBeforeRead(static_cast<QKULong>(count), bytesPerItem);
}

}  // namespace

CKQTopicDrawing::CKQTopicDrawing(Context* context) : CQKDDrawing(context)
{
    SetInvalidateMargin(kRepaintMargin);
}

// A topic's line is normally left alone here. Only a line taken over in ReleaseTailForPreview
// belongs to this drawing, and it is marked deleted before its memory goes, unless that was done
// already.
CKQTopicDrawing::~CKQTopicDrawing()
{
    if (m_previewTail != nullptr) {
        if (!m_previewTail->IsDelete())
            m_previewTail->Delete();
        delete m_previewTail;
    }
}

bool CKQTopicDrawing::IsObjectManagerReading() const
{
    auto* objects = GetObjectManager();
    return objects != nullptr && objects->IsLoading();
}

void CKQTopicDrawing::Init()
{
    CQKDDrawing::Init();
    SetInvalidateMargin(kRepaintMargin);
    // During a load the line and the picture drawing come from the store through Serialize. Making
    // them here too would leave a second pair that the read references then replace.
    if (IsObjectManagerReading())
        return;
    EnableResizing(kSideHandles);
    auto* objects = GetObjectManager();
    // Without an object manager the topic has neither line nor picture drawing, so the other
    // methods test GetTopicTail and GetImageDrawing for null.
    if (objects == nullptr)
        return;
    auto* tail = dynamic_cast<CKQTopicTail*>(objects->CreateObjectByClassID(&class_CKQTopicTail));
    Change([tail](CKQTopicDrawingFields& data) { data.m_pTail = CKQTopicTailRef(tail); });
    if (tail != nullptr) {
        // The line starts at this topic and leads nowhere yet. It stays hidden until the topic has
        // a parent; iShow shows it only when it has a destination.
        tail->InitConnector(this, nullptr, 1);
        tail->Hide();
    }
    auto* image = dynamic_cast<CKQTopicImageDrawing*>(objects->CreateObjectByClassID(&class_CKQTopicImageDrawing));
    Change([image](CKQTopicDrawingFields& data) { data.m_pImageDrawing = CKQTopicImageDrawingRef(image); });
    if (image != nullptr) {
        // The picture drawing is made for every new topic, with or without a picture: it waits
        // inactive at size 0 by 0 inside the topic.
        image->SetActive(false);
        drAdd(image);
        image->SetSize(TQKSize<double>(0.0, 0.0));
        image->SetOrigin(TQKPoint<double>(0.0, 0.0));
    }
    // The line is a drawing of the page's draw manager, not a child of the topic. When there is no
    // manager yet, SetOwner adds it later through KeepTailWithTopic.
    if (CKQVozuDevDrawManager* manager = GetVozuDevDrawManager(); manager != nullptr && tail != nullptr)
        manager->drAdd(tail);
}

CKQTopicTail* CKQTopicDrawing::GetTopicTail() const
{
    return TopicProps().m_pTail.Get();
}

CKQTopicImageDrawing* CKQTopicDrawing::GetImageDrawing() const
{
    return TopicProps().m_pImageDrawing.Get();
}

CKQVozuDevDrawManager* CKQTopicDrawing::GetVozuDevDrawManager() const
{
    return QKUsualCast<CKQVozuDevDrawManager, CKQVozuDevDrawManager>(GetDrawManager());
}

void CKQTopicDrawing::InitTopicParams()
{
    // GetZone also answers null for a deleted zone, so a new text zone replaces a deleted one,
    // while a live one is kept and only set up again. Calling this twice does not make two zones.
    if (GetZone(kTextZone) == nullptr) {
        CQKDActiveZone* zone = CreateActiveZone(kTextCursor, &class_CQKDEditTextActiveZone);
        Change([zone](CKQTopicDrawingFields& data) { data.m_pTextZone = CQKDActiveZoneRef(zone); });
    }
    if (CQKDActiveZone* zone = GetZone(kTextZone)) {
        zone->SetActive(true);
        SetUpClicableZone(zone);
    }
    Invalidate();
}

// --- Zones ---------------------------------------------------------------------------

CQKDActiveZoneRef CKQTopicDrawingFields::*CKQTopicDrawing::ZoneField(int index) const
{
    // The order of this table must follow the zone constants, as the index is used directly. The
    // loops in assign run from kNoteZone to kTextZone, so a new zone needs its constant, its place
    // here and its field together.
    static CQKDActiveZoneRef CKQTopicDrawingFields::* const fields[] = {
        &CKQTopicDrawingFields::m_pNoteZone, &CKQTopicDrawingFields::m_pTaskInfoZone,
        &CKQTopicDrawingFields::m_pHyperlinkZone, &CKQTopicDrawingFields::m_pShowHideZone,
        &CKQTopicDrawingFields::m_pTextZone};
    return index >= 0 && index <= kTextZone ? fields[index] : nullptr;
}

CQKDActiveZone* CKQTopicDrawing::GetZone(int index) const
{
    auto const field = ZoneField(index);
    if (field == nullptr)
        return nullptr;
    CQKDActiveZone* zone = (TopicProps().*field).Get();
    // The record may still name a zone that has been deleted. Callers see it as absent and need no
    // check of their own.
    return zone != nullptr && !zone->IsDelete() ? zone : nullptr;
}

// --- Branch lines and relations ---------------------------------------------------------

void CKQTopicDrawing::AddTopicTail(CKQTopicTail* tail)
{
    // The topic listens to each sub-topic line so that OnNotify can drop it from the set when it
    // is deleted. The lines are kept as a set, so adding the same line again does not enter it
    // twice.
    if (tail == nullptr)
        return;
    Change([tail](CKQTopicDrawingFields& data) { data.m_setChildTails.insert(CKQTopicTailRef(tail)); });
    tail->AddListener(this);
    Invalidate();
}

void CKQTopicDrawing::RemoveTopicTail(CKQTopicTail* tail)
{
    if (tail == nullptr)
        return;
    Change([tail](CKQTopicDrawingFields& data) { data.m_setChildTails.erase(CKQTopicTailRef(tail)); });
    tail->RemoveListener(this);
    // The button follows what is left: with two lines, removing one keeps it and removing the
    // second takes it away.
    iSetShowHide(!TopicProps().m_setChildTails.empty());
    Invalidate();
}

// Drops a line that goes over to a preview. Unlike RemoveTopicTail it does nothing for a line that
// is not in the set, leaves the show/hide button as it is, and works out the bounds of the
// sub-topics again.
void CKQTopicDrawing::ForgetChildTail(CKQTopicTail* tail)
{
    if (tail == nullptr || TopicProps().m_setChildTails.count(CKQTopicTailRef(tail)) == 0)
        return;
    Change([tail](CKQTopicDrawingFields& data) { data.m_setChildTails.erase(CKQTopicTailRef(tail)); });
    tail->RemoveListener(this);
    RecalcSubBounds();
}

void CKQTopicDrawing::AddTopicRelation(CKQRelationDrawing* relation)
{
    Change([relation](CKQTopicDrawingFields& data) { data.m_vRelations.emplace_back(relation); });
}

bool CKQTopicDrawing::RemoveTopicRelation(CKQRelationDrawing* relation)
{
    auto const& relations = TopicProps().m_vRelations;
    auto const found = std::find(relations.begin(), relations.end(), CKQRelationDrawingRef(relation));
    if (found == relations.end())
        return false;
    // The place is carried into Change as an index, because the iterator belongs to the record as
    // it was read and Change may hand the lambda another copy of it. Only the first match is
    // removed.
    auto const index = found - relations.begin();
    Change([index](CKQTopicDrawingFields& data) { data.m_vRelations.erase(data.m_vRelations.begin() + index); });
    return true;
}

// Null has two meanings here: the index is out of range, or the relation behind the reference is
// gone. A loop over the indexes must not stop at the first null.
CKQRelationDrawing* CKQTopicDrawing::GetRelationDrawing(int index) const
{
    auto const& relations = TopicProps().m_vRelations;
    if (index < 0 || index >= static_cast<int>(relations.size()))
        return nullptr;
    return relations[static_cast<std::size_t>(index)].Get();
}

void CKQTopicDrawing::SetRelationsVisible(bool visible)
{
    // The loop walks a copy of the list, so a change to the record while a relation is shown or
    // hidden cannot upset it.
    std::vector<CKQRelationDrawingRef> const relations = TopicProps().m_vRelations;
    for (CKQRelationDrawingRef const& reference : relations) {
        CKQRelationDrawing* relation = reference.Get();
        if (relation == nullptr)
            continue;
        if (!visible) {
            relation->Hide();
            continue;
        }
        CQKDDrawing* source = relation->GetSource();
        CQKDDrawing* destination = relation->GetDestination();
        // Hiding is unconditional, but a relation comes back only when both its ends are visible.
        // If one end is still in a collapsed branch, the relation stays hidden until a later call
        // finds both ends shown.
        if (source != nullptr && destination != nullptr && source->IsVisible() && destination->IsVisible())
            relation->Show();
    }
}

QKLong CKQTopicDrawing::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    if (QKRttiCast<CQKDInnerMessageDeleteDrawing>(n) != nullptr) {
        // The message may come from any drawing this one listens to. Only a line is handled here,
        // and 1 is returned for it; a deletion of anything else goes on to the base class.
        auto* tail = dynamic_cast<CKQTopicTail*>(const_cast<CQKBroadcaster*>(source));
        if (tail != nullptr) {
            Change([tail](CKQTopicDrawingFields& data) { data.m_setChildTails.erase(CKQTopicTailRef(tail)); });
            if (TopicProps().m_setChildTails.empty())
                iSetShowHide(false);
            return 1;
        }
    }
    return CQKDDrawing::OnNotify(source, n);
}

// --- Parent ---------------------------------------------------------------------------------

// A read topic's branch line leads to its parent already: the look-up of
// the drawing behind the interface, dearer than all the rest, is then left
// out, as the line itself would make no change.
void CKQTopicDrawing::iSetParent(IQKDDrawing* parent)
{
    CKQTopicTail* tail = GetTopicTail();
    if (tail == nullptr)
        return;
    // The destination is converted to the interface before comparing, so that both pointers are of
    // the same kind; this needs no search for the object behind the parent. A null parent never
    // takes this short way and goes on to clear the destination.
    CQKDDrawing* const current = tail->GetDestination();
    if (current != nullptr && static_cast<IQKDDrawing*>(current) == parent)
        return;
    tail->SetDestination(CQKDDrawing::FromInterface(parent));
    // The show/hide button stands on the side away from the parent, at the
    // height the topic's shape gives once it has one: a topic given its
    // sub-topics in the step that made it showed the button before it had
    // its parent, and a read of the map places it with the parent.
    if (CQKDActiveZone* showHide = GetZone(kShowHideZone))
        SetUpClicableZone(showHide);
}

IQKDDrawing* CKQTopicDrawing::iGetParent() const
{
    CKQTopicTail* tail = GetTopicTail();
    CQKDDrawing* destination = tail != nullptr ? tail->GetDestination() : nullptr;
    return destination;
}

// Narrower than iGetParent: a line may lead to a drawing that is not a topic, and then this
// answers null while iGetParent still returns that drawing.
CKQTopicDrawing* CKQTopicDrawing::GetParentTopic() const
{
    CKQTopicTail* tail = GetTopicTail();
    CQKDDrawing* destination = tail != nullptr ? tail->GetDestination() : nullptr;
    return destination != nullptr && destination->IsKindOf(&class_CKQTopicDrawing)
               ? static_cast<CKQTopicDrawing*>(destination)
               : nullptr;
}

void CKQTopicDrawing::iShow()
{
    Show();
    CKQTopicTail* tail = GetTopicTail();
    // A topic without a parent, such as a central one, has a line that leads nowhere, and that
    // line must stay hidden.
    if (tail != nullptr && tail->GetDestination() != nullptr)
        tail->iShow();
}

void CKQTopicDrawing::iHide()
{
    if (CKQTopicTail* tail = GetTopicTail())
        tail->Hide();
    Hide();
}

// --- Layout setters -----------------------------------------------------------------------

void CKQTopicDrawing::SetEmbImageSize(TQKSize<double> const& size)
{
    // This setter and those after it only store their value. They neither measure nor repaint, so
    // whoever changes a part of the layout must write the other parts that depend on it and then
    // have the topic updated.
    Change([&size](CKQTopicDrawingFields& data) { data.m_szEmbImage = size; });
}

void CKQTopicDrawing::SetImageID(int id)
{
    // An ID of -1 stands for no picture, which is what RecalcImageSelected tests.
    Change([id](CKQTopicDrawingFields& data) { data.m_nImageID = id; });
}

void CKQTopicDrawing::iSetBGImageID(int id)
{
    Change([id](CKQTopicDrawingFields& data) { data.m_nBGImageID = id; });
}

void CKQTopicDrawing::SetANumSize(TQKSize<double> const& size)
{
    Change([&size](CKQTopicDrawingFields& data) { data.m_szANum = size; });
}

void CKQTopicDrawing::SetIconsSize(TQKSize<double> const& size)
{
    Change([&size](CKQTopicDrawingFields& data) { data.m_szIcons = size; });
}

void CKQTopicDrawing::SetTextSize(TQKSize<double> const& size)
{
    Change([&size](CKQTopicDrawingFields& data) { data.m_szText = size; });
}

void CKQTopicDrawing::SetANumOrigin(TQKPoint<double> const& origin)
{
    Change([&origin](CKQTopicDrawingFields& data) { data.m_ptANum = origin; });
}

void CKQTopicDrawing::SetIconsOrigin(TQKPoint<double> const& origin)
{
    Change([&origin](CKQTopicDrawingFields& data) { data.m_ptIcons = origin; });
}

void CKQTopicDrawing::SetImageOrigin(TQKPoint<double> const& origin)
{
    Change([&origin](CKQTopicDrawingFields& data) { data.m_ptImage = origin; });
}

void CKQTopicDrawing::SetTextOrigin(TQKPoint<double> const& origin)
{
    Change([&origin](CKQTopicDrawingFields& data) { data.m_ptText = origin; });
}

void CKQTopicDrawing::SetInnerBound(TQKRect<double> const& rect)
{
    Change([&rect](CKQTopicDrawingFields& data) { data.m_rcInner = rect; });
}

void CKQTopicDrawing::SetAutoNumber(std::wstring const& number)
{
    Change([&number](CKQTopicDrawingFields& data) { data.m_sAutoNumber = number; });
}

void CKQTopicDrawing::SetIcons(std::vector<QKLong> const& icons)
{
    Change([&icons](CKQTopicDrawingFields& data) { data.m_vIcons = icons; });
}

void CKQTopicDrawing::SetCallout(bool callout)
{
    Change([callout](CKQTopicDrawingFields& data) { data.m_bCallout = callout ? 1 : 0; });
}

void CKQTopicDrawing::SetCalloutPointer(QKLong kind)
{
    Change([kind](CKQTopicDrawingFields& data) { data.m_nCalloutPointer = kind; });
}

void CKQTopicDrawing::SetCalloutStyle(QKLong style)
{
    Change([style](CKQTopicDrawingFields& data) { data.m_nCalloutStyle = style; });
}

TQKRect<double> CKQTopicDrawing::GetTopicMargins() const
{
    CQKDStyle* style = GetStyle(false);
    auto* attrib = style != nullptr
                       ? dynamic_cast<CQKDStyleAttribRect*>(style->GetAttribIn(KQAttrib(kKQAttrTopicMargins), false, false))
                       : nullptr;
    // With no style, or no margin attribute in it, the margins are zero on all four sides rather
    // than some default width.
    return attrib != nullptr ? attrib->GetValue() : TQKRect<double>(0.0, 0.0, 0.0, 0.0);
}

int CKQTopicDrawing::StyleInteger(EKQMapStyleAttrib id, int fallback) const
{
    CQKDStyle* style = GetStyle(false);
    auto* attrib =
        style != nullptr ? QKRttiCast<CQKDStyleAttribVariant>(style->GetAttribIn(KQAttrib(id), false, false)) : nullptr;
    return attrib != nullptr ? attrib->GetValue().AsInteger() : fallback;
}

// --- Text -------------------------------------------------------------------------------------

void CKQTopicDrawing::SetText(wchar_t const* text)
{
    // The dirty bit tells later work that the text has changed, even when the new text equals the
    // old. A null pointer is stored as an empty text.
    m_nDirty |= kDirtyText;
    std::wstring const value = text != nullptr ? text : L"";
    Change([&value](CKQTopicDrawingFields& data) { data.m_sText = value; });
}

void CKQTopicDrawing::OnChangePreferredTextWidth(double width)
{
    // Widths are kept whole and never below the minimum: a drag to 180.7 gives 180 if the minimum
    // is lower, and any width under the minimum gives the minimum itself.
    OnSetPreferredTextAZWidth(width < kMinTextWidth ? kMinTextWidth : std::trunc(width));
}

void CKQTopicDrawing::NormaliseReadText(std::wstring& text)
{
    platform::rtf::RtfTailRepair::Repair(text);
}

// --- Selection of the picture ---------------------------------------------------------

void CKQTopicDrawing::RecalcImageSelected()
{
    // This can only take the picture's selection away, never give it. It lasts while the topic is
    // selected, is the only one selected and still has a picture; adding a second drawing to the
    // selection ends it.
    if (!m_bImageSelected)
        return;
    CQKDDrawManager* manager = GetDrawManager();
    CQKDSelectionManager* selection = manager != nullptr ? manager->GetSelectionManager() : nullptr;
    bool const alone = selection == nullptr || selection->drSize() < 2;
    m_bImageSelected = IsSelected() && alone && TopicProps().m_nImageID != -1;
}

void CKQTopicDrawing::Deselect()
{
    CQKDDrawing::Deselect();
    m_bImageSelected = false;
}

bool CKQTopicDrawing::HasAnyoneCustomStyle() const
{
    // Only the topic's own style is asked. A topic without one has no format of its own, whatever
    // it inherits, and one listed attribute is enough for true.
    CQKDStyle* own = GetStyle(true);
    if (own == nullptr)
        return false;
    return std::any_of(std::begin(kTopicFormatAttribs), std::end(kTopicFormatAttribs), [own](int id) {
        return own->GetAttribIn(static_cast<EQKDStyleAttribID>(id), true, false) != nullptr;
    });
}

// --- Life ------------------------------------------------------------------------------------

void CKQTopicDrawing::KeepTailWithTopic(CQKDObject* owner)
{
    CKQTopicTail* tail = GetTopicTail();
    if (tail == nullptr || tail->IsDelete())
        return;
    // Both are the page's draw manager nearly always, which the cast takes
    // without walking the class graph: every new topic is placed twice.
    CQKDDrawingStorage* wanted = nullptr;
    // A topic with no owner, or one owned by the in-place preview manager, wants no storage for
    // its line, so the line is only taken out of where it was. For a topic newly placed on the
    // page there is no current storage, and the line is only added.
    if (owner != nullptr && !owner->IsKindOf(&class_CQKDWYSIWYGManager))
        wanted = QKUsualCast<CQKDDrawingStorage, CKQVozuDevDrawManager>(owner);
    CQKDDrawingStorage* current = QKUsualCast<CQKDDrawingStorage, CKQVozuDevDrawManager>(tail->GetOwner());
    if (wanted == current)
        return;
    if (current != nullptr)
        current->drRemove(tail);
    if (wanted != nullptr)
        wanted->drAdd(tail);
}

void CKQTopicDrawing::SetOwner(CQKDObject* owner)
{
    CQKDDrawing::SetOwner(owner);
    // The line is moved before the preview step: KeepTailWithTopic takes it out of the page's
    // storage, and ReleaseTailForPreview then cuts its remaining ties to the page.
    KeepTailWithTopic(owner);
    if (owner != nullptr && owner->IsKindOf(&class_CQKDWYSIWYGManager))
        ReleaseTailForPreview();
}

void CKQTopicDrawing::ReleaseTailForPreview()
{
    CKQTopicTail* tail = GetTopicTail();
    // The second test makes a repeated call harmless: the same line is not released twice when the
    // owner is set again.
    if (tail == nullptr || m_previewTail == tail)
        return;
    // The parent is reached through the line's destination, so it must forget the line before the
    // destination is cleared. The clearing calls the CQKDConnector version by name, which passes
    // by any override in the line's own class.
    if (CKQTopicDrawing* parent = tail->GetDestinationTopic())
        parent->ForgetChildTail(tail);
    // Nothing of the page may listen to it or name it.
    tail->CQKDConnector::SetDestination(nullptr);
    // From here on this drawing owns the line and its destructor deletes it, so the undo manager
    // must not go on holding it.
    if (CQKStateUndoManager* undo = tail->GetUndoManager())
        undo->UnregisterUndoObject(tail);
    tail->SetPreviewCopy(true);
    m_previewTail = tail;
}

void CKQTopicDrawing::Delete()
{
    // A line that lies in a storage is deleted through that storage, so that it does not stay
    // listed there; one without a storage is deleted directly. This comes before the base class
    // deletes the topic, while the record still gives access to the line.
    if (CKQTopicTail* tail = GetTopicTail(); tail != nullptr && !tail->IsDelete()) {
        if (auto* storage = dynamic_cast<CQKDDrawingStorage*>(tail->GetOwner()))
            storage->drDelete(tail);
        else
            tail->Delete();
    }
    Change([](CKQTopicDrawingFields& data) { data.m_pImageDrawing = CKQTopicImageDrawingRef(); });
    CQKDDrawing::Delete();
    DropStaleZoneToolTips();
}

// The copy carries the content, format and parent of this topic, but not its sub-topic lines or
// relations, which assign leaves empty. The answer is null without an object manager.
CQKDDrawing* CKQTopicDrawing::Clone()
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    CQKDUpdateScope const update(this);
    auto* copy = dynamic_cast<CKQTopicDrawing*>(objects->CreateObjectByClassID(&class_CKQTopicDrawing));
    if (copy != nullptr)
        copy->assign(*this);
    return copy;
}

CQKDDrawing& CKQTopicDrawing::assign(CQKDDrawing const& other)
{
    auto const* topic = dynamic_cast<CKQTopicDrawing const*>(&other);
    // For a drawing that is not a topic, for the topic itself or once this one is deleted, only
    // the base class copies; the topic fields stay as they are.
    if (topic == nullptr || topic == this || IsDelete())
        return CQKDDrawing::assign(other);
    // The library copies the zones by position: ours follow theirs there.
    CQKDDrawing::assign(other);
    CQKDDrawManager* manager = GetDrawManager();
    // Begun here and ended at the bottom, so the many changes between count as one update. A
    // return added in between would leave the manager's update open.
    if (manager != nullptr)
        manager->CQKUpdaterBase::BeginUpdate();
    iSetParent(topic->iGetParent());
    CKQTopicDrawingFields const& theirs = topic->TopicProps();
    std::vector<CQKDActiveZoneRef> matched(kTextZone + 1);
    for (int index = kNoteZone; index <= kTextZone; ++index) {
        CQKDActiveZone* zone = topic->GetZone(index);
        // A zone of the other topic is found again by its place in the list: if its text zone is
        // third there, ours is the third zone here. The class must match too, otherwise the
        // reference stays empty rather than naming a zone of the wrong kind.
        int const position = zone != nullptr ? topic->azFind(zone) : -1;
        CQKDActiveZone* ours = position >= 0 ? azGet(static_cast<unsigned>(position)) : nullptr;
        if (ours != nullptr && ours->GetClassID() == zone->GetClassID())
            matched[static_cast<std::size_t>(index)] = CQKDActiveZoneRef(ours);
    }
    Change([&](CKQTopicDrawingFields& data) {
        data.m_nIconWidth = theirs.m_nIconWidth;
        data.m_nIconHeight = theirs.m_nIconHeight;
        data.m_nImageID = theirs.m_nImageID;
        data.m_nBGImageID = theirs.m_nBGImageID;
        data.m_szANum = theirs.m_szANum;
        data.m_szIcons = theirs.m_szIcons;
        data.m_szEmbImage = theirs.m_szEmbImage;
        data.m_szText = theirs.m_szText;
        data.m_sText = theirs.m_sText;
        data.m_sAutoNumber = theirs.m_sAutoNumber;
        data.m_ptANum = theirs.m_ptANum;
        data.m_ptIcons = theirs.m_ptIcons;
        data.m_ptImage = theirs.m_ptImage;
        data.m_ptText = theirs.m_ptText;
        data.m_rcInner = theirs.m_rcInner;
        data.m_dPendingTextWidth = theirs.m_dPendingTextWidth;
        data.m_dPreferredTextWidth = theirs.m_dPreferredTextWidth;
        data.m_vIcons = theirs.m_vIcons;
        data.m_dSubExtent = theirs.m_dSubExtent;
        data.m_dSubOffset = theirs.m_dSubOffset;
        data.m_bCallout = theirs.m_bCallout;
        data.m_nCalloutPointer = theirs.m_nCalloutPointer;
        data.m_nCalloutStyle = theirs.m_nCalloutStyle;
        // These three hold what belongs to the other topic alone: lines that lead to it, relations
        // that end at it, and icon zones keyed by the IDs of its own zones. The line and picture
        // references are not copied either, so this topic keeps its own.
        data.m_setChildTails.clear();
        data.m_vRelations.clear();
        data.m_mapIconZones.clear();
        for (int index = kNoteZone; index <= kTextZone; ++index)
            data.*ZoneField(index) = matched[static_cast<std::size_t>(index)];
    });
    // The picture drawing is copied by content into the one this topic already has, so the two
    // topics never share one.
    if (CKQTopicImageDrawing* image = GetImageDrawing(); image != nullptr && topic->GetImageDrawing() != nullptr)
        image->assign(*topic->GetImageDrawing());
    for (int index = kNoteZone; index <= kTextZone; ++index) {
        CQKDActiveZone* zone = topic->GetZone(index);
        // A zone the other topic lacks, or has switched off, is switched off here as well, so
        // nothing active is left over from before the copy.
        ActivateActiveZone(index, zone != nullptr && zone->IsActive(), true);
    }
    iSetShowHideState(topic->iGetShowHideState());
    iUpdateIcons();
    if (manager != nullptr)
        manager->CQKUpdaterBase::EndUpdate();
    return *this;
}

// --- Store --------------------------------------------------------------------------------------

void CKQTopicDrawing::Serialize(CQKArch* archive)
{
    // The base part comes first in both directions. Without an object manager the references
    // cannot be handled, and the topic's part is then skipped whether storing or reading.
    CQKDDrawing::Serialize(archive);
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    // The same field lists serve both directions.
    auto sizes = [](auto& d) { return std::tie(d.m_szANum, d.m_szIcons, d.m_szEmbImage, d.m_szText); };
    // The tie takes its constness from the record: storing gets constant references, reading gets
    // writable ones. The order inside each tie is the order in the store, so moving a field
    // changes the format.
    auto points = [](auto& d) { return std::tie(d.m_ptANum, d.m_ptIcons, d.m_ptImage, d.m_ptText); };
    auto zones = [](auto& d) {
        return std::tie(d.m_pNoteZone, d.m_pTaskInfoZone, d.m_pHyperlinkZone, d.m_pShowHideZone, d.m_pTextZone);
    };
    if (archive->IsStoring()) {
        CKQTopicDrawingFields const& props = TopicProps();
        // The comma fold runs strictly from left to right, so the number's width and height are
        // written first and the text's last.
        std::apply([archive](auto&... s) { ((*archive << s.Width() << s.Height()), ...); }, sizes(props));
        std::apply([archive](auto&... p) { ((*archive << p.x << p.y), ...); }, points(props));
        *archive << props.m_rcInner.left << props.m_rcInner.top << props.m_rcInner.right << props.m_rcInner.bottom;
        std::apply([archive, objects](auto&... z) { (objects->_WriteObjectPtr(archive, z), ...); }, zones(props));
        *archive << props.m_nIconWidth << props.m_nIconHeight << props.m_dPreferredTextWidth;
        *archive << props.m_nImageID << props.m_nBGImageID << props.m_dPendingTextWidth;
        *archive << props.m_sAutoNumber << props.m_sText;
        objects->_WriteObjectPtr(archive, props.m_pTail);
        objects->_WriteObjectPtr(archive, props.m_pImageDrawing);
        *archive << static_cast<QKLong>(props.m_vIcons.size());
        for (QKLong const icon : props.m_vIcons)
            *archive << icon;
        *archive << static_cast<QKLong>(props.m_mapIconZones.size());
        for (auto const& [zone, icon] : props.m_mapIconZones)
            *archive << zone << icon;
        objects->_WriteObjVectorT(archive, props.m_setChildTails);
        for (double const value : props.m_dSubExtent)
            *archive << value;
        for (double const value : props.m_dSubOffset)
            *archive << value;
        *archive << props.m_bCallout << props.m_nCalloutPointer;
        objects->_WriteObjVectorT(archive, props.m_vRelations);
        return;
    }
    auto* record = Write<CKQTopicDrawingProp>();
    if (record == nullptr)
        return;
    // The references read here are bound once the whole store is read, in
    // the block this answers: no copy of the record shares it before then.
    CKQTopicDrawingFields* const data = &record->m_topic.Change();
    std::apply(
        [archive](auto&... s) {
            // A size gives its width and height as values when written, so reading goes through
            // two local numbers and builds the size anew.
            auto readSize = [archive](TQKSize<double>& size) {
                double w = 0.0, h = 0.0;
                *archive >> w >> h;
                size = TQKSize<double>(w, h);
            };
            (readSize(s), ...);
        },
        sizes(*data));
    std::apply([archive](auto&... p) { ((*archive >> p.x >> p.y), ...); }, points(*data));
    *archive >> data->m_rcInner.left >> data->m_rcInner.top >> data->m_rcInner.right >> data->m_rcInner.bottom;
    std::apply([archive, objects](auto&... z) { (objects->_ReadObjectPtr(archive, z, true), ...); }, zones(*data));
    *archive >> data->m_nIconWidth >> data->m_nIconHeight >> data->m_dPreferredTextWidth;
    *archive >> data->m_nImageID >> data->m_nBGImageID >> data->m_dPendingTextWidth;
    *archive >> data->m_sAutoNumber >> data->m_sText;
    // Only text from a store goes through the repair; SetText keeps its text as given.
    NormaliseReadText(data->m_sText);
    objects->_ReadObjectPtr(archive, data->m_pTail, true);
    objects->_ReadObjectPtr(archive, data->m_pImageDrawing, true);
    QKLong count = 0;
    *archive >> count;
    // Cleared before the count is checked, so a refused count leaves an empty list and not the
    // icons held before. With 4 bytes for each icon, a count of 5 needs 20 bytes still unread.
    data->m_vIcons.clear();
    if (!TopicRecordCountFits(archive, count, 4))
        return;
    data->m_vIcons.resize(static_cast<std::size_t>(count));
    for (QKLong& icon : data->m_vIcons)
        *archive >> icon;
    count = 0;
    *archive >> count;
    data->m_mapIconZones.clear();
    // The keys read below are zone IDs as they were in the store. RestoreSerializedData needs this
    // mark to translate them, and it is set before the count check so that it holds on the early
    // return too.
    m_bIconZonesOfStream = true;
    if (!TopicRecordCountFits(archive, count, 8))
        return;
    for (QKLong n = 0; n < count; ++n) {
        QKLong zone = 0, icon = 0;
        *archive >> zone >> icon;
        // Each entry takes two numbers, hence the 8 bytes in the check. If a zone appears twice,
        // the later icon wins.
        data->m_mapIconZones[zone] = icon;
    }
    objects->_ReadObjSetT(archive, data->m_setChildTails);
    for (double& value : data->m_dSubExtent)
        *archive >> value;
    for (double& value : data->m_dSubOffset)
        *archive >> value;
    *archive >> data->m_bCallout >> data->m_nCalloutPointer;
    objects->_ReadObjVectorT(archive, data->m_vRelations, false);
}

void CKQTopicDrawing::RestoreSerializedData(CQKDStateManager* stateManager)
{
    CQKDDrawing::RestoreSerializedData(stateManager);
    auto* objects = GetObjectManager();
    std::map<QKLong, QKLong> rekeyed;
    // Keys just read are the stream's IDs of zones the read renumbered;
    // they are translated once (a drawing may be restored more than once).
    bool const translate = std::exchange(m_bIconZonesOfStream, false);
    // Suppose the store holds zone 12 with icon 0 and the load gave that zone the ID 57: the entry
    // becomes 57 with icon 0. On a second restore the key 57 is looked up as a current ID and
    // stays. Entries whose zone is not found, or whose icon is negative, are dropped.
    for (auto const& [zoneID, icon] : TopicProps().m_mapIconZones) {
        auto* zone = objects != nullptr ? objects->GetObjectByID(static_cast<int>(zoneID), translate) : nullptr;
        // Every icon keeps its zone, symbol 0 included.
        if (zone != nullptr && icon >= 0)
            rekeyed[zone->GetID()] = icon;
    }
    // The record is written only when a key really changed, so a restore that finds nothing to
    // translate leaves it untouched.
    if (rekeyed != TopicProps().m_mapIconZones)
        Change([&rekeyed](CKQTopicDrawingFields& data) { data.m_mapIconZones = rekeyed; });
    // Init returned before this step during the load, so the side handles are switched on here.
    // All dirty bits are set because nothing has been worked out yet for the data just read.
    EnableResizing(kSideHandles);
    m_nDirty = ~0u;
}

void CKQTopicDrawing::OnUndoRedo(EQKUndoObjectEventType type)
{
    CQKDDrawing::OnUndoRedo(type);
    DropStaleZoneToolTips();
    if (IsDelete())
        return;
    // Undo brings back the record but not who listens to whom, so those ties are made again here.
    // The line must still start at this topic, as an undone step may have changed its ends.
    if (CKQTopicTail* tail = GetTopicTail(); tail != nullptr && !tail->IsDelete() && tail->GetSource() == this)
        AddListener(tail);
    for (CKQTopicTailRef const& reference : TopicProps().m_setChildTails) {
        CKQTopicTail* tail = reference.Get();
        // A line in the set is tied again only if it is alive and really leads here. Both
        // directions are needed: the line follows this topic, and the topic hears of the line's
        // deletion in OnNotify.
        if (tail == nullptr || tail->IsDelete() || tail->GetDestination() != this)
            continue;
        AddListener(tail);
        tail->AddListener(this);
    }
}

void CKQTopicDrawing::iUpdate()
{
    // Icons and text zone are brought up to date before the topic is resized to its content, and
    // the picture is updated last, once the topic has its new size.
    iUpdateIcons();
    ActivateActiveZone(kTextZone, true, true);
    ResizeToContent();
    iUpdateImage();
}
