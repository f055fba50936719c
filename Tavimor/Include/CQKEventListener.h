#pragma once
// The plain listener of kernel events.

#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"

class CQKEventListener : public CQKEventListenerT<CQKEventEnum> {};
