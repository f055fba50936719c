/*
 * Supplies the RTTI definition for the message the clipart manager sends its listeners.
 */
#include "CKQClipartLoadNotificationMessage.h"

#include "FrameworkClassRecords.h"

QK_IMPLEMENT_RTTI(CKQClipartLoadNotificationMessage, CQKNotificationMessage)
