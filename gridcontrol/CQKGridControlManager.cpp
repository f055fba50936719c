/*
 * Gives grid managers their runtime type, with CQKGridControlObject as the base.
 */
#include "CQKGridControlManager.h"

QK_IMPLEMENT_RTTI(CQKGridControlManager, CQKGridControlObject)
