// Drag and drop on the page: the page controller is the drag delegate of
// its map and its outline. The map takes branch records, quick symbols,
// clipart, text and pictures (a picture-like thing lights the topic under
// the pointer and the part of it where it would go); the outline takes
// text only. Topics dragged out of the map are offered as a branch record,
// text and a picture, from copies the drag owns.
//
// Dropped bytes are outside input: a symbol or clipart drop shorter than
// its 32-bit index, or naming no picture, changes nothing.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <cstring>

#include "CKQGridControl.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKArch.h"
#include "CVJImageList.h"
#include "ClipboardFormats.h"
#include "IKQBranch.h"
#include "IKQApplicationPictures.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "KQPictureCopy.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"
#include "QKDStateManager.h"
#include "QKDState.h"
#include "QKDStyle.h"
#include "QKDStyleAttribVariant.h"
#include "CQKVariant.h"

namespace kq_map_drop {

// No drop area of a topic.
constexpr int kAreaNone = 0;
// What DoStartDrag answers when the drag came back over its source.
constexpr int kDragReturned = 3;

// Copies the bytes instead of casting the pointer, because dropped data need not be aligned for a
// 32-bit read. Three bytes give no index; of six bytes the first four are read and the rest
// ignored.
std::optional<std::uint32_t> IndexOf(void const* data, QKULong size)
{
    std::uint32_t index = 0;
    if (data == nullptr || size < sizeof(index))
        return std::nullopt;
    std::memcpy(&index, data, sizeof(index));
    return index;
}

// Format 0 never counts as offered, since OnQueryAcceptedDDTypes uses 0 to answer that nothing
// matched.
bool Offers(unsigned const* formats, unsigned count, unsigned format)
{
    return formats != nullptr && format != 0 && std::find(formats, formats + count, format) != formats + count;
}

}  // namespace kq_map_drop

// Appends to the list without clearing it. The order is a preference: OnQueryAcceptedDDTypes takes
// the first format here that the drag offers, so a branch record wins over its text or picture.
void CKQVozuDevViewController::EnumDragAcceptTypes(std::vector<unsigned>& formats, EKQViewCtrlrDNDAcceptingView view)
{
    if (view == kAcceptMap)
        formats.insert(formats.end(), {cbdf_id_CBF_KQ_BRANCH, cbdf_id_CBF_KQ_QSYMBOL, cbdf_id_CBF_KQ_CLIPART,
                                       cbdf_id_QK_UNICODE_STRING, cbdf_id_QK_IMAGE, cbdf_id_QK_RTF_TEXT});
    else if (view == kAcceptOutline)
        formats.insert(formats.end(), {cbdf_id_CBF_KQ_BRANCH, cbdf_id_QK_UNICODE_STRING});
}

// The map is converted to its CQKView base before comparing, so that both pointers refer to the
// same base. A true answer also proves that the map exists, which OnDragOver relies on.
bool CKQVozuDevViewController::IsMapView(CQKView const* view) const
{
    CKQVozuDevDrawManager const* map = GetVozuDevDrawManager();
    return view != nullptr && map != nullptr && view == static_cast<CQKView const*>(map);
}

bool CKQVozuDevViewController::IsOutlineView(CQKView const* view) const
{
    CKQGridControl const* grid = GetGridControl();
    return view != nullptr && grid != nullptr && view == static_cast<CQKView const*>(grid);
}

// A view that is neither map nor outline adds nothing, which makes the query below answer 0 and
// OnDragEnter refuse the drag.
void CKQVozuDevViewController::EnumAcceptedDragTypes(std::vector<unsigned>& formats, CQKView* view)
{
    if (IsMapView(view))
        EnumDragAcceptTypes(formats, kAcceptMap);
    else if (IsOutlineView(view))
        EnumDragAcceptTypes(formats, kAcceptOutline);
}

// Follows the view's order of preference, not the order of the offer: a drag offering text, then a
// branch record, gets the branch record on the map.
unsigned CKQVozuDevViewController::OnQueryAcceptedDDTypes(unsigned const* formats, unsigned count, CQKView* view)
{
    std::vector<unsigned> accepted;
    EnumAcceptedDragTypes(accepted, view);
    for (unsigned format : accepted)
        if (kq_map_drop::Offers(formats, count, format))
            return format;
    return 0;
}

