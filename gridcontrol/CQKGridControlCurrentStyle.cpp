/*
 * Registers the current style's run-time type as derived from CQKGridControlStyle.
 */
#include "CQKGridControlCurrentStyle.h"

QK_IMPLEMENT_RTTI(CQKGridControlCurrentStyle, CQKGridControlStyle)
