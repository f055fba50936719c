#pragma once
// A chunk kept as it was read: its body and its tag. Copies share the body.

#include <cstdint>

#include "CQKHandle.h"

struct tagSaveData {
    CQKHandle body;
    std::int32_t tag = 0;
};
