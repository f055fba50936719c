// The draw manager's input: pointer events for the interaction states,
// Escape and typing, the drawing tool, the live preview of drags and the
// in-place text editors.

#include <vector>

#include "CQKCustomInplaceEdit.h"
#include "CQKNotification.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDEditTextActiveZone.h"
#include "QKDSelectionManager.h"
#include "QKDStateDrawingTool.h"
#include "QKDStateManager.h"
#include "QKDWYSIWYGManager.h"

// --- Pointer -------------------------------------------------------------------

void CQKDDrawManager::NotePointer(TQKPoint<double> const& point)
{
    // The pointer is kept in the units the mouse handlers receive, and the flag marks it as real;
    // until the first call m_lastPointer must not be used as a position.
    m_lastPointer = point;
    m_pointerSeen = true;
}

// Leaves the caller's point untouched when no pointer has been seen, so a caller can preload a
// fallback, as OnMouseExit does with the exit point.
bool CQKDDrawManager::GetLastPointer(TQKPoint<double>& point) const
{
    if (m_pointerSeen)
        point = m_lastPointer;
    return m_pointerSeen;
}

// Takes a point in content units: the view's frame is converted to content units first, so zoom
// and scroll position are already accounted for in the test.
bool CQKDDrawManager::IsInVisibleContent(TQKPoint<double> const& point) const
{
    TQKRect<double> visible = GetFrame();
    ViewRect2ContentRect(visible);
    return visible.IsPointInRect(point);
}

// Gives null only for a missing state manager or state. The mouse handlers check the manager alone
// and then use its state directly, so a state manager must have a current state whenever input can
// arrive.
CQKDState* CQKDDrawManager::GetState() const
{
    return m_stateManager != nullptr ? m_stateManager->GetState() : nullptr;
}

int CQKDDrawManager::OnMouseMove(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    m_keyModifiers = flags;
    NotePointer(point);
    if (m_stateManager == nullptr)
        return 0;
    m_stateManager->GetState()->DoMMove(flags, point);
    // The state is fetched again because DoMMove may have switched to another one; the cursor has
    // to come from the state that is current after the move.
    SetCursor(m_stateManager->GetState()->GetCursor());
    return 0;
}

int CQKDDrawManager::OnMouseEnter(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    NotePointer(point);
    if (m_stateManager != nullptr)
        m_stateManager->GetState()->DoMMove(flags, point);
    return 0;
}

int CQKDDrawManager::OnMouseExit(TQKPoint<double> point, unsigned flags, int count)
{
    CQKView::OnMouseExit(point, flags, count);
    // Where the pointer was last seen inside: a band or a zoom box ends
    // there, not at a point that names no place in the view.
    TQKPoint<double> at = point;
    GetLastPointer(at);
    if (m_stateManager != nullptr)
        m_stateManager->GetState()->DoMouseExit(flags, at);
    return 0;
}

// Common path of the button events: handler names the state method to call, and press tells a
// button going down from a release or a double click. The event reaches the state only if the
// point lies in the visible content.
int CQKDDrawManager::PassButton(StateHandler handler, TQKPoint<double> const& point, unsigned flags, bool press)
{
    // Pressing a button commits an open text editor before anything else, even when the press
    // itself is then dropped for lying outside the visible content. The state therefore acts on a
    // drawing that already has its new text.
    if (press && GetActiveInplaceEdit() != nullptr)
        PostEdit();
    if (m_stateManager == nullptr || !IsInVisibleContent(point))
        return 0;
    NotePointer(point);
    TQKPoint<double> units = point;
    PixelsToUnits(GetFrame(), point, units);
    (m_stateManager->GetState()->*handler)(flags, units);
    return 0;
}

int CQKDDrawManager::OnMouseLBDown(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    return PassButton(&CQKDState::DoMLDown, point, flags, true);
}

int CQKDDrawManager::OnMouseRBDown(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    return PassButton(&CQKDState::DoMRDown, point, flags, true);
}

int CQKDDrawManager::OnMouseLBUp(TQKPoint<double> point, unsigned flags, int count)
{
    CQKView::OnMouseLBUp(point, flags, count);
    return PassButton(&CQKDState::DoMLUp, point, flags, false);
}

int CQKDDrawManager::OnMouseRBUp(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    return PassButton(&CQKDState::DoMRUp, point, flags, false);
}

// Passed on as no press, so PassButton does not post an editor that is open at this moment.
int CQKDDrawManager::OnMouseDblClick(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    return PassButton(&CQKDState::DoMDblClick, point, flags, false);
}

// --- Keys -------------------------------------------------------------------------

