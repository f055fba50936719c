/*
 * Defines the run-time type information of CQKNotificationMessage, based on CQKNotification.
 */
#include "CQKNotificationMessage.h"

QK_IMPLEMENT_RTTI(CQKNotificationMessage, CQKNotification)