// Decides once, on entry, how the drag will behave. m_bDropOnTopics says whether OnDragOver looks
// for a topic to light, m_bDragSymbol whether the topic's areas are left out, and
// m_bGridDropAllowed whether the outline takes the drop. Answers 1 to accept and 0 to refuse.
QKLong CKQVozuDevViewController::OnDragEnter(unsigned const* formats, unsigned count, TQKPoint<double> const&,
                                             CQKView* view)
{
    // A match also proves that formats is not null and count not zero, which the direct reads and
    // searches below depend on.
    if (OnQueryAcceptedDDTypes(formats, count, view) == 0)
        return 0;
    if (IsMapView(view)) {
        if (count > 0 && formats[0] == cbdf_id_CBF_KQ_BRANCH)
            m_bDropOnTopics = false;
        if (kq_map_drop::Offers(formats, count, cbdf_id_CBF_KQ_QSYMBOL))
            m_bDragSymbol = true;
        unsigned const* end = formats + count;
        unsigned const* image = std::find(formats, end, cbdf_id_QK_IMAGE);
        unsigned const* text = std::find(formats, end, cbdf_id_QK_UNICODE_STRING);
        // Text offered before a picture marks the drag as mainly text, which goes on the map and
        // not on a topic: text then image lights nothing, image then text lights topics.
        if (image != end && text != end && text < image)
            m_bDropOnTopics = false;
        // The flag can go from true to false here but not back, so it must be true on entry;
        // OnDragLeave and OnDrop set it again. Plain text ends up false, as it offers no picture,
        // symbol or clipart.
        if (m_bDropOnTopics)
            m_bDropOnTopics = image != end || m_bDragSymbol ||
                              kq_map_drop::Offers(formats, count, cbdf_id_CBF_KQ_CLIPART);
        m_dragIn.m_bIsDragNow = true;
        return 1;
    }
    if (IsOutlineView(view)) {
        // The outline lists the branch format as accepted, yet a drag offering it is refused here,
        // as is a drag that started from this map's own topics. The lowered flag makes OnDragOver
        // go on refusing until OnDragLeave or OnDrop raises it.
        if (m_dragOut.m_bIsDragNow || kq_map_drop::Offers(formats, count, cbdf_id_CBF_KQ_BRANCH)) {
            m_bGridDropAllowed = false;
            return 0;
        }
        return 1;
    }
    return 0;
}

// The lit topic shows as the draw manager's overlapped drawing, with the
// drop area it was given.
void CKQVozuDevViewController::HighlightTopic(CKQTopicDrawing* topic, int area)
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return;
    // The topic lit before must be cleared and repainted while its pointer is still known; the
    // next assignment overwrites it. The same topic with another area skips this and is repainted
    // once below.
    if (m_dragIn.m_pCurTopicUnderDragCursor != nullptr && m_dragIn.m_pCurTopicUnderDragCursor != topic) {
        m_dragIn.m_pCurTopicUnderDragCursor->SetHighlightArea(kq_map_drop::kAreaNone);
        m_dragIn.m_pCurTopicUnderDragCursor->iInvalidate();
    }
    m_dragIn.m_pCurTopicUnderDragCursor = topic;
    m_nLastHighlightArea = area;
    if (topic != nullptr) {
        topic->SetHighlightArea(area);
        topic->iInvalidate();
    }
    if (map->GetOverlappedDrawing() != topic)
        map->SetOverlappedDrawing(topic);
}

// Passing null through HighlightTopic unlights the old topic, drops the stored pointer and clears
// the overlapped drawing together. Code that still needs the lit topic must read it before calling
// this.
void CKQVozuDevViewController::ForgetHighlight()
{
    HighlightTopic(nullptr, kq_map_drop::kAreaNone);
}

