/*
 * Supplies the runtime type information that the notification class declares.
 */
#include "CQKGridControlStyleNotification.h"

QK_IMPLEMENT_RTTI(CQKGridControlStyleNotification, CQKNotification)
