/*
 * Gives the message class its run-time type record, under CQKNotificationMessage as base.
 */
#include "CQKImageListNotificationMessage.h"

#include "FrameworkClassRecords.h"

QK_IMPLEMENT_RTTI(CQKImageListNotificationMessage, CQKNotificationMessage)
