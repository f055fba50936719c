/*
 * Ties the style notification to its base class for run-time type checks.
 */
#include "QKDStyleNotification.h"

QK_IMPLEMENT_RTTI(CQKDStyleNotification, CQKNotification)
