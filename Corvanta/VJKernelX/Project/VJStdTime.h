#pragma once
// The unit in which an amount of working time is entered and shown.

#include "QKTypes.h"

enum EVJStdTime : QKLong {
    eVJStdTimeMinute = 0,
    eVJStdTimeHour = 1,
    eVJStdTimeDay = 2,
    eVJStdTimeWeek = 3,
    eVJStdTimeMonth = 4,
};
