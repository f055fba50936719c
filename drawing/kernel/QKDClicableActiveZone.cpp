/*
 * Ties the class's run-time type information to its base, CQKDActiveZone.
 */
#include "QKDClicableActiveZone.h"

QK_IMPLEMENT_RTTI(CQKDClicableActiveZone, CQKDActiveZone)