QKLong CKQVozuDevViewController::OnDragOver(TQKPoint<double> const& point, CQKView* view)
{
    if (IsOutlineView(view))
        return !m_dragOut.m_bIsDragNow && m_bGridDropAllowed ? 1 : 0;
    if (!IsMapView(view))
        return 0;
    // Drags that don't go on topics are accepted anywhere on the map, without a search for what
    // lies under the pointer.
    if (!m_bDropOnTopics)
        return 1;
    CQKDDrawing* under = GetVozuDevDrawManager()->FindDrawingByPos(point, false, &class_CQKDDrawing);
    auto* topic = dynamic_cast<CKQTopicDrawing*>(under);
    // A hidden topic, or one whose drawing leads to no branch position, counts as empty map: the
    // old highlight goes, but the drop stays allowed.
    if (topic == nullptr || !topic->iIsVisible() || FindBranchPosByDrawing(topic) == nullptr) {
        if (m_dragIn.m_pCurTopicUnderDragCursor != nullptr)
            ForgetHighlight();
        return 1;
    }
    int area = kq_map_drop::kAreaNone;
    // A symbol is applied to the topic as a whole, so its area stays kAreaNone.
    if (!m_bDragSymbol) {
        TQKPoint<double> const origin = topic->GetGlobalOrigin();
        // The area is asked for in the topic's own coordinates: a pointer at (130, 60) over a
        // topic at (100, 50) is passed as (30, 10).
        area = topic->GetHighlitedArea(TQKPoint<double>(point.x - origin.x, point.y - origin.y));
    }
    // Comes at each pointer move, so the topic is repainted just when the topic or the area under
    // the pointer has changed.
    if (topic != m_dragIn.m_pCurTopicUnderDragCursor || area != m_nLastHighlightArea)
        HighlightTopic(topic, area);
    return 1;
}

// Puts the inbound state back to what OnDragEnter expects to start from. The highlight has to go
// first: resetting m_dragIn loses the pointer to the lit topic, which would then stay lit.
void CKQVozuDevViewController::OnDragLeave()
{
    if (m_dragIn.m_pCurTopicUnderDragCursor != nullptr)
        ForgetHighlight();
    m_bDragSymbol = false;
    m_bGridDropAllowed = true;
    m_dragIn = CKQViewCtrlrDragInData{};
    m_bDropOnTopics = true;
}

// Raises the two flags that OnDragEnter may have lowered. The lit topic is left alone, because
// DoDropImage and DoDropOurFmt still read it to know where the drop goes.
QKLong CKQVozuDevViewController::OnDrop(unsigned const*, unsigned, TQKPoint<double> const&, CQKView*)
{
    m_bDropOnTopics = true;
    m_bGridDropAllowed = true;
    if (IKQPageDocument* document = GetKQDoc())
        document->SetModified(true);
    return 1;
}

// The two views differ in the fourth argument to PasteText. A drop on another view pastes nothing
// but still ends the inbound drag.
QKLong CKQVozuDevViewController::DoDropText(std::wstring const& text, TQKPoint<double> const& point, CQKView* view,
                                            bool isRTF)
{
    if (IsMapView(view))
        PasteText(text, &point, true, true, isRTF);
    else if (IsOutlineView(view))
        PasteText(text, &point, true, false, isRTF);
    m_dragIn.m_bIsDragNow = false;
    return 1;
}

QKLong CKQVozuDevViewController::DoDropImage(GYBMContext const* bitmap, TQKPoint<double> const& point, CQKView* view)
{
    if (IsMapView(view) && bitmap != nullptr) {
        // The bitmap belongs to the caller and is const, so a copy is pasted. The lit topic is
        // passed along as the place for the picture, which is why the highlight is forgotten after
        // this and not before.
        if (std::unique_ptr<GYBMContext> copy = KQCopyPicture(*bitmap))
            PasteBitmap(std::shared_ptr<GYBMContext>(std::move(copy)), &point, m_dragIn.m_pCurTopicUnderDragCursor,
                        true, true);
        if (m_dragIn.m_pCurTopicUnderDragCursor != nullptr)
            ForgetHighlight();
        m_bDragSymbol = false;
        UpdateThumbnail();
    }
    m_dragIn.m_bIsDragNow = false;
    return 1;
}

