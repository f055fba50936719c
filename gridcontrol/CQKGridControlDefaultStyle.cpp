/*
 * Gives the default style its runtime type, with CQKGridControlStyle as base.
 */
#include "CQKGridControlDefaultStyle.h"

QK_IMPLEMENT_RTTI(CQKGridControlDefaultStyle, CQKGridControlStyle)
