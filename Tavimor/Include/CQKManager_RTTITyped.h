#pragma once
// The base of the document kernel's managers (class IDs are vj_ClassID values).

#include "CQKManagerT.h"
#include "vj_ClassID.h"

class CQKManager_RTTITyped : public CQKManagerT<vj_ClassID> {};
