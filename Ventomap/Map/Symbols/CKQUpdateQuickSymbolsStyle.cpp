/*
 * Supplies the runtime type data by which listeners can recognise this notification.
 */
#include "CKQUpdateQuickSymbolsStyle.h"

QK_IMPLEMENT_RTTI(CKQUpdateQuickSymbolsStyle, CQKNotification)