bool CQKDDrawManager::IsTypingCharacter(QKLong character)
{
    // Codes above Latin-1 all count as typing. Below that, 0x41 and 0xE9 pass, while Escape
    // (0x1B), the space (0x20), 0x7F and 0xA0 do not, so a space never opens an editor through
    // OnChar.
    if (character > 0xFF)
        return true;
    // Latin-1 without its controls and blanks (the no-break space among them).
    return character > 0x20 && character != 0x7F && !(character >= 0x80 && character <= 0xA0);
}

// Escape backs out one step at a time. With the line tool in the middle of a line, the first
// Escape drops the unfinished line and leaves m_drawingTool set; the next one finds no such state
// and puts the tool down.
int CQKDDrawManager::OnKeyUp(QKLong key, unsigned /*flags*/)
{
    if (key != kKeyEscape || m_stateManager == nullptr)
        return 0;
    TQKDState const state = m_stateManager->GetStateNumber();
    // Both range tests lean on the order of the enumerators: each drawing state must stay between
    // kQKDStateLineTo and kQKDStateSplineTo, and each tool between kQKDToolLine and
    // kQKDToolSpline, or Escape will pass it over.
    if (state >= kQKDStateLineTo && state <= kQKDStateSplineTo) {
        ResetDrawingTool();
    } else if (m_drawingTool >= kQKDToolLine && m_drawingTool <= kQKDToolSpline) {
        SetDrawingTool(kQKDToolNone);
        UpdateAllSelectedShapeDrawings();
    } else if (state == kQKDStatePrepareRelation || state == kQKDStateProcessRelation) {
        m_stateManager->SetState(kQKDStateNothing);
        ResetDrawingTool();
    } else {
        return 0;
    }
    // Reached only when one of the branches above has cancelled something; an Escape with nothing
    // to cancel returns earlier and sends no reset event.
    BeginUpdate();
    AddEvent(new CQKDDrawKernelEventResetState);
    EndUpdate();
    return 0;
}

// Typing with a selection opens the text editor of the first selected drawing and hands it the
// character. Other selected drawings are not considered, and a drawing without a text zone ignores
// the key.
int CQKDDrawManager::OnChar(QKLong character, unsigned /*flags*/)
{
    if (!IsTypingCharacter(character) || m_selectionManager == nullptr || m_selectionManager->drEmpty())
        return 0;
    CQKDDrawing* drawing = m_selectionManager->drGet(0);
    if (drawing == nullptr || drawing->IsDelete())
        return 0;
    if (CQKDActiveZone* zone = drawing->azFindByClassID(&class_CQKDEditTextActiveZone))
        DoBeginEdit(zone, character);
    return 0;
}

// --- States and tools ---------------------------------------------------------------

void CQKDDrawManager::EnableHandScroll(bool on)
{
    if (m_stateManager != nullptr)
        m_stateManager->SetState(on ? kQKDStateHandScroll : kQKDStateNothing);
}

void CQKDDrawManager::EnableZoomBox(bool on)
{
    if (m_stateManager != nullptr)
        m_stateManager->SetState(on ? kQKDStateZoomBox : kQKDStateNothing);
}

bool CQKDDrawManager::IsChangeState(TQKPoint<double> const& /*point*/)
{
    return false;
}

// Changes the tool and refreshes the cursor but leaves the current state alone; a figure already
// begun is dropped by ResetDrawingTool.
void CQKDDrawManager::SetDrawingTool(int tool)
{
    m_drawingTool = tool;
    if (m_stateManager != nullptr)
        SetCursor(m_stateManager->GetState()->GetCursor());
}

// Abandons an unfinished figure. It does nothing unless the current state is a drawing tool, so it
// can be called in any state, and it does not change m_drawingTool.
void CQKDDrawManager::ResetDrawingTool()
{
    if (m_stateManager == nullptr)
        return;
    auto* tool = dynamic_cast<CQKDStateDrawingTool*>(m_stateManager->GetState());
    if (tool == nullptr)
        return;
    // The covered area is copied before the reset, while the tool still knows it, and invalidated
    // after the state change, so that the repaint no longer finds the figure. The tool pointer is
    // not used once SetState has run.
    TQKRect<double> const covered = tool->GetInvRect();
    tool->ResetTool();
    m_stateManager->SetState(kQKDStateNothing);
    InvalidateContentRect(covered);
}

// --- Events of gestures --------------------------------------------------------------

void CQKDDrawManager::AddEventInUndoGroup(CQKDDrawKernelEvent* event)
{
    CQKStateUndoManager* undo = GetKernelUndoManager();
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    AddEvent(event, !IsFlushing());
    if (undo != nullptr)
        undo->EndGroup();
}

// Lifts the lock for this one AddEvent and then restores the value found, not a fixed one, so that
// nested calls leave the outer setting as it was.
void CQKDDrawManager::AddEventNow(CQKDDrawKernelEvent* event)
{
    QKULong const locked = m_bLockWhileFlushing;
    m_bLockWhileFlushing = 0;
    AddEvent(event, !IsFlushing());
    m_bLockWhileFlushing = locked;
}

