/*
 * Nests updates by depth, so that the hooks run for the outermost pair alone; one cancelled level
 * inside turns the final EndUpdate into a cancel.
 */
#include "CQKUpdaterBase.h"

void CQKUpdaterBase::BeginUpdate()
{
    if (m_bBusy)
        return;
    if (++m_nDepth == 1)
        OnBeginUpdate();
}

void CQKUpdaterBase::EndUpdate()
{
    if (m_bBusy)
        return;
    if (--m_nDepth != 0)
        return;
    m_bBusy = 1;
    if (m_bCancelled)
        OnCancelUpdate();
    else
        OnEndUpdate();
    m_bBusy = 0;
    m_bCancelled = 0;
}

void CQKUpdaterBase::CancelUpdate()
{
    m_bCancelled = 1;
    if (m_bBusy)
        return;
    if (--m_nDepth != 0)
        return;
    OnCancelUpdate();
    m_bCancelled = 0;
}
