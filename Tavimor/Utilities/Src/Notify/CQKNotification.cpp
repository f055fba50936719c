/*
 * Defines the run-time type information of CQKNotification, based on RTTIObject.
 */
#include "CQKNotification.h"

QK_IMPLEMENT_RTTI(CQKNotification, RTTIObject)
