/*
 * Runs the drag that joins two drawings. The source is read from the active zone at the first
 * move, or at the release if no move came. Moves repaint the box around the line and pass the
 * highlight on, DoDraw paints the line to m_current, and the release leaves the state before it
 * queues the event. A source deleted during the drag ends the feedback and adds no relation.
 */
#include "QKDStateProcessRelation.h"

#include "CGYPen.h"
#include "GYDrawFunc.h"
#include "IGYGraphics.h"
#include "QKDDrawKernelEvent.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDStatePrepareRelation.h"

namespace qkd_relation_drag {

// A dash pattern, black, 2.0 wide.
constexpr int kDashPattern = 10;
constexpr double kLineWidth = 2.0;

}  // namespace qkd_relation_drag

void CQKDStateProcessRelation::OnInitialize()
{
    m_source = nullptr;
    m_highlighted = false;
}

bool CQKDStateProcessRelation::HasLiveSource() const
{
    return m_source != nullptr && !m_source->IsDelete();
}

// Needs a source, so the callers check HasLiveSource first. The centre is worked out afresh each
// time and follows the source's bounds.
TQKPoint<double> CQKDStateProcessRelation::SourceCentre() const
{
    return m_source->GetBoundRect().Centre();
}

void CQKDStateProcessRelation::InvalidateFeedback()
{
    if (!HasLiveSource())
        return;
    TQKPoint<double> const centre = SourceCentre();
    // Both the old line and the new one start at the centre.
    TQKRect<double> area = Span(centre, m_previous);
    // With the centre at (10, 10), m_previous at (50, 10) and m_current at (50, 40), the area runs
    // from 10 to 50 by 10 to 40, and the margin of 5 widens it to 5 to 55 by 5 to 45.
    area.ExtendToPoint(m_current);
    area.InflateRect(kFeedbackMargin, kFeedbackMargin, kFeedbackMargin, kFeedbackMargin);
    GetDrawManager()->InvalidateContentRect(area);
}

void CQKDStateProcessRelation::Unhighlight(CQKDActiveZone* last)
{
    if (m_highlighted && last->GetDrawing() != m_source) {
        Light(last->GetDrawing(), false);
        m_highlighted = false;
    }
}

void CQKDStateProcessRelation::DoMMove(unsigned /*flags*/, TQKPoint<double> const& point)
{
    m_current = point;
    CQKDActiveZone* zone = GetDrawManager()->MouseOn(point);
    CQKDActiveZone* last = ActiveZone();
    if (m_source != nullptr && m_source->IsDelete()) {
        SetState(kQKDStateNothing);
        if (zone != nullptr)
            Light(zone->GetDrawing(), false);
        return;
    }
    if (m_source == nullptr) {
        m_source = last != nullptr ? last->GetDrawing() : nullptr;
        // On the first move m_previous starts at the pointer, so the repainted area does not
        // stretch to a point left from an earlier drag.
        m_previous = m_current;
    }
    InvalidateFeedback();
    if (zone == nullptr) {
        if (last != nullptr) {
            SetActiveZone(nullptr);
            Unhighlight(last);
        }
        m_previous = m_current;
        return;
    }
    CQKDDrawing* drawing = zone->GetDrawing();
    SetActiveZone(zone);
    if (last != nullptr) {
        // Still on the same drawing: its highlight stands and the listeners are not asked again.
        if (zone == last || drawing == last->GetDrawing())
            return;
        Unhighlight(last);
    }
    if (drawing != nullptr &&
        Ask(CQKDStatePrepareRelation::kAskRelationEnd, reinterpret_cast<QKParam>(drawing)) != 0) {
        Light(drawing, true);
        m_highlighted = true;
    }
    m_previous = m_current;
}

void CQKDStateProcessRelation::DoMLUp(unsigned /*flags*/, TQKPoint<double> const& point)
{
    m_current = point;
    CQKDActiveZone* zone = GetDrawManager()->MouseOn(point);
    if (CQKDActiveZone* hovered = ActiveZone())
        Light(hovered->GetDrawing(), false);
    // A release without any move finds no source yet; taking it here lets OnFinalize put out its
    // highlight.
    if (m_source == nullptr && ActiveZone() != nullptr)
        m_source = ActiveZone()->GetDrawing();
    // Both are noted before the switch. m_source itself is cleared only at the end, because
    // OnFinalize still uses it.
    CQKDDrawing* const source = m_source;
    bool const sourceAlive = HasLiveSource();
    SetActiveZone(nullptr);
    SetState(kQKDStateNothing);
    if (zone != nullptr) {
        CQKDDrawing* destination = zone->GetDrawing();
        // A release on the source itself, or after the source was deleted, adds nothing.
        if (destination != source && sourceAlive)
            AddRelationEvent(source, destination, true);
        Light(destination, false);
    }
    m_source = nullptr;
    m_previous = m_current;
}

void CQKDStateProcessRelation::AddRelationEvent(CQKDDrawing* source, CQKDDrawing* destination, bool flag)
{
    // A zone may have no drawing, so the destination can be null.
    if (source == nullptr || destination == nullptr)
        return;
    auto* event = new CQKDDrawKernelEventAddRelation;
    event->m_source = source;
    event->m_destination = destination;
    event->m_flag = flag ? 1 : 0;
    event->m_style = nullptr;
    GetDrawManager()->AddEvent(event);
}

void CQKDStateProcessRelation::DoDraw(IGYGraphics* graphics)
{
    // Nothing is painted before the first move, since m_source is still null then.
    if (!HasLiveSource())
        return;
    graphics->BeginPath();
    graphics->AddLine(SourceCentre(), m_current);
    graphics->EndPath(true);
    graphics->DrawPath(CreatePatternGYPen(qkd_relation_drag::kDashPattern, GY_COLOR(), qkd_relation_drag::kLineWidth));
}

void CQKDStateProcessRelation::OnFinalize()
{
    if (CQKDActiveZone* zone = ActiveZone())
        Light(zone->GetDrawing(), false);
    CQKDDrawManager* manager = GetDrawManager();
    // However the drag ends (release, Escape, the tool switched off), the
    // source is not left lit.
    Light(m_source, false);
    // Without a live source there is no centre to build a box from, so no limited area is given.
    if (!HasLiveSource()) {
        manager->InvalidateRect(nullptr, false);
    } else {
        TQKRect<double> area = Span(SourceCentre(), m_previous);
        area.InflateRect(kFeedbackMargin, kFeedbackMargin, kFeedbackMargin, kFeedbackMargin);
        manager->InvalidateContentRect(area);
    }
    m_highlighted = false;
}