// Branch records, symbols and clipart go to the map alone; another view just ends the inbound
// drag. The answer is 1 even when the data named nothing usable.
QKLong CKQVozuDevViewController::DoDropOurFmt(void const* data, QKULong size, unsigned format,
                                              TQKPoint<double> const& point, CQKView* view)
{
    if (!IsMapView(view)) {
        m_dragIn.m_bIsDragNow = false;
        return 1;
    }
    if (format == cbdf_id_CBF_KQ_BRANCH) {
        std::vector<CQKDDrawing*> pasted;
        PasteBranches(data, size, &point, pasted, false);
    } else if (format == cbdf_id_CBF_KQ_QSYMBOL) {
        if (std::optional<std::uint32_t> const index = kq_map_drop::IndexOf(data, size))
            DropSymbol(*index, point);
        m_bDragSymbol = false;
    } else if (format == cbdf_id_CBF_KQ_CLIPART) {
        if (std::optional<std::uint32_t> const id = kq_map_drop::IndexOf(data, size))
            DropClipart(*id, point);
    }
    // The symbol and clipart drops may have forgotten the highlight already. This catches the
    // remaining cases, such as data too short to hold an index, where the topic would otherwise
    // stay lit.
    if (m_dragIn.m_pCurTopicUnderDragCursor != nullptr)
        ForgetHighlight();
    UpdateThumbnail();
    m_dragIn.m_bIsDragNow = false;
    return 1;
}

// A symbol's picture free on the map, or the symbol applied to the lit
// topic; an index naming no symbol changes nothing.
void CKQVozuDevViewController::DropSymbol(std::uint32_t index, TQKPoint<double> const& point)
{
    IKQPageDocument* document = GetKQDoc();
    constexpr std::uint32_t kSymbols = 100;
    // The index is checked while still unsigned, before the cast to int: 99 is looked up, 100 and
    // above give no picture.
    GYBMContext* picture = document != nullptr && index < kSymbols ? document->GetSymbolImage(static_cast<int>(index))
                                                                    : nullptr;
    if (picture == nullptr)
        return;
    CKQTopicDrawing* topic = m_dragIn.m_pCurTopicUnderDragCursor;
    IKQBranchPos* position = topic != nullptr ? FindBranchPosByDrawing(topic) : nullptr;
    // Opened after the picture is known to exist, so an index naming none leaves no empty undo
    // step.
    BeginInsertGroup();
    if (position == nullptr) {
        // The document keeps its symbol picture; the paste gets a copy it can share ownership of.
        if (std::unique_ptr<GYBMContext> copy = KQCopyPicture(*picture))
            PasteBitmap(std::shared_ptr<GYBMContext>(std::move(copy)), &point, nullptr, false, false);
    } else {
        KernelBeginUpdate();
        document->DoActionWithSymbol(position->GetBranch(), static_cast<int>(index));
        KernelEndUpdate();
        ForgetHighlight();
    }
    EndInsertGroup();
}

// Works like DropSymbol, but on a topic the part under the pointer decides how the picture is
// used, through the area passed to PutPictureOnTopic.
void CKQVozuDevViewController::DropClipart(std::uint32_t id, TQKPoint<double> const& point)
{
    // The clipart the map paints topics' clipart from.
    IKQPageDocument* document = GetKQDoc();
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    IKQApplicationPictures* clipart = map != nullptr ? map->GetApplicationPictures() : nullptr;
    // The largest value that fits a signed 32-bit int. An ID of 0x80000000 would turn negative in
    // the cast below, so it is refused first.
    constexpr std::uint32_t kMostID = 0x7FFFFFFF;
    GYBMContext* picture = document != nullptr && clipart != nullptr && id <= kMostID
                               ? clipart->GetClipartImage(static_cast<int>(id))
                               : nullptr;
    if (picture == nullptr)
        return;
    CKQTopicDrawing* topic = m_dragIn.m_pCurTopicUnderDragCursor;
    BeginInsertGroup();
    if (topic == nullptr || FindBranchPosByDrawing(topic) == nullptr) {
        if (std::unique_ptr<GYBMContext> copy = KQCopyPicture(*picture))
            PasteBitmap(std::shared_ptr<GYBMContext>(std::move(copy)), &point, nullptr, false, false);
    } else {
        // The topic shows the clipart by its ID; a background is a copy the
        // document's background pictures own.
        TQKPoint<double> const origin = topic->GetGlobalOrigin();
        // Worked out afresh from the drop point in the topic's own coordinates, not taken from the
        // area remembered by the last OnDragOver.
        int const area = topic->GetHighlitedArea(TQKPoint<double>(point.x - origin.x, point.y - origin.y));
        PutPictureOnTopic(topic, area, true, [&](bool background) {
            if (!background)
                return static_cast<int>(id);
            CVJImageList* backgrounds = document->GetBackgroundPictures();
            std::unique_ptr<GYBMContext> copy = KQCopyPicture(*picture);
            // The list receives a raw pointer and owns the picture just when it answers an index
            // of 0 or more; then the unique_ptr lets go. On -1, including a missing list or a
            // failed copy, the unique_ptr still frees what it holds.
            int const added = backgrounds != nullptr && copy != nullptr ? backgrounds->AddNewImage(copy.get()) : -1;
            if (added >= 0)
                copy.release();
            return added;
        });
        ForgetHighlight();
    }
    EndInsertGroup();
}

