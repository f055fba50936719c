/*
 * Gives the managers' base class its RTTI, with CQKDObject as parent.
 */
#include "QKDManager.h"

QK_IMPLEMENT_RTTI(CQKDManager, CQKDObject)
