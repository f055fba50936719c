#pragma once
// The base of the drawing-kernel and grid managers (class IDs are class records).

#include "CQKManagerT.h"

class ClassID;

class CQKManager_RTTIObject : public CQKManagerT<ClassID const*> {};
