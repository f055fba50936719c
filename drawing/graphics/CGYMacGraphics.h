#pragma once
// The layer between the shared device code and the device over the host's
// drawing library. It holds nothing of its own; it stays as a class because
// callers name it when they need any host-backed device.

#include "CGYGraphics.h"

class CGYMacGraphics : public CGYGraphics {};
