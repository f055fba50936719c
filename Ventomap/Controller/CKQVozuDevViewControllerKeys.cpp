// The page's keys, the press that commits an edit, the draw manager's
// questions, the zoom and the Edit Text command.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <cmath>

#include "CKQGridControl.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicImageDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKNotificationKey.h"
#include "CQKNotificationMouse.h"
#include "CQKViewTool.h"
#include "QKDConnector.h"
#include "QKDEditTextActiveZone.h"
#include "QKDSelectionManager.h"
#include "QKDrawKernelNotificationMessage.h"

namespace kq_view_controller_keys {

// OnPageKey compares these with the key's code, and the four arrows also drive SelectNeighbour and
// the tree-move table. Return and Enter have one effect there, and so do Delete and Forward
// Delete.
constexpr QKLong kKeyTab = 48;
constexpr QKLong kKeySpace = 49;
constexpr QKLong kKeyReturn = 36;
constexpr QKLong kKeyEnter = 76;
constexpr QKLong kKeyLeft = 123;
constexpr QKLong kKeyRight = 124;
constexpr QKLong kKeyDown = 125;
constexpr QKLong kKeyUp = 126;
constexpr QKLong kKeyDelete = 51;
constexpr QKLong kKeyForwardDelete = 117;

// Option with an arrow moves the selected topics in the tree.
struct TreeMoveKey {
    // The table below lists an arrow once, so one press runs at most one command.
    QKLong key;
    void (CKQVozuDevViewController::*command)();
    // Asked on the same press, just before the command. When it says no, the press counts as
    // having run nothing, and the arrow's release can still walk the selection.
    bool (CKQVozuDevViewController::*enabled)() const;
};
constexpr TreeMoveKey kTreeMoveKeys[] = {
    {kKeyUp, &CKQVozuDevViewController::DoMoveTopicToPrevPos, &CKQVozuDevViewController::CanMoveTopicToPrevPos},
    {kKeyDown, &CKQVozuDevViewController::DoMoveTopicToNextPos, &CKQVozuDevViewController::CanMoveTopicToNextPos},
    {kKeyRight, &CKQVozuDevViewController::DoIndentTopic, &CKQVozuDevViewController::CanIndentTopic},
    {kKeyLeft, &CKQVozuDevViewController::DoOutdentTopic, &CKQVozuDevViewController::CanOutdentTopic},
};

// The draw manager's questions this page answers.
constexpr QKLong kAskContentFrame = 0;
// For codes 1 to 3 the first parameter carries a drawing, and the yes or no goes back as 1 or 0 in
// the second.
constexpr QKLong kAskRelationTarget = 1;
constexpr QKLong kAskPressOnDrawing = 2;
constexpr QKLong kAskUserDrag = 3;
constexpr QKLong kClickInFloatingMode = 4;
// Codes 5 and 8 tell rather than ask: they run a command and leave both parameters alone.
constexpr QKLong kTellThumbnail = 5;
constexpr QKLong kAskTopicImageZone = 6;
// Here the answer is itself a drawing pointer packed into the second parameter, or 0 when no topic
// holds the drawing.
constexpr QKLong kAskAttachedTopic = 7;
constexpr QKLong kTellLeftView = 8;
// Code 4's first parameter: ask, off, on, toggle, else a click point.
constexpr QKParam kFloatingAsk = 0;
// These small values share one parameter with a pointer to the click point. That works because no
// real point has the address 0, 1, 2 or 3; a further command value must stay just as small.
constexpr QKParam kFloatingOff = 1;
constexpr QKParam kFloatingOn = 2;
constexpr QKParam kFloatingToggle = 3;

// A null drawing, or one that is not a CQKDDrawing, simply gives false, so callers may pass a
// message parameter without checking it first.
bool IsTopic(IQKDDrawing const* drawing)
{
    auto const* object = dynamic_cast<CQKDDrawing const*>(drawing);
    return object != nullptr && object->IsKindOf(&class_CKQTopicDrawing);
}

// The word must have been made from an IQKDDrawing pointer. reinterpret_cast adjusts nothing, so a
// word made from a derived class's pointer could land on the wrong part of the object.
IQKDDrawing* DrawingOf(QKParam word)
{
    return reinterpret_cast<IQKDDrawing*>(word);
}

}  // namespace kq_view_controller_keys

