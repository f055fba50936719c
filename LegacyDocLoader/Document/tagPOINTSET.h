#pragma once
// The router's records: a candidate line from (x1, y1) to (x2, y2), and a
// candidate point with how it was reached (level: runs from the start, -1
// unreached; direction of the last run: 0 up, 1 left, 2 down, 3 right;
// length truncated to an integer, -1 unreached).

#include "CDPoint.h"

struct tagLINE {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

struct tagPOINTSET {
    CDPoint pt;
    int nLevel = -1;
    int nDir = -1;
    tagPOINTSET* pPrev = nullptr;
    int nLength = -1;
};
