#pragma once
// A resource's load: 1.0 is one worker fully busy.

#include "KJAssignmentTask.h"

// The load from one instant on, with the tasks that make it up.
struct SKJResLoadInfo {
    double m_dLoad = 0.0;
    KJTaskRateMap m_mapTasks;
};

// One interval of constant load.
struct SKJResourceLoadInfo {
    double m_dStart = 0.0;
    double m_dFinish = 0.0;
    double m_dLoad = 0.0;
    KJTaskRateMap m_mapTasks;
};