void CQKDDrawManager::ShowToolTip()
{
    CQKNotification notification(kShowToolTip);
    NotifyAll(&notification);
}

void CQKDDrawManager::HideToolTip()
{
    CQKNotification notification(kHideToolTip);
    NotifyAll(&notification);
}

// --- Live preview --------------------------------------------------------------------

CQKDActiveZone* CQKDDrawManager::StartWYSIWYGMode(CQKDActiveZone* zone)
{
    CQKDDrawing* drawing = zone != nullptr ? zone->GetDrawing() : nullptr;
    bool const canOffset = drawing == nullptr || drawing->azQueryCanOffset(zone);
    // The drawing whose zone (not the drawing itself) is dragged.
    CQKDDrawing* holder = zone != nullptr && !zone->IsKindOf(&class_CQKDDrawing) ? drawing : nullptr;
    if (m_wysiwygManager == nullptr)
        return nullptr;
    // From here on an update bracket is open, also when the result is null because nothing is
    // selected. Each start must be paired with StopWYSIWYGMode, which closes the bracket by way of
    // m_previewBracket.
    BeginUpdate();
    m_previewBracket = true;
    m_wysiwygManager->drClear();
    m_inEditMode = true;
    if (m_selectionManager == nullptr || m_selectionManager->drEmpty())
        return nullptr;
    // Adding returns no clone, so success is read from the size: if it grew, the new clone stands
    // at the old size's index; if not, the drawing was not taken and the result is null.
    auto cloneOf = [this](CQKDDrawing* original) -> CQKDDrawing* {
        unsigned const before = m_wysiwygManager->drSize();
        m_wysiwygManager->drAdd(original);
        return m_wysiwygManager->drSize() > before ? m_wysiwygManager->drGet(before) : nullptr;
    };
    // Finds the clone's counterpart of the dragged zone by class. It reads zone unchecked, which
    // holds because it is only called when holder, and therefore zone, is not null.
    auto followedIn = [zone](CQKDDrawing* clone) {
        return clone != nullptr ? clone->azFindByClassID(zone->GetClassID()) : nullptr;
    };
    // The holder is cloned once, wherever it stands in the selection.
    CQKDDrawing* holderClone = nullptr;
    bool holderCloned = false;
    CQKDActiveZone* followed = nullptr;
    // Works on a copy of the selection, so changes to it while clones are made cannot invalidate
    // the loop.
    std::vector<CQKDDrawing*> const selected(m_selectionManager->drBegin(), m_selectionManager->drEnd());
    for (CQKDDrawing* current : selected) {
        if (current == nullptr)
            continue;
        bool const isHolder = holder != nullptr && current == holder;
        // With a holder whose zone can be offset, the other selected drawings get no clone.
        // Without a holder, or when the zone cannot be offset, every selected drawing is cloned.
        if (holder == nullptr || !canOffset || (isHolder && !holderCloned)) {
            CQKDDrawing* clone = cloneOf(current);
            if (isHolder) {
                holderClone = clone;
                holderCloned = true;
            }
        }
        if (isHolder) {
            if (canOffset)
                return followedIn(holderClone);
            // The zone cannot be moved by itself, so the drag is handed the first clone in the
            // preview instead, and the state manager is pointed at it too.
            followed = m_wysiwygManager->drEmpty() ? nullptr : m_wysiwygManager->drGet(0);
            if (m_stateManager != nullptr)
                m_stateManager->SetActiveZone(followed);
        }
        // Covers a holder that comes later in the selection or is not in it at all. For a
        // selection A, B with the zone in B, B is cloned while A is visited; at B the flag
        // prevents a second clone and the same zone is returned.
        if (followed == nullptr && holder != nullptr && canOffset && !holderCloned) {
            holderClone = cloneOf(holder);
            holderCloned = true;
            followed = followedIn(holderClone);
        }
    }
    return followed;
}

void CQKDDrawManager::StopWYSIWYGMode()
{
    if (m_wysiwygManager == nullptr)
        return;
    m_inEditMode = false;
    // Nothing keeps a clone past this point: the zone under the pointer may
    // be one (a preview that cannot move its zone hands the drag a clone).
    if (m_stateManager != nullptr) {
        // These checks ask the zones themselves, so they have to run before drClear lets go of the
        // clones.
        if (CQKDActiveZone* zone = m_stateManager->GetActiveZone(); zone != nullptr && zone->IsPreviewCopy())
            m_stateManager->DropActiveZone();
    }
    if (m_activeTextZone != nullptr && m_activeTextZone->IsPreviewCopy())
        m_activeTextZone = nullptr;
    if (m_overlapped != nullptr && m_overlapped->IsPreviewCopy())
        m_overlapped = nullptr;
    m_wysiwygManager->drClear();
    // Clearing the flag as it is read makes a second stop harmless: EndUpdate runs once for the
    // BeginUpdate made at the start.
    if (std::exchange(m_previewBracket, false))
        EndUpdate();
}

