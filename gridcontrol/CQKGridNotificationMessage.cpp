/*
 * Implements the message's run-time class information, with CQKNotificationMessage as its base.
 */
#include "CQKGridNotificationMessage.h"

QK_IMPLEMENT_RTTI(CQKGridNotificationMessage, CQKNotificationMessage)
