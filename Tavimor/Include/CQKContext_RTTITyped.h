#pragma once
// The context of the document kernel's object system (class IDs are
// vj_ClassID values). The kernel context derives from it.

#include "CQKContextT.h"
#include "vj_ClassID.h"

class CQKContext_RTTITyped : public CQKContextT<vj_ClassID> {};
