/*
 * Turns a worker's percentage into a rate: 50 gives 0.5.
 */
#include "KJAssignmentRecalcStrategyWT.h"

#include "KJAssignment.h"

double CKJAssignmentRecalcStrategyWT::GetK() { return m_pAssignment->GetUse() / 100.0; }
