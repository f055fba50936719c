#include "CKQRelationDrawing.h"

QK_IMPLEMENT_RTTI(CKQRelationDrawing, CQKDConnector)
