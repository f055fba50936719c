#pragma once
// Where a cost's currency symbol stands.

#include "QKTypes.h"

enum EVJCostPlaceFormat : QKLong {
    eVJCostPlaceLeft = 0,         // $1234.50
    eVJCostPlaceRight = 1,        // 1234.50$
    eVJCostPlaceLeftSpace = 2,    // $ 1234.50
    eVJCostPlaceRightSpace = 3,   // 1234.50 $
};
