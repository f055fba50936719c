/*
 * Gives the recalculation strategies their route from the kernel context to its managers, looked
 * up afresh on each call and never stored.
 */
#include "KJTaskRecalcStrategy.h"

#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJAssignmentManager.h"
#include "KJCalendarMS.h"
#include "KJCalendarManagerMS.h"
#include "KJLinkManager.h"

// A strategy that does not override this leaves the costs as they are.
void CKJTaskRecalcStrategy::CalculateCost(std::vector<CKJAssignment*>& /*rAssignments*/) {}

CQKObjectManager_RTTITyped* CKJTaskRecalcStrategy::Objects() const
{
    // The cast is unchecked: the context's object manager must really be of this type.
    return static_cast<CQKObjectManager_RTTITyped*>(m_pContext->GetObjectManager());
}

CKJCalendarMS* CKJTaskRecalcStrategy::Workspace() const
{
    auto* pCalendars = Objects()->GetManager<CKJCalendarManagerMS>();
    return pCalendars != nullptr ? pCalendars->GetWorkspaceCalendarIn() : nullptr;
}

CKJLinkManager* CKJTaskRecalcStrategy::Links() const { return Objects()->GetManager<CKJLinkManager>(); }

CKJAssignmentManager* CKJTaskRecalcStrategy::Assignments() const
{
    return Objects()->GetManager<CKJAssignmentManager>();
}
