#pragma once
// The cell an owner's drag started from and, while the grid draws, the
// device it draws on; passed by address with grid codes 18 and 20.

#include "QKTypes.h"

class IGYGraphics;

struct SQKGridMessageDragUser {
    QKLong row = -1;     // view position
    QKLong column = -1;  // view position
    IGYGraphics* graphics = nullptr;
};
