/*
 * Counts clicks in the zone's undo record. A click on an active zone runs from mClickMe through
 * SetClickCount, which stores the count and redraws the drawing, to the listeners. Init and
 * Serialize write the count directly, without asking for a redraw.
 */
#include "QKDTriggerActiveZone.h"

#include "QKDDrawing.h"
#include "QKDInnerMessage.h"

QK_IMPLEMENT_RTTI(CQKDTriggerActiveZone, CQKDClicableActiveZone)

void CQKDTriggerActiveZone::Init()
{
    CQKDClicableActiveZone::Init();
    if (auto* data = Write<CQKDTriggerActiveZoneProp>())
        data->m_clickCount = 0;
}

void CQKDTriggerActiveZone::Serialize(CQKArch* archive)
{
    CQKDClicableActiveZone::Serialize(archive);
    if (archive->IsStoring()) {
        *archive << GetClickCount();
    } else if (auto* data = Write<CQKDTriggerActiveZoneProp>()) {
        *archive >> data->m_clickCount;
    }
}

void CQKDTriggerActiveZone::mClickMe(TQKPoint<double> const& /*point*/)
{
    if (!IsActive())
        return;
    // Counted before the message goes out, so listeners read the new state: going from 3 to 4
    // turns it from 1 to 0.
    SetClickCount(GetClickCount() + 1);
    if (!CanSendInnerMessage())
        return;
    CQKDInnerMessageClickZone message(this);
    NotifyAll(&message);
}

void CQKDTriggerActiveZone::SetClickCount(QKULong count)
{
    if (count == GetClickCount())
        return;
    if (auto* data = Write<CQKDTriggerActiveZoneProp>())
        data->m_clickCount = count;
    if (CQKDDrawing* drawing = GetDrawing())
        drawing->Invalidate();
}
