/*
 * Enters CQKStateUndoNotification in the run-time type information as a CQKNotificationMessage.
 */
#include "CQKStateUndoNotification.h"

QK_IMPLEMENT_RTTI(CQKStateUndoNotification, CQKNotificationMessage)
