#pragma once
// What a task is, and which of start, finish and duration were entered.

#include "QKTypes.h"

enum EKJTaskRecalcBase : QKLong {
    trtNone = 0,
    trtStart = 1,
    trtFinish = 2,
    trtDuration = 3,
};

enum CKJTaskType : QKLong {
    ttTask = 0,
    ttPhase = 1,
    ttMilestone = 2,
};