// --- In-place editors -------------------------------------------------------------------

void CQKDDrawManager::AddInplaceEdit(int id, CQKCustomInplaceEdit* editor)
{
    // The first editor registered under an id stays; a later one with the same id is ignored and
    // not passed to AddCustomInplaceEdit either. PutInplaceEdit is the way to replace an entry.
    if (editor == nullptr || !m_inplaceEdits.emplace(id, editor).second)
        return;
    AddCustomInplaceEdit(editor);
}

// Swaps the entry for an id and returns the former editor, or null. Passing null removes the
// entry. Nothing is deleted here, so the caller decides what becomes of the returned editor.
CQKCustomInplaceEdit* CQKDDrawManager::PutInplaceEdit(int id, CQKCustomInplaceEdit* editor)
{
    auto const found = m_inplaceEdits.find(id);
    CQKCustomInplaceEdit* const previous = found != m_inplaceEdits.end() ? found->second : nullptr;
    if (editor != nullptr)
        m_inplaceEdits[id] = editor;
    else if (found != m_inplaceEdits.end())
        m_inplaceEdits.erase(found);
    return previous;
}

CQKCustomInplaceEdit* CQKDDrawManager::GetInplaceEdit(int id) const
{
    auto const found = m_inplaceEdits.find(id);
    return found != m_inplaceEdits.end() ? found->second : nullptr;
}

void CQKDDrawManager::SetActiveInplaceEdit(CQKCustomInplaceEdit* editor)
{
    CQKSubstrateInplaceEdit::SetActiveInplaceEdit(editor);
    // The text zone is only meaningful while an editor is active, so it is forgotten together with
    // the editor.
    if (editor == nullptr)
        m_activeTextZone = nullptr;
}

CQKCustomInplaceEdit* CQKDDrawManager::DoBeginEdit(CQKDActiveZone* zone, TQKPoint<double> const& point)
{
    SQKDEditRequest request;
    request.atPoint = true;
    request.point = point;
    return OpenEditor(zone, request);
}

CQKCustomInplaceEdit* CQKDDrawManager::DoBeginEdit(CQKDActiveZone* zone, QKLong character)
{
    SQKDEditRequest request;
    // The typed character travels in the position field; OpenEditor passes it on through the
    // BeginEdit overload that takes an unsigned value.
    request.position = character;
    return OpenEditor(zone, request);
}

CQKCustomInplaceEdit* CQKDDrawManager::OpenEditor(CQKDActiveZone* zone, SQKDEditRequest const& request)
{
    CQKDDrawing* drawing = zone != nullptr ? zone->GetDrawing() : nullptr;
    CQKCustomInplaceEdit* editor = drawing != nullptr ? drawing->GetInplaceEditForActiveZone(zone) : nullptr;
    if (editor == nullptr)
        return nullptr;
    TQKRect<double> rect = zone->GetBoundRect();
    // The unzoomed size is saved before UpdateByZoom changes the rectangle. A zone 200 wide
    // becomes 100 at zoom 0.5 and is put back to 200; at zoom 2 it stays 400. Each axis is decided
    // separately.
    double const width = rect.Width();
    double const height = rect.Height();
    UpdateByZoom(rect, false);
    // An editor is never smaller than at 100 %.
    if (GetZoomX() < 1.0)
        rect.right = rect.left + width;
    if (GetZoomY() < 1.0)
        rect.bottom = rect.top + height;
    // For typing, the scroll comes first and without animation, because the content frame read
    // next must already show the final position. For a click it waits until after BeginEdit, since
    // the clicked point belongs to the scroll position at the time of the click.
    if (!request.atPoint)
        iScrollToDrawing(drawing, false, false);
    TQKRect<double> const frame = GetContentFrame();
    rect.OffsetRect(-frame.left, -frame.top);
    editor->SetPreferredWidth(drawing->GetPreferredTextAZWidth());
    // The edited text becomes one undo step of the drawing.
    static_cast<CQKStateUndoObject*>(drawing)->data_x();
    if (request.atPoint)
        BeginEdit(editor, drawing->GetInplaceEditData(), rect, request.point);
    else
        BeginEdit(editor, drawing->GetInplaceEditData(), rect, static_cast<unsigned>(request.position));
    // Set after BeginEdit, because any SetActiveInplaceEdit(nullptr) made on the way would clear
    // it again.
    m_activeTextZone = zone;
    if (request.atPoint)
        iScrollToDrawing(drawing, false, false);
    return editor;
}
