/*
 * Defines the run-time type information of CQKCmdUI, based on CQKNotification.
 */
#include "CQKCmdUI.h"

QK_IMPLEMENT_RTTI(CQKCmdUI, CQKNotification)