// An edit counts in either place, the map or the outline grid. OnPageKey relies on this to leave
// keys to the text being typed.
bool CKQVozuDevViewController::IsTextEditing() const
{
    CKQVozuDevDrawManager const* map = GetVozuDevDrawManager();
    CKQGridControl const* grid = GetGridControl();
    return (map != nullptr && map->GetActiveInplaceEdit() != nullptr) ||
           (grid != nullptr && grid->GetActiveInplaceEdit() != nullptr);
}

// The focused pane is not stored here: the question goes out through the map, and whoever knows
// the answer writes it into the message's second parameter.
int CKQVozuDevViewController::AskFocusedPane() const
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return -1;
    // The second parameter starts at -1, so a question nobody answers gives the same result as
    // having no map.
    CQKNotificationMessage question(kAskFocusedPane, 0, -1);
    map->Notify(&question);
    return static_cast<int>(question.GetSecond());
}

// Sorts by the notification's runtime type: kernel questions to AnswerDrawKernel, keys to
// OnPageKey. A result of 1 means the page dealt with it, 0 that it did not claim it.
QKLong CKQVozuDevViewController::OnMapNotification(CQKNotification* n)
{
    if (auto* message = QKRttiCast<CQKDrawKernelNotificationMessage>(n))
        return AnswerDrawKernel(*message);
    if (auto* key = QKRttiCast<CQKNotificationKey>(n))
        return OnPageKey(*key) ? 1 : 0;
    if (auto* mouse = QKRttiCast<CQKNotificationMouse>(n); mouse != nullptr && mouse->m_Command == qkMouseLBDown) {
        // A press anywhere on the page commits what is being typed.
        if (CKQGridControl* grid = GetGridControl(); grid != nullptr && grid->GetActiveInplaceEdit() != nullptr)
            grid->PostEdit();
        // Looked up afresh after the grid's commit instead of being read beforehand, so the check
        // sees the map as that commit left it.
        if (CKQVozuDevDrawManager* map = GetVozuDevDrawManager(); map != nullptr && map->GetActiveInplaceEdit())
            map->PostEdit();
    }
    // The press is not claimed even when it committed an edit, so the click can still do its
    // ordinary work.
    return 0;
}

// The sender reads two things: the return value says whether the page answered at all, and the
// message's second parameter holds the answer itself, except for the content frame, which is
// changed in place.
QKLong CKQVozuDevViewController::AnswerDrawKernel(CQKDrawKernelNotificationMessage& message)
{
    using namespace kq_view_controller_keys;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    switch (message.GetID()) {
    case kAskContentFrame: {
        auto* rect = reinterpret_cast<TQKRect<double>*>(message.GetFirst());
        if (rect == nullptr || map == nullptr)
            return 1;
        // Room of a view's size around the drawings, never starting right
        // of or below the origin.
        TQKRect<double> const frame = map->GetFrame();
        // With a view 800 wide, drawings from 100 to 500 get a left edge of min(100 - 800, 0) =
        // -700 and a right edge of 1300. Drawings from 1000 to 1200 get min(200, 0) = 0 and 2000.
        rect->left = std::min(rect->left - frame.Width(), 0.0);
        rect->top = std::min(rect->top - frame.Height(), 0.0);
        rect->right += frame.Width();
        rect->bottom += frame.Height();
        return 1;
    }
    case kAskRelationTarget:
        message.SetSecond(IsTopic(DrawingOf(message.GetFirst())) ? 1 : 0);
        return 1;
    case kAskPressOnDrawing: {
        auto const* drawing = dynamic_cast<CQKDDrawing const*>(DrawingOf(message.GetFirst()));
        message.SetSecond(drawing != nullptr && drawing->IsKindOf(&class_CKQRelationDrawing) ? 1 : 0);
        return 1;
    }
    case kAskUserDrag:
        // Returning 0 leaves the question open for drawings that are not topics, whereas a topic
        // outside freehand mode gets a definite no: 1 is returned with a second parameter of 0.
        if (map == nullptr || !IsTopic(DrawingOf(message.GetFirst())))
            return 0;
        message.SetSecond(map->GetFreehandMode() ? 1 : 0);
        return 1;
    case kClickInFloatingMode: AnswerFloatingMode(message); return 1;
    case kTellThumbnail: UpdateThumbnail(); return 1;
    case kAskTopicImageZone: return AnswerTopicImageZone(message) ? 1 : 0;
    case kTellLeftView: DoDragSelectionOut(); return 1;
    case kAskAttachedTopic: message.SetSecond(AttachedTopicDrawing(DrawingOf(message.GetFirst()))); return 1;
    default: return 0;
    }
}

