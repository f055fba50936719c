/*
 * Enters the root in the run-time class records, derived from the node.
 */
#include "CQKGridControlRoot.h"

QK_IMPLEMENT_RTTI(CQKGridControlRoot, CQKGridControlNode)
