#pragma once
// What a delivery loop that had to stop with events still queued tells the
// developer. The events are not dropped: they stay queued for the next flush.

#include <cstddef>
#include <functional>

#include "QKTypes.h"

// passes: the passes (or rounds) run; waiting: the events still queued.
using QKEventOverrunReporter = std::function<void(QKLong passes, std::size_t waiting)>;

// The default: one line on the standard error stream naming `where`.
void QKReportEventOverrun(char const* where, QKLong passes, std::size_t waiting);
