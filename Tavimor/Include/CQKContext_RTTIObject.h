#pragma once
// The context of the object systems keyed by class records: the drawing
// kernels and the grid kernels.

#include "CQKContextT.h"

class ClassID;

class CQKContext_RTTIObject : public CQKContextT<ClassID const*> {};
