#pragma once
// What a resource is, and when its cost accrues.

#include "QKTypes.h"

// Only a worker has working time: load, overload and the work-time
// planning of assignments apply to workers alone.
enum EVJResType : QKLong {
    eVJResTypeMaterial = 0,
    eVJResTypeWorker = 1,
};

// Stored, copied, saved and announced; no computation of the kernel reads it.
enum EKJResCostAccrual : QKLong {
    eKJResCostAccrualDefault = 1,
};
