#pragma once
// The listener half of the observer pair; both halves live together.

#include "CObserverBroadcaster.h"
