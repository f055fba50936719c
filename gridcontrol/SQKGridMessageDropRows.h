#pragma once
// A place the dragged rows would land, passed by address with grid codes
// 21 and 22; it lives on the row-drag state's stack for the delivery.

#include <vector>

#include "QKTypes.h"
#include "TQKPoint.h"

class CQKGridControlRow;

struct SQKGridMessageDropRows {
    TQKPoint<double> point;  // content coordinates
    std::vector<CQKGridControlRow*>* rows = nullptr;
    QKLong index = -1;       // among the target node's sub-items
    QKLong targetNode = -1;  // object ID of the node that becomes the parent
};