// Answers from the text gathered when the drag began, not from the present selection. On refusal
// the caller's string is left unchanged.
QKLong CKQVozuDevViewController::OnDragText(std::wstring& text)
{
    if (!m_dragOut.m_bIsDragNow || m_dragOut.m_text.empty())
        return 0;
    text = m_dragOut.m_text;
    return 1;
}

// The picture stays owned by m_dragOut and goes away when DoDragSelectionOut resets it, so the
// pointer must not be kept beyond the drag.
GYBMContext* CKQVozuDevViewController::OnDragImage()
{
    return m_dragOut.m_bIsDragNow ? m_dragOut.m_pBMContext.get() : nullptr;
}

// The record is the drag's own copy, valid while the drag runs; asked for
// afterwards it is refused.
void* CKQVozuDevViewController::OnDragOurFmt(QKULong& size)
{
    if (!m_dragOut.m_bIsDragNow || m_dragOut.m_record.empty())
        return nullptr;
    // Set on success alone; after a null answer the caller's size holds whatever it held before.
    size = static_cast<QKULong>(m_dragOut.m_record.size());
    return m_dragOut.m_record.data();
}

// Gathers copies of the selection into m_dragOut, runs the drag and then drops the copies.
// OnDragText, OnDragImage and OnDragOurFmt serve their data from there while m_bIsDragNow is set.
// A second call during a running drag returns at once, so the data being served is not replaced.
void CKQVozuDevViewController::DoDragSelectionOut()
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr || m_dragOut.m_bIsDragNow)
        return;
    TQKPoint<double> point(0.0, 0.0);
    int answer = 0;
    if (map->GetSelectionManager() != nullptr) {
        CQKArch archive(nullptr, 0, CQKArch::smStore);
        std::unique_ptr<GYBMContext> picture;
        std::wstring text;
        std::wstring rtf;
        CollectAllCopyData(SelectedDrawings(), &archive, &picture, text, rtf);
        // Nothing has been stored yet, so a failed archive leaves m_dragOut empty and starts no
        // drag.
        if (archive.HasError() || archive.GetMemoryFile() == nullptr)
            return;
        auto const* bytes = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
        // Tell gives the number of bytes written, which is the record's length; the buffer behind
        // it may be larger. The bytes are copied because the archive ends with this block.
        m_dragOut.m_record.assign(bytes, bytes + archive.Tell());
        m_dragOut.m_text = std::move(text);
        m_dragOut.m_pBMContext = std::move(picture);
        // Set after the record, text and picture are in place, since the OnDrag methods take this
        // flag as leave to hand them out.
        m_dragOut.m_bIsDragNow = true;
        unsigned const formats[] = {cbdf_id_CBF_KQ_BRANCH, cbdf_id_QK_UNICODE_STRING, cbdf_id_QK_IMAGE};
        answer = map->DoStartDrag(formats, 3, point);
        // Frees the copies and clears the running flag in one step, so later requests are refused.
        m_dragOut = CKQViewCtrlrDragOutData{};
        // Back over the map: the drag goes on there from the pointer.
        if (answer == kq_map_drop::kDragReturned)
            map->ViewPoint2ContentPoint(point);
    }
    CQKDStateManager* states = map->GetStateManager();
    if (states == nullptr)
        return;
    // A drag that ended elsewhere, or did not start for want of a selection manager, leaves no
    // gesture to continue. After a return over the map the state is kept, and the move below lets
    // it carry on from the converted point.
    if (answer != kq_map_drop::kDragReturned)
        states->SetState(kQKDStateNothing);
    if (CQKDState* state = states->GetState())
        state->DoMMove(0, point);
}