// The click point lives on the sender's stack for the call: it is read,
// never freed.
void CKQVozuDevViewController::AnswerFloatingMode(CQKDrawKernelNotificationMessage& message)
{
    using namespace kq_view_controller_keys;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return;
    // Read before the switch because the toggle and the click both change the mode and still need
    // its former value for their answer.
    bool const was = map->GetFloatingMode();
    switch (QKParam const first = message.GetFirst()) {
    case kFloatingAsk: message.SetSecond(was ? 1 : 0); return;
    case kFloatingOff: map->SetFloatingMode(false); message.SetSecond(0); return;
    case kFloatingOn: map->SetFloatingMode(true); message.SetSecond(1); return;
    case kFloatingToggle: map->SetFloatingMode(!was); message.SetSecond(was ? 0 : 1); return;
    default: {
        // Copied out before the mode changes or a topic is inserted, so nothing below depends on
        // the sender's pointer.
        TQKPoint<double> const point = *reinterpret_cast<TQKPoint<double> const*>(first);
        if (was) {
            // The mode ends before the insertion, so one click places one topic and code that runs
            // during the insertion already finds the mode off.
            map->SetFloatingMode(false);
            OnInsertFloatingTopic(true, point.x, point.y);
        }
        // Tells the sender whether the click was used: 1 when it placed a topic, 0 when the mode
        // was off and the click did nothing here.
        message.SetSecond(was ? 1 : 0);
        return;
    }
    }
}

// Holding asks with the active zone pressed (kind 0): a topic's picture
// starts its drag, and a selected picture keeps the press for its handles.
// The handle drag tells with the drawing (kind 1): a topic's picture
// resizes the other way round. Anything else is another listener's.
bool CKQVozuDevViewController::AnswerTopicImageZone(CQKDrawKernelNotificationMessage& message)
{
    // The second parameter is both question and answer. The kind has to be read before SetSecond
    // overwrites it.
    QKParam const kind = message.GetSecond();
    CQKDDrawing* drawing = nullptr;
    // The word holds a different pointer type for each kind, so it must be cast back to the type
    // that fits. The dynamic_cast then keeps a zone only if the same object is also a drawing.
    if (kind == 0)
        drawing = dynamic_cast<CQKDDrawing*>(reinterpret_cast<CQKDActiveZone*>(message.GetFirst()));
    else if (kind == 1)
        drawing = dynamic_cast<CQKDDrawing*>(kq_view_controller_keys::DrawingOf(message.GetFirst()));
    if (drawing == nullptr || !drawing->IsKindOf(&class_CKQTopicImageDrawing))
        return false;
    if (kind == 1) {
        message.SetSecond(kTopicImageZoneAnswer);
        return true;
    }
    auto* owner = dynamic_cast<CKQTopicDrawing*>(drawing->GetOwner());
    if (owner != nullptr)
        DoStartTopicImageDrag(owner);
    // Read after the drag call, so the answer reflects the selection as that call left it. A
    // picture whose owner is not a topic drawing is still claimed, with the answer 0.
    message.SetSecond(owner != nullptr && owner->GetImageSelected() ? 1 : 0);
    return true;
}

// Searches the lists of attached drawings kept per topic position and gives back the topic's
// drawing as a message word. Without a record, a drawing or a match the result is 0.
QKParam CKQVozuDevViewController::AttachedTopicDrawing(IQKDDrawing const* drawing) const
{
    CKQVozuDevViewControllerProp const* record = Data();
    if (record == nullptr || drawing == nullptr)
        return 0;
    QKParam answer = 0;
    // The loop does not stop at a match. Were a drawing listed under two positions, the later one
    // in the container's order that has a topic drawing would win.
    for (auto const& [position, attached] : record->m_attachedDrawings)
        if (std::find(attached.first.begin(), attached.first.end(), drawing) != attached.first.end())
            if (IKQTopicDrawing* topic = GetTopicDrawing(position))
                answer = reinterpret_cast<QKParam>(static_cast<IQKDDrawing*>(topic));
    return answer;
}

