#include "CQKGridControlHeaderRow.h"

QK_IMPLEMENT_RTTI(CQKGridControlHeaderRow, CQKGridControlRow)