// Presses run commands, while Tab and the plain arrows act on release. m_nCommandKey links the two
// halves: a press that ran a command records its key so that the release of that key is swallowed.
bool CKQVozuDevViewController::OnPageKey(CQKNotificationKey const& key)
{
    using namespace kq_view_controller_keys;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return false;
    bool const editing = IsTextEditing();
    int const pane = AskFocusedPane();
    bool const shift = (key.m_Flags & qkModifierShift) != 0;
    bool const control = (key.m_Flags & qkModifierControl) != 0;
    bool const command = (key.m_Flags & qkModifierCommand) != 0;
    if (key.m_Command == qkKeyUp) {
        // The press ran a command: its release walks nothing.
        if (key.m_Key == m_nCommandKey) {
            m_nCommandKey = -1;
            return false;
        }
        if (editing)
            return false;
        if (key.m_Key == kKeySpace) {
            map->EnableHandScroll(false);
            return false;
        }
        // Handled before the pane test, so Tab walks the drawings whichever pane has the focus.
        // Shift reverses the direction.
        if (key.m_Key == kKeyTab)
            return SelectNextDrawing(!shift);
        if (pane != kPaneMap || control)
            return false;
        return SelectNeighbour(key.m_Key);
    }
    if (key.m_Command != qkKeyDown || editing)
        return false;
    if (key.m_Key == kKeySpace && !command) {
        map->EnableHandScroll(true);
        return false;
    }
    bool const option = (key.m_Flags & qkModifierOption) != 0;
    // Saved and put back after the command, so inserting, deleting or moving topics from the
    // keyboard does not change what the page holds as the source of the selection.
    int const source = m_nSelectionSource;
    bool ran = false;
    if (key.m_Key == kKeyReturn || key.m_Key == kKeyEnter) {
        m_bEnterDown = 1;
        if (command)
            OnExpandCollapseTopicLevel();
        else
            OnInsertBranch(shift, false);
        // Only the Command form counts as run. A plain Return inserts a topic but returns false,
        // and its release falls through to SelectNeighbour, which ignores keys other than arrows.
        ran = command;
    } else if (key.m_Key == kKeyDelete || key.m_Key == kKeyForwardDelete) {
        OnDeleteObject(false);
    } else if (option && !command && pane == kPaneMap) {
        for (TreeMoveKey const& move : kTreeMoveKeys)
            if (move.key == key.m_Key && (this->*move.enabled)()) {
                (this->*move.command)();
                ran = true;
            }
    }
    m_nSelectionSource = source;
    // Written on every press that gets this far, so a press that ran nothing clears a key left
    // from an earlier one.
    m_nCommandKey = ran ? key.m_Key : -1;
    return ran;
}

// Turns an arrow into one of the map's four select commands and returns false for other keys
// before touching the selection. OnPageKey has already checked that there is a map.
bool CKQVozuDevViewController::SelectNeighbour(QKLong key)
{
    using namespace kq_view_controller_keys;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = map != nullptr ? map->GetSelectionManager() : nullptr;
    void (CKQVozuDevDrawManager::*select)() = nullptr;
    switch (key) {
    case kKeyLeft: select = &CKQVozuDevDrawManager::SelectLeft; break;
    case kKeyRight: select = &CKQVozuDevDrawManager::SelectRight; break;
    case kKeyUp: select = &CKQVozuDevDrawManager::SelectUp; break;
    case kKeyDown: select = &CKQVozuDevDrawManager::SelectDown; break;
    default: return false;
    }
    // The transaction is optional: with no selection manager the map's command still runs, just
    // without the bracket.
    if (selection != nullptr)
        selection->BeginSelectionTransaction();
    (map->*select)();
    if (selection != nullptr)
        selection->EndSelectionTransaction();
    return true;
}

// Returns true when the key was used up, even if no other drawing could be selected. With nothing
// selected it moves the grid's focus and returns false.
bool CKQVozuDevViewController::SelectNextDrawing(bool forward)
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = map->GetSelectionManager();
    if (selection == nullptr)
        return false;
    if (selection->drEmpty()) {
        // Nothing selected: the outline's first topic row.
        if (CKQGridControl* grid = GetGridControl())
            grid->SetFocusRow(1);
        return false;
    }
    int const count = static_cast<int>(map->drSize());
    int const start = map->drFind(selection->drGet(0));
    if (count == 0 || start < 0)
        return true;
    // From the selected drawing's place on, wrapping at either end, past
    // empty places and relations.
    CQKDDrawing* next = nullptr;
    for (int step = 1; step < count && next == nullptr; ++step) {
        // The added count keeps the place from going negative, as C++ gives a negative remainder
        // for a negative number. With 5 drawings, going back from place 0 gives (-1 % 5 + 5) % 5 =
        // 4.
        int const place = ((start + (forward ? step : -step)) % count + count) % count;
        CQKDDrawing* candidate = map->drGet(static_cast<unsigned>(place));
        if (candidate != nullptr && !candidate->IsDelete() && !candidate->IsKindOf(&class_CQKDConnector))
            next = candidate;
    }
    if (next == nullptr)
        return true;
    // Clearing and selecting share one transaction, so they belong to a single change of
    // selection.
    selection->BeginSelectionTransaction();
    map->ClearSelection();
    map->SelectDrawing(next);
    selection->EndSelectionTransaction();
    return true;
}

int CKQVozuDevViewController::GetZoom() const
{
    CKQVozuDevDrawManager const* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return 100;
    // A whole percentage of the smaller axis, cut off rather than rounded: factors 1.255 and 1.5
    // give 125.
    return static_cast<int>(std::min(map->GetZoomX() * 100.0, map->GetZoomY() * 100.0));
}

// Takes a factor, where 1.0 is full size, unlike GetZoom and CalcZoomToRect, which speak in
// percent.
void CKQVozuDevViewController::SetZoom(double factor)
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // factors; isfinite then refuses infinity. The zoom divides below, so such values must not get
    // through.
    if (map == nullptr || !(factor > 0) || !std::isfinite(factor))
        return;
    if (map->GetActiveInplaceEdit() != nullptr)
        map->PostEdit();
    TQKPoint<double> const scroll = map->GetScrollPos();
    TQKRect<double> frame = map->GetFrame();
    // The view's middle in unzoomed map units. Scrolled to 100 in a view 800 wide at zoom 1, it is
    // 500; at zoom 2 the scroll becomes 500 * 2 - 400 = 600, which shows the same point in the
    // middle.
    TQKPoint<double> const centre((scroll.x + frame.Width() / 2) / map->GetZoomX(),
                                  (scroll.y + frame.Height() / 2) / map->GetZoomY());
    map->GetViewTool()->SetZoom(factor, factor);
    map->UpdateContentFrame();
    map->InvalidateRect(nullptr, false);
    // Read again so that the centring uses the view's size as it is after the zoom and the new
    // content frame.
    frame = map->GetFrame();
    // The centre stays at the zoom the view took (the request may lie
    // outside its limits).
    map->ScrollTo(TQKPoint<double>(centre.x * map->GetZoomX() - frame.Width() / 2,
                                   centre.y * map->GetZoomY() - frame.Height() / 2),
                  false, false);
}

// Gives the largest whole percentage at which the drawings fit the view both ways, or -1 when
// there is no map or nothing with a size to fit.
int CKQVozuDevViewController::CalcZoomToRect(bool selectedOnly) const
{
    CKQVozuDevDrawManager const* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return -1;
    TQKRect<double> const area = map->GetAllDrawingsBoundRect(selectedOnly);
    TQKRect<double> const frame = map->GetFrame();
    bool const hasWidth = area.Width() > 0;
    bool const hasHeight = area.Height() > 0;
    if (!hasWidth && !hasHeight)
        return -1;
    // An empty side is fitted by the other.
    double const across = hasWidth ? frame.Width() * 100.0 / area.Width() : frame.Height() * 100.0 / area.Height();
    double const down = hasHeight ? frame.Height() * 100.0 / area.Height() : across;
    // The tighter side decides. An area of 400 by 100 in a view of 800 by 600 gives 200 across and
    // 600 down, so the result is 200.
    return static_cast<int>(std::min(across, down));
}

void CKQVozuDevViewController::OnEditText()
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = map != nullptr ? map->GetSelectionManager() : nullptr;
    if (selection == nullptr || selection->drEmpty())
        return;
    // With several drawings selected, the first one is edited.
    CQKDDrawing* drawing = selection->drGet(0);
    CQKDActiveZone* zone = drawing != nullptr ? drawing->azFindByClassID(&class_CQKDEditTextActiveZone) : nullptr;
    // A drawing without a text zone cannot be edited, and leaving here also keeps the map from
    // scrolling to it for nothing.
    if (zone == nullptr)
        return;
    map->iScrollToDrawing(drawing, false, false);
    map->DoBeginEdit(zone, static_cast<QKLong>(-1));
}

// The outline's counterpart of OnEditText: it opens the editor on the grid's focused cell and does
// not consult the map's selection.
void CKQVozuDevViewController::OnEditTextOutline()
{
    CKQGridControl* grid = GetGridControl();
    if (grid == nullptr)
        return;
    CQKGridCellID const focus = grid->GetFocusCellID();
    grid->DoEditCell(static_cast<int>(focus.row), static_cast<int>(focus.column), 0xFFFFFFFF,
                     TQKPoint<double>(-1.0, -1.0), true);
}
